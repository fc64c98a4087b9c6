// SPDX-License-Identifier: MIT
// Renders the calendar window, or a dialog it opens, to a PNG, with a fixed date, in the current
// folder (so the data files there are read). Used for the README's picture and for looking at
// the windows as a user would:
//   okurimo_screenshot OUT.png [--date YYYY-MM-DD] [--click ID] [--syscommand N] [--key KEYS]…
// --click sends a click on that control of the calendar window, --syscommand that command of its
// window menu, and the first dialog or message box it opens is what goes into the picture. Each
// --key presses a key ("F6", "Right") on the widget that has the focus, before all else.

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QKeySequence>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>

#include "app/CalendarApp.h"
#include "app/CalendarDlg.h"
#include "core/Text.h"
#include "core/Today.h"
#include "platform/Dialog.h"
#include "platform/Startup.h"
#include "platform/Ui.h"

namespace {

class GrabbingUi : public Ui {
  public:
    explicit GrabbingUi(QString out) : m_out(std::move(out)) {}
    bool Grabbed() const { return m_grabbed; }

    int MessageBox(CDialog* owner, const QByteArray& text, const QByteArray& caption,
                   UINT) override {
        QMessageBox box(owner != nullptr ? owner->Window() : nullptr);
        box.setTextFormat(Qt::PlainText);
        box.setWindowTitle(FromCp932(caption));
        box.setText(FromCp932(text));
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.show();
        Save(&box);
        return IDOK;
    }

    void RunModal(CDialog& dialog) override {
        dialog.Window()->show();
        Save(dialog.Window());
        dialog.EndDialog(IDCANCEL);
    }

    void Save(QWidget* window) {
        if (m_grabbed) {
            return;
        }
        QApplication::processEvents();
        window->grab().save(m_out);
        m_grabbed = true;
    }

  private:
    QString m_out;
    bool m_grabbed = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        return 2;
    }
    QDate date(2006, 5, 2);
    int click = 0;
    UINT sysCommand = 0;
    QList<QKeySequence> keys;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--date")) {
            date = QDate::fromString(args[i + 1], Qt::ISODate);
        } else if (args[i] == QLatin1String("--click")) {
            click = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--syscommand")) {
            sysCommand = args[i + 1].toUInt();
        } else if (args[i] == QLatin1String("--key")) {
            keys.append(QKeySequence::fromString(args[i + 1]));
        }
    }
    SetFixedLocalDate(LocalDate{date.year(), date.month(), date.day()});
    GrabbingUi ui(args[1]);
    SetUi(&ui);
    CCalendarDlg dlg;
    theApp.m_pMainWnd = &dlg;
    dlg.Create();
    dlg.Window()->show();
    if (!QTest::qWaitForWindowExposed(dlg.Window())) {
        return 1;
    }
    for (const QKeySequence& key : keys) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : dlg.Window(), key[0].key(),
                        key[0].keyboardModifiers());
    }
    if (click != 0) {
        dlg.SendCommand(click);
    }
    if (sysCommand != 0) {
        dlg.SendSysCommand(sysCommand);
    }
    if (!ui.Grabbed()) {
        ui.Save(dlg.Window());
    }
    dlg.DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    SetUi(nullptr);
    return 0;
}
