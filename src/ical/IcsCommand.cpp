// SPDX-License-Identifier: MIT
#include "ical/IcsCommand.h"

#include <QCoreApplication>
#include <QDateTime>

#include <csignal>
#include <cstdio>

#include <unistd.h>

#include "core/CommandLineFile.h"
#include "core/FileSaver.h"
#include "core/FolderPublish.h"
#include "core/FolderSync.h"
#include "core/Text.h"
#include "ical/CalDavLibrary.h"
#include "ical/IcsExport.h"
#include "ical/PasswordLine.h"
#include "ical/SyncMessages.h"

namespace {

// Carries out the export, publish and sync commands and gives their exit status: 0 for success, 1
// for a failure or days left in conflict, 2 for arguments that are refused. Messages go to
// standard error, which keeps standard output for data. Publish and sync share OpenCollection,
// which checks the address, obtains the password and opens the transport; when it returns null it
// has already told the reason and set the status.
void Tell(const IcalMessage& message) {
    std::fputs((message.Line() + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

}  // namespace

int RunExportIcsCommand(int argc, char** argv) {
    // argv[1] is the option itself, so one file makes three arguments. An empty name is refused
    // too.
    if (argc != 3 || argv[2][0] == '\0') {
        Tell({QStringLiteral("--export-ics には書き出すファイルを一つ指定してください。"),
              QStringLiteral("usage: okurimo --export-ics FILE (- for standard output)")});
        return 2;
    }
    const QByteArray argument(argv[2]);
    // The dash is passed on unchanged, because the test below and the export both have to
    // recognise it.
    const QByteArray target = argument == "-" ? argument : ResolveCommandLineFile(argument);
    if (target != "-" && IsDataFile(target)) {
        Tell({QStringLiteral("%1 は予定のデータファイルです。別の名前を指定してください。")
                  .arg(QString::fromLocal8Bit(argument)),
              QStringLiteral("%1 is a data file of the calendar; give another name")
                  .arg(QString::fromLocal8Bit(argument))});
        return 2;
    }
    // A reader of standard output that goes away is a failed write to report, not the end.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    const IcsExportReport report = ExportFolderCalendar(".", target);
    Tell(report.message);
    return report.written ? 0 : 1;
}

namespace {

// The collection's address from the arguments and a transport to it, or the exit status.
std::unique_ptr<CalDavTransport> OpenCollection(int argc, char** argv, const char* option,
                                                QUrl* url, int* status) {
    if (argc != 3) {
        Tell({QStringLiteral("%1 にはカレンダーの URL を一つ指定してください。")
                  .arg(QLatin1String(option)),
              QStringLiteral("usage: okurimo %1 https://user@host/path/to/calendar/")
                  .arg(QLatin1String(option))});
        *status = 2;
        return nullptr;
    }
    // The address is checked before a password is read, so a refused one never makes a script's
    // input be consumed.
    const CheckedCollectionUrl checked = CheckCollectionUrl(QString::fromLocal8Bit(argv[2]));
    if (checked.problem != CollectionUrlProblem::None) {
        Tell(UrlProblemMessage(checked.problem));
        *status = 2;
        return nullptr;
    }
    *url = checked.url;
    CalDavOptions options;
    options.collection = checked.url;
    // Only a terminal can be asked; with input from a pipe or a file the password is its first
    // line.
    options.passwords = ::isatty(STDIN_FILENO) ? CalDavPasswordSource::Terminal
                                               : CalDavPasswordSource::StandardInput;
    if (options.passwords == CalDavPasswordSource::StandardInput) {
        // Read before anything is sent: no request goes out for a script that gave no password.
        options.givenPassword = ReadPasswordLine(stdin);
        if (options.givenPassword.isEmpty()) {
            Tell({QStringLiteral("パスワードがありません"),
                  QStringLiteral("no password on the first line of standard input")});
            *status = 1;
            return nullptr;
        }
    }
    QString error;
    std::unique_ptr<CalDavTransport> transport = OpenCalDavTransport(options, &error);
    if (!transport) {
        Tell({QStringLiteral("同期の機能を読み込めませんでした（%1）。").arg(error),
              QStringLiteral("cannot load the CalDAV library: %1").arg(error)});
        *status = 1;
    }
    // Also reached with null when the library did not load; the status is then 1.
    return transport;
}

// A text on one output line: control characters as their visible pictures (U+2400 …).
QString Visible(const QByteArray& cp932) {
    QString text = FromCp932(cp932);
    // The sync's output separates fields by tabs and days by line ends, so a text holding either
    // would break its line. A tab (0x09) becomes U+2409 and a line feed (0x0A) U+240A.
    for (QChar& c : text) {
        if (c.unicode() < 0x20) {
            c = QChar(0x2400 + c.unicode());
        } else if (c.unicode() == 0x7F) {
            // DEL lies outside the run of the others: adding 0x2400 would give U+247F, which is
            // not its picture.
            c = QChar(0x2421);
        }
    }
    return text;
}

}  // namespace

// The application object is declared before the transport, so it is there when the library opens
// and is destroyed after the transport.
int RunPublishCommand(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QUrl url;
    int status = 0;
    const std::unique_ptr<CalDavTransport> transport =
        OpenCollection(argc, argv, "--publish", &url, &status);
    if (!transport) {
        return status;
    }
    const FolderPublishReport report =
        PublishFolder(".", url, *transport, QDateTime::currentDateTimeUtc());
    Tell(PublishMessage(report));
    // Conflicts are not a failure of the publish, yet they give 1, so that a script notices days
    // that were not overwritten.
    return report.failure == FolderPublishFailure::None && report.outcome.conflicts.empty() ? 0 : 1;
}

int RunSyncCommand(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QUrl url;
    int status = 0;
    const std::unique_ptr<CalDavTransport> transport =
        OpenCollection(argc, argv, "--sync", &url, &status);
    if (!transport) {
        return status;
    }
    const FolderSyncReport report =
        SyncFolder(".", url, *transport, QDateTime::currentDateTimeUtc());
    QByteArray lines;
    for (const DayConflict& conflict : report.conflicts) {
        const QByteArray& day = conflict.day;
        // One line for each day: for "20060502" it is 2006-05-02, a tab, this side's text, a tab
        // and the server's text, in UTF-8.
        lines += (QString::fromLatin1(day.left(4) + '-' + day.mid(4, 2) + '-' + day.right(2)) +
                  QLatin1Char('\t') + Visible(conflict.here) + QLatin1Char('\t') +
                  Visible(conflict.there) + QLatin1Char('\n'))
                     .toUtf8();
    }
    // The result is kept and not returned at once, so the message is still told when standard
    // output cannot be written; the status is then 1.
    const bool written = WriteAll(STDOUT_FILENO, lines);
    Tell(SyncMessage(report));
    return report.failure == FolderSyncFailure::None && report.conflicts.empty() && written ? 0 : 1;
}
