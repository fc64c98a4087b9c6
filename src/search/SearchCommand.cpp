// SPDX-License-Identifier: MIT
#include "search/SearchCommand.h"

#include <QByteArrayList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "core/DataFile.h"
#include "core/ScheduleSearch.h"

namespace {

// Puts the program's name before the line and adds the line end, so callers pass the bare message.
void Complain(const QByteArray& line) {
    std::fputs(("okurimo: " + line + '\n').constData(), stderr);
}

// Goes to standard error, so standard output carries result lines alone. A skipped file does not
// stop the command: the matches from the other files are still printed.
void NameFilesNotSearched(const ScheduleSearchResult& result) {
    const QByteArray limit = QByteArray::number(kDataFileSizeLimit / (1024 * 1024)) + " MiB";
    for (const QByteArray& name : result.tooLarge) {
        Complain(name + " は " + limit +
                 " より大きいため検索していません (not searched: larger than " + limit + ")");
    }
    for (const QByteArray& name : result.unreadable) {
        Complain(name + " を読めないため検索していません (not searched: cannot be read)");
    }
}

}  // namespace

QString VisibleText(const QString& text) {
    QString visible;
    visible.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20) {
            // Adding 0x40 gives the caret letter: ESC, 0x1B, becomes 0x5B, which is '['. DEL needs
            // a branch of its own, since 0x7F + 0x40 would not give '?'.
            visible += QLatin1Char('^') + QChar(code + 0x40);
        } else if (code == 0x7F) {
            visible += QStringLiteral("^?");
        } else if (code >= 0x80 && code < 0xA0) {
            // Takes off 0x80 first, then works as for C0: 0x85 becomes 0x05 + 0x40 = 0x45, written
            // "M-^E".
            visible += QStringLiteral("M-^") + QChar(code - 0x80 + 0x40);
        } else {
            visible += c;
        }
    }
    return visible;
}

int RunSearchCommand(int argc, char** argv) {
    // Trimming serves this test alone; the search below gets the text with its outer blanks kept.
    if (argc != 3 || QByteArray(argv[2]).trimmed().isEmpty()) {
        std::fputs(
            "okurimo: --search には検索する文字を一つ指定してください "
            "(usage: okurimo --search TEXT)\n",
            stderr);
        return 2;
    }
    // A reader that goes away (`| head`) is a failed write to report, not the end of the process.
    std::signal(SIGPIPE, SIG_IGN);
    const ScheduleSearchResult result = SearchSchedules(".", QString::fromLocal8Bit(argv[2]));
    NameFilesNotSearched(result);
    int error = 0;
    for (const ScheduleMatch& match : result.matches) {
        QString line = MatchIsoDate(match) + QLatin1Char('\t') + VisibleText(match.text);
        // A file whose name reads two ways says so in a third column.
        if (const QString ambiguity = AmbiguityText(match); !ambiguity.isEmpty()) {
            line += QLatin1Char('\t') + ambiguity;
        }
        // Standard output may be buffered, so a failed write can surface here or only at the flush
        // below. The error number is saved at once, before a later call can change errno.
        if (std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout) == EOF) {
            error = errno;
            break;
        }
    }
    if (error == 0 && std::fflush(stdout) != 0) {
        error = errno;
    }
    if (error != 0) {
        Complain(QByteArray("検索結果を書き込めません (cannot write the results): ") +
                 std::strerror(error));
        return 1;
    }
    return result.matches.empty() ? 1 : 0;
}
