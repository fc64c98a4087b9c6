// SPDX-License-Identifier: MIT
#include "search/SearchCommand.h"

#include <QString>

#include <cstdio>

#include "core/ScheduleSearch.h"

// Turns one command-line argument into a search of the current folder and writes the matches to
// stdout in the order the search returns them.
int RunSearchCommand(int argc, char** argv) {
    // argc counts the program name and the option too, so exactly one text passes. Trimming serves
    // this test only: blanks around the text stay in the search.
    if (argc != 3 || QByteArray(argv[2]).trimmed().isEmpty()) {
        std::fputs(
            "okurimo: --search には検索する文字を一つ指定してください "
            "(usage: okurimo --search TEXT)\n",
            stderr);
        return 2;
    }
    const ScheduleSearchResult result = SearchSchedules(".", QString::fromLocal8Bit(argv[2]));
    for (const ScheduleMatch& match : result.matches) {
        QString line = MatchIsoDate(match) + QLatin1Char('\t') + match.text;
        // A file whose name reads two ways says so in a third column.
        if (const QString ambiguity = AmbiguityText(match); !ambiguity.isEmpty()) {
            line += QLatin1Char('\t') + ambiguity;
        }
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    }
    return result.matches.empty() ? 1 : 0;
}
