// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "core/Text.h"
#include "platform/Dialog.h"
#include "platform/Ui.h"

namespace {

// A Yes/No box has no cancel, as on Win32: Esc answers neither question, where Qt would take it
// for No.
class EscapeSwallower : public QObject {
  protected:
    // Returning true ends the key press here, so the box never sees Esc; other events go on as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A message box is read as an alert: a screen reader says its word for one, then the caption and
// the text. In Japanese that word is 「警告」, so a box captioned " 警告" goes unnamed rather than
// be read 「警告 警告」.
class MessageBoxAccessible : public QAccessibleWidget {
  public:
    explicit MessageBoxAccessible(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage), m_box(box) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString caption = m_box->windowTitle();
            return caption.trimmed() == QStringLiteral("警告") ? QString() : caption;
        }
        if (t == QAccessible::Value) {
            return m_box->text();
        }
        return QAccessibleWidget::text(t);
    }

  private:
    QMessageBox* m_box;
};

QAccessibleInterface* MessageBoxAccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("QMessageBox")) {
        return new MessageBoxAccessible(static_cast<QMessageBox*>(object));
    }
    return nullptr;
}

// Message boxes and modal runs on the screen, with Qt's dialogs.
class QtUi : public Ui {
  public:
    int MessageBox(CDialog* owner, const QByteArray& text, const QByteArray& caption,
                   UINT type) override {
        static const bool named = [] {
            QAccessible::installFactory(MessageBoxAccessibleFor);
            return true;
        }();
        Q_UNUSED(named);
        QWidget* parent = owner != nullptr ? owner->Window() : nullptr;
        QMessageBox box(parent);
        box.setIcon(QMessageBox::NoIcon);
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(FromCp932(caption));
        box.setText(FromCp932(text));
        // A screen reader reads the text as one passage: its line breaks only lay it out.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setAccessibleName(box.text().simplified());
        }
        if ((type & MB_TYPEMASK) == MB_YESNO) {
            QPushButton* yes = box.addButton(FromCp932(mb(u8"はい(&Y)")), QMessageBox::YesRole);
            QPushButton* no = box.addButton(FromCp932(mb(u8"いいえ(&N)")), QMessageBox::NoRole);
            box.setDefaultButton((type & MB_DEFBUTTON2) != 0 ? no : yes);
            EscapeSwallower noEscape;
            box.installEventFilter(&noEscape);
            box.exec();
            return box.clickedButton() == yes ? IDYES : IDNO;
        }
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return IDOK;
    }

    void RunModal(CDialog& dialog) override {
        // The cast is unchecked: the dialog must already have its window, and that must be a
        // QDialog.
        auto* window = static_cast<QDialog*>(dialog.Window());
        window->exec();
    }
};

QtUi g_qtUi;
// Null selects g_qtUi. The pointer is not owned, so an installed service must live until SetUi
// replaces it.
Ui* g_ui = nullptr;

}  // namespace

Ui& CurrentUi() {
    return g_ui != nullptr ? *g_ui : g_qtUi;
}

void SetUi(Ui* ui) {
    g_ui = ui;
}
