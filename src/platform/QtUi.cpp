// SPDX-License-Identifier: MIT
#include <QDialog>
#include <QKeyEvent>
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
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Message boxes and modal runs on the screen, with Qt's dialogs.
class QtUi : public Ui {
  public:
    int MessageBox(CDialog* owner, const QByteArray& text, const QByteArray& caption,
                   UINT type) override {
        QWidget* parent = owner != nullptr ? owner->Window() : nullptr;
        QMessageBox box(parent);
        box.setIcon(QMessageBox::NoIcon);
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(FromCp932(caption));
        box.setText(FromCp932(text));
        if ((type & 0xF) == MB_YESNO) {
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
        auto* window = static_cast<QDialog*>(dialog.Window());
        window->exec();
    }
};

QtUi g_qtUi;
Ui* g_ui = nullptr;

}  // namespace

Ui& CurrentUi() {
    return g_ui != nullptr ? *g_ui : g_qtUi;
}

void SetUi(Ui* ui) {
    g_ui = ui;
}
