// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/ChangeTracking.h"
#include "core/ScheduleSearch.h"
#include "core/Text.h"
#include "res/CalendarResource.h"
#include "search/SearchDialog.h"
#include "support/CalendarCells.h"
#include "support/ExpectedTexts.h"
#include "support/FileContents.h"
#include "support/MenuReading.h"
#include "support/ShownWindow.h"

namespace {

// A small data folder: May 2006 (the 1st is a Monday, in cell 1), January 2007, the name
// FNo20011 that reads as January 2001 and November 200, and files that are no month's.
void WriteSampleFolder(const QString& folder) {
    // Entry i of the list is the text of cell i. A list may stop early, as the one for FNo20071
    // does after cell 2; Padded makes up the rest.
    const auto write = [&](const char* name, const QByteArrayList& texts) {
        WriteFile(folder + QLatin1Char('/') + QLatin1String(name), Lines(Padded(texts)));
    };
    // All 37 cells are written out to reach the last one. Cell 0 lies before the 1st, cells 2 and
    // 3 are the 2nd and 3rd, and cell 36 lies after the 31st.
    write("FNo20065", {mb(u8"前月の残り"),  QByteArray(), mb(u8"歯医者 15時"), mb(u8"ＡＢＣ会議"),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       QByteArray(),        QByteArray(), QByteArray(),        QByteArray(),
                       mb(u8"歯医者の予約")});
    write("FNo20071", {QByteArray(), mb(u8"ｶﾞｲｼｬ 歯医者"), mb(u8"abc定例")});
    // The text is in cell 6, which is a day in both readings: Saturday the 6th in January 2001,
    // and Saturday the 1st in November 200.
    write("FNo20011", {QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray(),
                       QByteArray(), mb(u8"歯医者")});
    // A double-byte character cut in two before the text that matches.
    write("FNo19991", {QByteArray(), mb(u8"歯医者") + "\x82"});
    // This file and listbox.txt hold the word that the tests look for, so reading either by
    // mistake would add a match and raise the count of files read.
    write("FNo20066.bak", {mb(u8"歯医者")});
    write("listbox.txt", {mb(u8"歯医者")});
}

// One line for each match, in the order the search returned them, so comparing the lists checks
// the order too.
QStringList Found(const ScheduleSearchResult& result) {
    QStringList lines;
    for (const ScheduleMatch& match : result.matches) {
        lines += MatchDateText(match) + QLatin1Char(' ') + match.text;
    }
    return lines;
}

}  // namespace

// Tests the search at three levels: the function itself, the dialog that takes the calendar to a
// match, and the program's --search option. They share the sample folder, which each test that
// needs it writes afresh.
class SearchTest : public QObject {
    Q_OBJECT

