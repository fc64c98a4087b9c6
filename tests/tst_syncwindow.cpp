// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/MonthFileFormat.h"
#include "core/Text.h"
#include "feature/FeatureLibrary.h"
#include "res/CalendarResource.h"
#include "res/ScheduleInputResource.h"
#include "support/CalendarCells.h"
#include "support/FileContents.h"
#include "support/MenuReading.h"
#include "support/Radicale.h"
#include "support/ShownInput.h"
#include "support/ShownWindow.h"

namespace {

// Answers the next modal window once it is open; with `wanted`, the next one it accepts.
void OnNextModal(std::function<void(QWidget*)> answer,
                 std::function<bool(QWidget*)> wanted = nullptr) {
    // The timer fires from the event loop, which a modal window runs while its caller is blocked.
    // So this must be called before the step that opens the window. A try that finds no fitting
    // window queues another, without limit.
    QTimer::singleShot(0, [answer, wanted]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || (wanted && !wanted(modal))) {
            OnNextModal(answer, wanted);
            return;
        }
        answer(modal);
    });
}

// Null when the window has no such field, which lets the same search tell the login from other
// modal windows.
QLineEdit* PasswordField(QWidget* window) {
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (field->echoMode() == QLineEdit::Password) {
            return field;
        }
    }
    return nullptr;
}

// The address asked for, then the login, which comes up over the sync's progress window: the
// password field is the one typed blind.
void AnswerAddressAndLogin(const QString& url) {
    OnNextModal([url](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog != nullptr);
        dialog->setTextValue(url);
        // Queued before accept(), which lets the sync go on. The condition is needed because the
        // address dialog or the progress window may still be the active modal one when the timer
        // fires.
        OnNextModal(
            [](QWidget* login) {
                PasswordField(login)->setText(QStringLiteral("secret"));
                qobject_cast<QDialog*>(login)->accept();
            },
            [](QWidget* shown) { return PasswordField(shown) != nullptr; });
        dialog->accept();
    });
}

// May 2006 starts on a Monday: day d is in cell d.
QByteArray May2006(const QList<QPair<int, QByteArray>>& days) {
    // Cells not named in `days` stay empty, so a comparison with the result also checks that no
    // other day got a text.
    std::array<QByteArray, kGridCells> texts;
    for (const auto& [day, text] : days) {
        texts[static_cast<size_t>(day)] = text;
    }
    return FormatMonthFile(texts);
}

// A server that takes each request and never answers it, on a free loopback port it prints.
constexpr char kSilentServer[] = R"(
import socket
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(4)
print(s.getsockname()[1], flush=True)
held = []
while True:
    c, _ = s.accept()
    held.append(c)
)";

// At 10 ms a try, 3000 tries are at least 30 seconds.
constexpr int kEscapeAttempts = 3000;

// Presses Esc in the sync's progress window once it is the modal window, looking every 10 ms.
void PressEscapeInProgressWindow(const std::shared_ptr<bool>& pressed, int attempts) {
    // Each try is its own single-shot timer that passes on one try fewer; the one called with 1
    // gives up. `pressed` then stays false, which the test checks. The cast gives null both for no
    // modal window and for one of another kind, such as the address dialog still closing.
    QTimer::singleShot(10, [pressed, attempts] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (progress == nullptr) {
            if (attempts > 1) {
                PressEscapeInProgressWindow(pressed, attempts - 1);
            }
            return;
        }
        *pressed = true;
        QTest::keyClick(progress, Qt::Key_Escape);
    });
}

// Runs the real program in the calendar's folder, with the password on its standard input. The
// tests use it for the first sync, so that both sides have an agreed text before one of them
// changes.
bool CommandLineSync(const QString& folder, const QString& url) {
    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(qEnvironmentVariable("OKURIMO_PROGRAM"), {QStringLiteral("--sync"), url});
    program.write("secret\n");
    // Ends the input, so a program that reads on past the password line does not wait for more.
    program.closeWriteChannel();
    return program.waitForFinished(120000) && program.exitCode() == 0;
}

// Plays the phone: overwrites a resource straight on the server, without a tag condition. With -f,
// curl's exit code is not 0 on an HTTP error, so a refused PUT returns false. --data-binary sends
// the body with its line ends as they are, which -d would strip when reading from a file or
// standard input.
bool PhonePut(const Radicale& server, const QString& name, const QByteArray& body) {
    QProcess curl;
    curl.start(
        QStringLiteral("curl"),
        {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-u"),
         QStringLiteral("alice:secret"), QStringLiteral("-X"), QStringLiteral("PUT"),
         QStringLiteral("--data-binary"), QStringLiteral("@-"),
         QStringLiteral("http://127.0.0.1:%1/alice/okurimo/%2").arg(server.Port()).arg(name)});
    curl.write(body);
    // curl reads the body up to the end of its input, so without this it would wait until the
    // timeout.
    curl.closeWriteChannel();
    return curl.waitForFinished(30000) && curl.exitCode() == 0;
}

}  // namespace

