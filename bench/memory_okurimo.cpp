// SPDX-License-Identifier: MIT
// The program's own start-up, as startup_okurimo runs it; at the calendar window's first paint it
// prints its memory, again one second later, then opens every dialog and every window-menu item
// once as a user would (each shown and painted, then closed: print and the file dialogs
// cancelled, a PDF saved, the iCalendar file written, a publish sent to a closed loopback port),
// then copies the screen, printing the resident memory after each step (kB, /proc/self/status):
//   start N / peak_first_paint N / peak_one_second N / dialogs N / screen_copy N
// "peak" is the process's peak resident memory so far (VmHWM), the others its resident memory.
// scripts/bench-startup sets these against the floors.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <set>

#include "app/CalendarApp.h"
#include "core/Text.h"
#include "core/Today.h"
#include "feature/FeatureLibrary.h"
#include "platform/Dialog.h"
#include "platform/FreedMemory.h"
#include "platform/Menu.h"
#include "platform/MonthGridControl.h"
#include "platform/Startup.h"
#include "platform/Ui.h"
#include "print/PdfPathChooser.h"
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

void Report(const char* step, const char* key = "VmRSS:") {
    std::printf("%s %ld\n", step, StatusKilobytes(key));
}

// Lets the screen show what was asked, as it does between two clicks of a user.
void Settle(int milliseconds = 50) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A loopback port that nothing listens on, for a publish that is refused at once.
int ClosedLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 9;
    if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (probe >= 0) {
        close(probe);
    }
    return port;
}

// A PDF file of this run's own in the data folder, so that no question about replacing a file
// keeps a later run from writing it.
QString UniquePdfFile() {
    return QDir::current().absoluteFilePath(
        QStringLiteral("month-%1.pdf").arg(QCoreApplication::applicationPid()));
}

// Message boxes are answered at once; every dialog after the calendar window ends once it has
// painted; the calendar window runs the steps at its first paint and ends after them. Dialogs of
// Qt's own (print, file, input) are answered at their first paint too.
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
        m_ownWindows.insert(dialog.Window());
        dialog.Window()->installEventFilter(this);
        m_real.RunModal(dialog);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        if (!m_painted && m_painting != nullptr && watched == m_painting->Window()) {
            m_painted = true;
            CDialog* dialog = m_painting;
            if (dialog == m_calendar) {
                QTimer::singleShot(0, this, [this] { RunSteps(); });
            } else {
                QTimer::singleShot(0, this, [dialog] { dialog->EndDialog(IDCANCEL); });
            }
            return false;
        }
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isWindow() && !m_ownWindows.contains(dialog) &&
            !dialog->property("okurimoBenchAnswered").toBool()) {
            dialog->setProperty("okurimoBenchAnswered", true);
            QTimer::singleShot(0, dialog, [this, dialog] { Answer(dialog); });
        }
        return false;
    }

  private:
    void Answer(QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            // Written where it suggests, over the file of an earlier run.
            files->setOption(QFileDialog::DontConfirmOverwrite);
            static_cast<QDialog*>(files)->accept();  // QFileDialog hides it
        } else if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            input->setTextValue(QStringLiteral("http://127.0.0.1:%1/okurimo/").arg(m_port));
            input->accept();
        } else {
            dialog->reject();
        }
    }

    void RunSteps() {
        CDialog* calendar = m_calendar;
        Settle();
        Report("start");
        Report("peak_first_paint", "VmHWM:");
        Settle(1000);
        Report("peak_one_second", "VmHWM:");
        qobject_cast<MonthGridControl*>(calendar->GetDlgItem(IDC_MONTH_GRID)->Widget())
            ->PressDay(10);
        Settle();
        for (const int id :
             {int{IDC_SETTINGS_LABEL}, int{IDC_HELP_LABEL}, int{IDC_DATE_CHECK_LABEL}}) {
            calendar->SendCommand(id);
            Settle();
        }
        qApp->installEventFilter(this);
        SetPdfPathChooser([](QWidget*, const QString&, const QString&) { return UniquePdfFile(); });
        m_port = ClosedLoopbackPort();
        // Every item once; the check item twice, so that it ends as it began.
        for (const CMenu::Item& item : calendar->GetSystemMenu(FALSE)->Items()) {
            if (item.separator || !item.run) {
                continue;
            }
            for (int times = item.checked ? 2 : 1; times > 0; --times) {
                calendar->SendSysCommand(item.id);
                Settle();
            }
        }
        for (QDialog* window : calendar->Window()->findChildren<QDialog*>()) {
            window->close();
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
    std::set<const QObject*> m_ownWindows;
    int m_port = 9;
};

}  // namespace

int main(int argc, char** argv) {
    UseOneHeapForEveryThread();
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    SetFeatureLibraryFolder(OKURIMO_FEATURE_LIBRARY_DIR);
    OpenEveryDialog ui(CurrentUi());
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}