  private slots:
    void findsTextsAcrossMonths_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // The matches come oldest first, the year 200 before 1999. FNo20011 appears twice, once at
        // each date it can mean, with both readings in brackets. A cell outside the month has no
        // date and is given by its place counted from 1, so cell 36 is the 37th. The cut character
        // shows as U+FFFD.
        QTest::newRow("every month, both readings of FNo20011, a cell after the last day")
            << QStringLiteral(u"歯医者")
            << QStringList{
                   QStringLiteral(u"200年11月 1日（土）（2001年1月 または 200年11月） 歯医者"),
                   QStringLiteral(u"1999年 1月（2番目のマス） 歯医者\uFFFD"),
                   QStringLiteral(u"2001年 1月 6日（土）（2001年1月 または 200年11月） 歯医者"),
                   QStringLiteral(u"2006年 5月 2日（火） 歯医者 15時"),
                   QStringLiteral(u"2006年 5月（37番目のマス） 歯医者の予約"),
                   QStringLiteral(u"2007年 1月 1日（月） ｶﾞｲｼｬ 歯医者")};
        QTest::newRow("full-width letters match half-width ones, any case")
            << QStringLiteral(u"abc")
            << QStringList{QStringLiteral(u"2006年 5月 3日（水） ＡＢＣ会議"),
                           QStringLiteral(u"2007年 1月 2日（火） abc定例")};
        // The half-width ｶﾞ is two characters, the letter and its voicing mark, while ガ is one.
        // Comparing character by character would miss this.
        QTest::newRow("half-width katakana match full-width ones")
            << QStringLiteral(u"ガイシャ")
            << QStringList{QStringLiteral(u"2007年 1月 1日（月） ｶﾞｲｼｬ 歯医者")};
        QTest::newRow("a cell before the 1st")
            << QStringLiteral(u"前月")
            << QStringList{QStringLiteral(u"2006年 5月（1番目のマス） 前月の残り")};
        QTest::newRow("empty query lists nothing") << QString() << QStringList{};
        // A full-width blank and an ASCII one: both count as blank, so the query must not match
        // texts that merely contain a space.
        QTest::newRow("blank query lists nothing") << QStringLiteral(u"　 ") << QStringList{};
        QTest::newRow("no match") << QStringLiteral(u"出張") << QStringList{};
    }
    void findsTextsAcrossMonths() {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteSampleFolder(dir.path());
        const ScheduleSearchResult result = SearchSchedules(QFile::encodeName(dir.path()), query);
        QCOMPARE(Found(result), found);
        // The count of files is checked only for queries that hold text; for the empty and the
        // blank one, only the empty list is required.
        if (!query.trimmed().isEmpty()) {
            // FNo20065, FNo20071, FNo20011 and FNo19991. The name with two readings counts once,
            // and the count is the same when nothing matches.
            QCOMPARE(result.filesRead, 4);
        }
    }

    void emptyFolderFindsNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ScheduleSearchResult result =
            SearchSchedules(QFile::encodeName(dir.path()), QStringLiteral(u"歯医者"));
        QVERIFY(result.matches.empty());
        QCOMPARE(result.filesRead, 0);
    }

    void dialogTakesTheCalendarToTheMonth() {
        // The calendar opens in June 2006, which has no file in the sample folder, so arriving at
        // either match is a visible change of month.
        ShownCalendar cal({}, LocalDate{2006, 6, 10});
        WriteSampleFolder(cal.env.Path());
        QVERIFY(cal.Start());
        QVERIFY(ChooseMenuItem(cal.dlg, u8"予定の検索(&S)..."));
        // The menu choice returns with the dialog still open, so the test can go on to drive the
        // dialog and the calendar side by side.
        auto* dialog = cal.dlg.Window()->findChild<SearchDialog*>();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral(u"ABC"));
        QPushButton* search = nullptr;
        // The button is picked by its label, as the dialog may have others.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral(u"検索")) {
                search = button;
            }
        }
        QVERIFY(search != nullptr);
        QTest::mouseClick(search, Qt::LeftButton);
        auto* results = dialog->findChild<QTreeWidget*>();
        // The half-width "ABC" finds both abc定例 and the full-width ＡＢＣ会議.
        QCOMPARE(results->topLevelItemCount(), 2);
        // Newest first.
        QCOMPARE(results->topLevelItem(0)->text(0), QStringLiteral(u"2007年 1月 2日（火）"));
        QCOMPARE(results->topLevelItem(1)->text(1), QStringLiteral(u"ＡＢＣ会議"));
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            labels += label->text();
        }
        QVERIFY2(labels.contains(QStringLiteral(u"2 件")), qPrintable(labels.join('|')));
        QVERIFY2(labels.contains(QStringLiteral(u"4 個の月のファイルを読みました")),
                 qPrintable(labels.join('|')));

        // The item's rectangle is useful only once the window is shown and laid out. It is given
        // in viewport coordinates, so the clicks below go to the viewport and not to the tree
        // widget.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QRect second = results->visualItemRect(results->topLevelItem(1));
        // A user's double-click: a click, then the second press that the system reports as one.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(cal.dlg.ShownYear(), 2006);
        QCOMPARE(cal.dlg.ShownMonth(), 5);
        // The month field pads to two places with a blank, hence " 5" and not "5".
        QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray(" 5"));
        QCOMPARE(cal.Text(IDC_YEAR_EDIT), QByteArray("2006"));
        // Cell 3 is the 3rd of May, so the month's texts were loaded and not just its number
        // shown.
        QCOMPARE(ScheduleTexts(cal.dlg).at(3), mb(u8"ＡＢＣ会議"));
        QVERIFY(cal.ui.Boxes().empty());

        // Enter on the current item (the newest) goes there the same way.
        results->setCurrentItem(results->topLevelItem(0));
        QTest::keyClick(results, Qt::Key_Return);
        QCOMPARE(cal.dlg.ShownYear(), 2007);
        QCOMPARE(cal.dlg.ShownMonth(), 1);
        // Going to a match leaves the dialog open, so the user can step through the results.
        QVERIFY(dialog->isVisible());
    }

    void dialogIsRefusedWhileTextsAreUnsaved() {
        ShownCalendar cal({}, LocalDate{2006, 6, 10});
        WriteSampleFolder(cal.env.Path());
        QVERIFY(cal.Start());
        // Leaves an unsaved text in cell 12, the 9th of June 2006. This is what has to hold the
        // calendar in its month.
        Register(cal.dlg, cal.ui, 12, QStringLiteral(u"出張"));
        // Boxes shown while registering must not count towards the single warning expected below.
        cal.ui.ClearBoxes();
        QVERIFY(ChooseMenuItem(cal.dlg, u8"予定の検索(&S)..."));
        auto* dialog = cal.dlg.Window()->findChild<SearchDialog*>();
        QVERIFY(dialog != nullptr);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral(u"歯医者"));
        dialog->Search();
        auto* results = dialog->findChild<QTreeWidget*>();
        // The first item is the newest match, in January 2007, so obeying the key would leave
        // June.
        results->setCurrentItem(results->topLevelItem(0));
        QTest::keyClick(results, Qt::Key_Return);
        // The refusal must change nothing: one warning appears, the month and its field stay, and
        // the text is still there and still marked as unsaved.
        QCOMPARE(cal.dlg.ShownMonth(), 6);
        QCOMPARE(cal.ui.Boxes().size(), std::size_t{1});
        QCOMPARE(cal.ui.Boxes().front().caption, WarningCaption());
        QCOMPARE(cal.Text(IDC_MONTH_EDIT), QByteArray(" 6"));
        QCOMPARE(ScheduleTexts(cal.dlg).at(12), mb(u8"出張"));
        QCOMPARE(cal.dlg.Model().Tracking().scheduleModified, kFlagSet);
    }

    // The exit status is 0 with matches, 1 without and 2 when the number of texts is wrong.
    void commandLinePrintsMatchesOldestFirst_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");
        // The query is full-width and in small letters, yet finds both forms. The escaped bytes
        // are ＡＢＣ in UTF-8, the encoding of the output whatever the files hold.
        QTest::newRow("matches") << QStringList{QStringLiteral("--search"),
                                                QStringLiteral(u"ａｂｃ")}
                                 << 0
                                 << QByteArray(
                                        "2006-05-03\t\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3会議\n"
                                        "2007-01-02\tabc定例\n");
        // Tabs separate the date, the text and, for a name with two readings, a third field that
        // gives both. Years fill four digits, so 200 prints as 0200, and a cell outside the month
        // prints its month and its place, as in "1999-01 #2" for cell 1.
        QTest::newRow("a cell outside the month and an ambiguous name")
            << QStringList{QStringLiteral("--search"), QStringLiteral(u"歯医者")} << 0
            << QByteArray(
                   "0200-11-01\t歯医者\t（2001年1月 または 200年11月）\n"
                   "1999-01 #2\t歯医者\xEF\xBF\xBD\n"
                   "2001-01-06\t歯医者\t（2001年1月 または 200年11月）\n"
                   "2006-05-02\t歯医者 15時\n"
                   "2006-05 #37\t歯医者の予約\n"
                   "2007-01-01\tｶﾞｲｼｬ 歯医者\n");
        QTest::newRow("no match") << QStringList{QStringLiteral("--search"),
                                                 QStringLiteral(u"出張")}
                                  << 1 << QByteArray();
        QTest::newRow("no text") << QStringList{QStringLiteral("--search")} << 2 << QByteArray();
        QTest::newRow("two texts")
            << QStringList{QStringLiteral("--search"), QStringLiteral("a"), QStringLiteral("b")}
            << 2 << QByteArray();
    }
    void commandLinePrintsMatchesOldestFirst() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteSampleFolder(dir.path());
        QProcess program;
        // No folder is passed on the command line: the program has to find the month files in its
        // working directory.
        program.setWorkingDirectory(dir.path());
        // The path of the program comes from the environment. Without the variable nothing starts,
        // and the wait below fails.
        program.start(qEnvironmentVariable("OKURIMO_PROGRAM"), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), status);
        QCOMPARE(program.readAllStandardOutput(), output);
        const QByteArray errors = program.readAllStandardError();
        // Only wrong arguments write to the error stream, and then exactly one line. Finding
        // nothing is silent there and shows in the status alone.
        QCOMPARE(errors.isEmpty(), status != 2);
        QCOMPARE(errors.count('\n'), status == 2 ? 1 : 0);
        // Nothing is written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 6);
    }
};

QTEST_MAIN(SearchTest)
#include "tst_search.moc"
