// SPDX-License-Identifier: MIT
#include "print/PdfCommand.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

#include "core/ColorSettings.h"
#include "core/CommandLineFile.h"
#include "core/FileSaver.h"
#include "core/MonthFileFormat.h"
#include "core/MonthFolder.h"
#include "core/Text.h"
#include "core/Today.h"
#include "print/PrintLibrary.h"

namespace {

// Turns the command line into a PDF file of one month. The arguments and the target name are
// checked first; only then is the GUI application made, the month file read and the page rendered
// and saved. The month travels as one PrintedMonth, filled with texts converted from CP932 and
// with the globals of the colour settings, and RenderMonthPdf gives back the bytes to write. Each
// way out except success prints its reason before it returns one of these exit statuses.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;
constexpr int kMaxYear = 9999;

void Complain(const char* message, const QByteArray& detail = {}) {
    std::fprintf(stderr, "okurimo: %s%s\n", message, detail.constData());
}

// Plain decimal digits only: "5", "05", "2006"; no sign, no blanks, nothing after.
std::optional<int> DecimalArgument(const char* text, int lowest, int highest) {
    const QByteArray digits(text);
    // Nine digits at most keep the value below 1,000,000,000, so the sum built below cannot
    // overflow a 32-bit int. Leading zeros count too: "0000000005" is refused.
    if (digits.isEmpty() || digits.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int RunPdfCommand(int argc, char** argv) {
    // The count includes the program's name and --pdf, so a year without a month makes 4 and is
    // refused. The count is tested first because argv[2] may be read only when it is there.
    if ((argc != 3 && argc != 5) || argv[2][0] == '\0') {
        Complain("使い方: okurimo --pdf ファイル [年 月] (usage: okurimo --pdf FILE [YEAR MONTH])");
        return kBadArguments;
    }
    // Read once for two uses: the month to print when none is given, and the day marked as today
    // on the page, even when another month is asked for.
    const LocalDate today = CurrentLocalDate();
    int year = today.year;
    int month = today.month;
    if (argc == 5) {
        const std::optional<int> givenYear = DecimalArgument(argv[3], 0, kMaxYear);
        const std::optional<int> givenMonth = DecimalArgument(argv[4], 1, 12);
        if (!givenYear || !givenMonth) {
            Complain("年は 0〜9999、月は 1〜12 で指定してください (year 0-9999, month 1-12)");
            return kBadArguments;
        }
        year = *givenYear;
        month = *givenMonth;
    }
    // Resolved before the check, so that the path judged is the very path written at the end.
    const QByteArray target = ResolveCommandLineFile(QByteArray(argv[2]));
    // A PDF written over a month file or the phrases would destroy them.
    if (IsDataFile(target)) {
        Complain(
            "予定のデータファイルには書き出せません。別の名前を指定してください "
            "(a data file of the calendar; give another name): ",
            argv[2]);
        return kBadArguments;
    }

    // Fonts and painting need a GUI application; the offscreen platform needs no display.
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    // Qt keeps references to the count and the array, so both are declared before the application
    // and outlive it. The user's own arguments are left out, so Qt cannot take one of them for an
    // option.
    char* guiArguments[] = {argv[0], platformOption, platformName, nullptr};
    int guiArgumentCount = 3;
    QGuiApplication application(guiArgumentCount, guiArguments);

    const QByteArray name = MonthFileName(year, month);
    PrintedMonth printed;
    printed.year = year;
    printed.month = month;
    printed.today = today;
    // A month without a file is no error: its texts stay empty and the bare calendar is printed. A
    // file that is there but cannot be read ends the command, since the page would lack its
    // schedule.
    if (QFileInfo::exists(QFile::decodeName(name))) {
        const MonthFileTexts texts = ReadMonthFileTexts(".", name);
        if (texts.status != MonthTextsStatus::Read) {
            Complain("月のファイルを読めません (cannot read the month file): ", name);
            return kFailed;
        }
        for (int cell = 0; cell < kGridCells; ++cell) {
            printed.texts[static_cast<size_t>(cell)] =
                FromCp932(texts.texts[static_cast<size_t>(cell)]);
        }
    }
    // Has to run before the four globals below are copied, as the copies do not follow later
    // changes.
    LoadColorSettings();
    printed.todayColor = g_todayColor;
    printed.markHolidays = g_markHolidays;
    printed.showEra = g_showEra;
    printed.showRokuyo = g_showRokuyo;

    QString error;
    const std::optional<QByteArray> pdf = RenderMonthPdf(printed, &error);
    if (!pdf) {
        Complain("印刷の機能を読み込めません (cannot load the print library): ",
                 error.toLocal8Bit());
        return kFailed;
    }
    // The target is touched only once the whole PDF is in memory, so a failed rendering leaves an
    // existing file as it was.
    if (!SaveFileWhole(target, *pdf)) {
        Complain("PDF を書き込めません (cannot write the PDF): ", target);
        return kFailed;
    }
    return kDone;
}