// Three of the tests share one course: a command line sync agrees both sides, the phone changes a
// resource, and the menu item syncs again with the window open. The fourth has a server that never
// answers. OKURIMO_PROGRAM must hold the path of the built program.
class TestSyncWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/radicale"))) {
            // A skip in initTestCase skips all the tests of the class, also the one that needs
            // python3 and not radicale.
            QSKIP("Debian's radicale is not installed (scripts/bootstrap installs it)");
        }
    }

    void thePhonesChangeShowsAtOnceInTheShownMonth() {
        QTemporaryDir serverFolder;
        QVERIFY(serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        ShownCalendar cal({{QStringLiteral("FNo20065"), May2006({{2, "a"}})}});
        QVERIFY(cal.Start());
        // Without this first sync the server would have no resource to edit, and the phone's text
        // would meet a day never agreed.
        QVERIFY(CommandLineSync(cal.env.Path(), server.CollectionUrl()));
        const QString name = server.Resources().first();
        QByteArray edited = server.Resource(name);
        edited.replace("SUMMARY:a", "SUMMARY:phone");
        QVERIFY(PhonePut(server, name, edited));

        // Set before the menu item is chosen: the features are looked for in the folder of the
        // program under test, not in that of this test.
        SetFeatureLibraryFolder(
            QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
        // Armed first, because the dialogs are answered from timers while ChooseMenuItem is still
        // running.
        AnswerAddressAndLogin(server.CollectionUrl());
        QVERIFY(ChooseMenuItem(cal.dlg, u8"CalDAV と同期(&Y)..."));
        QCOMPARE(cal.ui.Boxes().size(), size_t{1});
        // Box texts are CP932 bytes, so they are decoded before the search. The text looked for
        // says that 1 item was received.
        QVERIFY2(FromCp932(cal.ui.Boxes()[0].text).contains(QStringLiteral("1 件を受け取りました")),
                 qPrintable(FromCp932(cal.ui.Boxes()[0].text)));
        // The phone's text has to reach three places: the file, the window's model and the cell
        // drawn in the grid. A sync that wrote only the file would leave the window showing "a".
        QCOMPARE(Contents(cal.env.Path() + QStringLiteral("/FNo20065")), May2006({{2, "phone"}}));
        QCOMPARE(cal.dlg.Model().Text(2), QByteArray("phone"));
        QCOMPARE(cal.dlg.Grid().ShownText(2), QStringLiteral("phone"));

        // The month's file is known as the sync left it: the next save asks nothing about it
        // having changed since it was loaded.
        Register(cal.dlg, cal.ui, 4, QStringLiteral("d"));
        // Queued before the click, as the question comes up while the click is being handled.
        cal.ui.AnswerNext(IDYES);
        Click(cal.dlg, IDC_SAVE_BUTTON);
        QCOMPARE(Contents(cal.env.Path() + QStringLiteral("/FNo20065")),
                 May2006({{2, "phone"}, {4, "d"}}));
        // Goes through all the boxes so far, the sync's too, for the warning that the file has
        // changed since it was loaded.
        for (const auto& box : cal.ui.Boxes()) {
            QVERIFY2(!box.text.contains(mb(u8"読み込んだ後に変更されています")),
                     qPrintable(FromCp932(box.text)));
        }
        QCOMPARE(cal.ui.Boxes().back().text, mb(u8"予定を保存しました。"));
    }

    void aShownMonthWithUnsavedTextsWaitsForTheNextSync() {
        QTemporaryDir serverFolder;
        QVERIFY(serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        ShownCalendar cal({{QStringLiteral("FNo20065"), May2006({{2, "a"}, {3, "b"}})}});
        QVERIFY(cal.Start());
        QVERIFY(CommandLineSync(cal.env.Path(), server.CollectionUrl()));
        // This has to be the resource of the 2nd, since only that one holds SUMMARY:a. A replace
        // that finds nothing leaves the body as it was.
        const QString name = server.Resources().first();
        QByteArray edited = server.Resource(name);
        edited.replace("SUMMARY:a", "SUMMARY:phone");
        QVERIFY(PhonePut(server, name, edited));
        // The 3rd emptied in the window and not saved.
        cal.ui.OnNextDialog([](CDialog& d) { ShownInput(d).Click(IDC_DELETE_SCHEDULE_BUTTON); });
        ClickDayNumber(cal.dlg, 3);

        SetFeatureLibraryFolder(
            QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
        AnswerAddressAndLogin(server.CollectionUrl());
        QVERIFY(ChooseMenuItem(cal.dlg, u8"CalDAV と同期(&Y)..."));
        QCOMPARE(cal.ui.Boxes().size(), size_t{1});
        // The text looked for says that the change waits until the next sync.
        QVERIFY2(FromCp932(cal.ui.Boxes()[0].text).contains(QStringLiteral("次の同期まで待ちます")),
                 qPrintable(FromCp932(cal.ui.Boxes()[0].text)));
        // Neither the phone's text nor the unsaved deletion may be in the file: the 2nd is still
        // "a" and the 3rd still "b".
        QCOMPARE(Contents(cal.env.Path() + QStringLiteral("/FNo20065")),
                 May2006({{2, "a"}, {3, "b"}}));
        QCOMPARE(cal.dlg.Grid().ShownText(2), QStringLiteral("a"));
        // The deletion must survive in the window. A reload from the file would bring "b" back.
        QCOMPARE(cal.dlg.Model().Text(3), QByteArray());
        QCOMPARE(cal.dlg.Grid().ShownText(3), QString());
    }

    void aFileThatReadsTwoWaysWaitsWhileShownWithUnsavedTexts() {
        QTemporaryDir serverFolder;
        QVERIFY(serverFolder.isValid());
        Radicale server(serverFolder.path());
        const QString started = server.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // FNo20211 is 2021-01 to the sync, which starts on a Friday: the 4th is in cell 8.
        std::array<QByteArray, kGridCells> texts;
        texts[8] = "a";
        // Kept to compare the file byte for byte after the sync.
        const QByteArray former = FormatMonthFile(texts);
        ShownCalendar cal({{QStringLiteral("FNo20211"), former}});
        QVERIFY(cal.Start());
        QVERIFY(CommandLineSync(cal.env.Path(), server.CollectionUrl()));
        const QString name = server.Resources().first();
        QByteArray edited = server.Resource(name);
        edited.replace("SUMMARY:a", "SUMMARY:phone");
        QVERIFY(PhonePut(server, name, edited));
        // The window shows the same file as 202-11, with a text not saved.
        cal.dlg.ShowMonthThroughConfirm(202, 11);
        // Cell 8 holding "a" shows that the window did load the same file.
        QCOMPARE(cal.dlg.Model().Text(8), QByteArray("a"));
        Register(cal.dlg, cal.ui, 15, QStringLiteral("typed"));

        SetFeatureLibraryFolder(
            QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
        AnswerAddressAndLogin(server.CollectionUrl());
        QVERIFY(ChooseMenuItem(cal.dlg, u8"CalDAV と同期(&Y)..."));
        QVERIFY2(
            FromCp932(cal.ui.Boxes().back().text).contains(QStringLiteral("次の同期まで待ちます")),
            qPrintable(FromCp932(cal.ui.Boxes().back().text)));
        // Still the bytes from before both the phone's change and the typed text.
        QCOMPARE(Contents(cal.env.Path() + QStringLiteral("/FNo20211")), former);
        QCOMPARE(cal.dlg.Model().Text(8), QByteArray("a"));
        QCOMPARE(cal.dlg.Model().Text(15), QByteArray("typed"));
    }

    void escapeStopsTheSyncAndTheWindowStays() {
        QProcess silent;
        // The script binds port 0, so the system picks a free one, and flushes the number so that
        // it arrives at once. It keeps accepted connections in a list, since Python closes a
        // socket nothing refers to, and that would end the wait without Esc.
        silent.start(QStringLiteral("python3"), {QStringLiteral("-c"), kSilentServer});
        QVERIFY(silent.waitForReadyRead(10000));
        const int port = silent.readLine().trimmed().toInt();
        // toInt() gives 0 for a line that is not a number, so a script that printed something else
        // stops the test here.
        QVERIFY(port > 0);
        ShownCalendar cal({{QStringLiteral("FNo20065"), May2006({{2, "a"}})}});
        QVERIFY(cal.Start());
        SetFeatureLibraryFolder(
            QFile::encodeName(QFileInfo(qEnvironmentVariable("OKURIMO_PROGRAM")).path()));
        const QString url = QStringLiteral("http://alice@127.0.0.1:%1/alice/okurimo/").arg(port);
        // Shared, so the flag stays valid for as long as a queued timer holds it.
        const auto escaped = std::make_shared<bool>(false);
        OnNextModal([url, escaped](QWidget* modal) {
            qobject_cast<QInputDialog*>(modal)->setTextValue(url);
            // Started before accept(), after which the sync begins and its progress window can
            // open.
            PressEscapeInProgressWindow(escaped, kEscapeAttempts);
            qobject_cast<QDialog*>(modal)->accept();
        });
        QVERIFY(ChooseMenuItem(cal.dlg, u8"CalDAV と同期(&Y)..."));
        // Only after the menu call has returned: killing the server earlier would break the
        // connection, and the sync would end for that reason and not for Esc.
        silent.kill();
        silent.waitForFinished();
        // Without this, a sync that failed by itself could be taken for one that Esc stopped.
        QVERIFY(*escaped);
        QCOMPARE(cal.ui.Boxes().size(), size_t{1});
        // The text looked for says that the sync got only part of the way.
        QVERIFY2(FromCp932(cal.ui.Boxes()[0].text).contains(QStringLiteral("同期は途中まで")),
                 qPrintable(FromCp932(cal.ui.Boxes()[0].text)));
        QVERIFY(cal.dlg.Window()->isVisible());
        QCOMPARE(Contents(cal.env.Path() + QStringLiteral("/FNo20065")), May2006({{2, "a"}}));
        QCOMPARE(cal.dlg.Grid().ShownText(2), QStringLiteral("a"));
    }
};

// Creates a QApplication, which the widgets need; the plan's test does without one.
QTEST_MAIN(TestSyncWindow)
#include "tst_syncwindow.moc"
