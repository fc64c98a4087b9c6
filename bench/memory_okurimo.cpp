// SPDX-License-Identifier: MIT
// The program's own start-up, as startup_okurimo runs it; at the calendar window's first paint it
// opens every dialog once as a user would (each shown and painted, then closed), then copies the
// screen, and prints the resident memory after each step (kB, from /proc/self/status):
//   start N / dialogs N / screen_copy N
// scripts/bench-startup sets these against the floor's start.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/CalendarApp.h"
#include "core/Text.h"
#include "core/Today.h"
#include "platform/Dialog.h"
#include "platform/MonthGridControl.h"
#include "platform/Startup.h"
#include "platform/Ui.h"
#include "res/CalendarResource.h"

namespace {

long StatusKilobytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

void Report(const char* step) {
    std::printf("%s %ld\n", step, StatusKilobytes("VmRSS:"));
}

// Lets the screen show what was asked, as it does between two clicks of a user.
void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Message boxes are answered at once; every dialog after the calendar window ends once it has
// painted; the calendar window runs the steps at its first paint and ends after them.
class OpenEveryDialog : public QObject, public Ui {
  public:
    explicit OpenEveryDialog(Ui& real) : m_real(real) {}

    int MessageBox(CDialog*, const QByteArray&, const QByteArray&, UINT type) override {
        return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
    }

    void RunModal(CDialog& dialog) override {
        if (m_calendar == nullptr) {
            m_calendar = &dialog;
        }
        m_painting = &dialog;
        m_painted = false;
        dialog.Window()->installEventFilter(this);
        m_real.RunModal(dialog);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && m_painting != nullptr &&
            watched == m_painting->Window()) {
            m_painted = true;
            CDialog* dialog = m_painting;
            if (dialog == m_calendar) {
                QTimer::singleShot(0, this, [this] { RunSteps(); });
            } else {
                QTimer::singleShot(0, this, [dialog] { dialog->EndDialog(IDCANCEL); });
            }
        }
        return false;
    }

  private:
    void RunSteps() {
        CDialog* calendar = m_calendar;
        Settle();
        Report("start");
        qobject_cast<MonthGridControl*>(calendar->GetDlgItem(IDC_MONTH_GRID)->Widget())
            ->PressDay(10);
        Settle();
        for (const int id :
             {int{IDC_SETTINGS_LABEL}, int{IDC_HELP_LABEL}, int{IDC_DATE_CHECK_LABEL}}) {
            calendar->SendCommand(id);
            Settle();
        }
        const CMenu& menu = *calendar->GetSystemMenu(FALSE);
        calendar->SendSysCommand(menu.IdOf(mb(u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)...")));
        Settle();
        calendar->SendSysCommand(menu.IdOf(mb(u8"予定の検索(&S)...")));
        Settle();
        for (QDialog* search : calendar->Window()->findChildren<QDialog*>()) {
            search->close();
        }
        Settle();
        Report("dialogs");
        calendar->SendCommand(IDC_SCREEN_COPY_BUTTON);
        Settle();
        Report("screen_copy");
        std::fflush(stdout);
        calendar->EndDialog(IDCANCEL);
    }

    Ui& m_real;
    CDialog* m_calendar = nullptr;
    CDialog* m_painting = nullptr;
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    OpenEveryDialog ui(CurrentUi());
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}
