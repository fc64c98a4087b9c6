// SPDX-License-Identifier: MIT
#include "ical/IcsCommand.h"

#include <QCoreApplication>
#include <QDateTime>

#include <csignal>
#include <cstdio>

#include <unistd.h>

#include "core/CommandLineFile.h"
#include "core/FolderPublish.h"
#include "ical/CalDavLibrary.h"
#include "ical/IcsExport.h"

namespace {

void Tell(const IcalMessage& message) {
    std::fputs((message.Line() + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

}  // namespace

int RunExportIcsCommand(int argc, char** argv) {
    if (argc != 3 || argv[2][0] == '\0') {
        Tell({QStringLiteral("--export-ics には書き出すファイルを一つ指定してください。"),
              QStringLiteral("usage: okurimo --export-ics FILE (- for standard output)")});
        return 2;
    }
    const QByteArray argument(argv[2]);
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

int RunPublishCommand(int argc, char** argv) {
    if (argc != 3) {
        Tell({QStringLiteral("--publish には公開先のカレンダーの URL を一つ指定してください。"),
              QStringLiteral("usage: okurimo --publish https://user@host/path/to/calendar/")});
        return 2;
    }
    const CheckedCollectionUrl checked = CheckCollectionUrl(QString::fromLocal8Bit(argv[2]));
    if (checked.problem != CollectionUrlProblem::None) {
        Tell(UrlProblemMessage(checked.problem));
        return 2;
    }
    QCoreApplication application(argc, argv);
    CalDavOptions options;
    options.collection = checked.url;
    options.passwords = ::isatty(STDIN_FILENO) ? CalDavPasswordSource::Terminal
                                               : CalDavPasswordSource::StandardInput;
    QString error;
    const std::unique_ptr<CalDavTransport> transport = OpenCalDavTransport(options, &error);
    if (!transport) {
        Tell({QStringLiteral("公開の機能を読み込めませんでした（%1）。").arg(error),
              QStringLiteral("cannot load the publishing library: %1").arg(error)});
        return 1;
    }
    const FolderPublishReport report =
        PublishFolder(".", checked.url, *transport, QDateTime::currentDateTimeUtc());
    Tell(PublishMessage(report));
    return report.failure == FolderPublishFailure::None ? 0 : 1;
}
