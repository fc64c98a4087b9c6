// SPDX-License-Identifier: MIT
#include <QSignalSpy>
#include <QTest>

#include "core/MonthModel.h"
#include "core/Text.h"

// The shown month as a value of its own: what showing another month, changing a text and a
// change from elsewhere do to it, and what its views are told.

namespace {

// Tests MonthModel on its own, with no window and no files. QSignalSpy records MonthShown and
// TextsChanged, so the tests see what the views are told as well as what the model holds. Each spy
// is created after the set-up calls, whose signals would otherwise be counted too. This helper
// builds a month's texts with a single cell filled.
MonthTexts TextsWith(int cell, const QByteArray& text) {
    MonthTexts texts;
    texts[static_cast<std::size_t>(cell)] = text;
    return texts;
}

}  // namespace

class MonthModelTest : public QObject {
    Q_OBJECT
  private slots:
    void anotherMonthStartsEmpty();
    void gridMonth_data();
    void gridMonth();
    void aChangedTextTellsItsCellOnly();
    void aChangeFromElsewhere_data();
    void aChangeFromElsewhere();
};

void MonthModelTest::anotherMonthStartsEmpty() {
    MonthModel model;
    model.ShowMonth(2006, 5);
    model.SetTexts(TextsWith(3, mb(u8"会議")));
    // Gives the load state a value other than Absent, so that the reset by ShowMonth can be seen
    // below.
    model.SetFileLoad({FileSeen::Read, FileIdentity{1, 2, 3, 4, 5}});
    QSignalSpy shown(&model, &MonthModel::MonthShown);
    model.ShowMonth(2006, 6);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(model.Year(), 2006);
    QCOMPARE(model.Month(), 6);
    QCOMPARE(model.Text(3), QByteArray());
    QCOMPARE(model.FileLoad().seen, FileSeen::Absent);
}

void MonthModelTest::gridMonth_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("gridMonth");
    QTest::newRow("May") << 5 << 5;
    QTest::newRow("month 0 has no days") << 0 << 0;
    QTest::newRow("month 13 is laid out as month 0") << 13 << 0;
    QTest::newRow("a negative month is laid out as month 0") << -1 << 0;
}

void MonthModelTest::gridMonth() {
    QFETCH(int, month);
    QFETCH(int, gridMonth);
    MonthModel model;
    model.ShowMonth(2006, month);
    // Month() keeps the number it was given, even 13 or -1; only GridMonth() falls back to 0.
    QCOMPARE(model.Month(), month);
    QCOMPARE(model.GridMonth(), gridMonth);
}

void MonthModelTest::aChangedTextTellsItsCellOnly() {
    MonthModel model;
    model.ShowMonth(2006, 5);
    QSignalSpy changed(&model, &MonthModel::TextsChanged);
    model.SetText(36, mb(u8"月末"));
    // Setting the same text again must send no second signal.
    model.SetText(36, mb(u8"月末"));
    // Cells run from 0 to 36, so 37 is the first one outside: the text is dropped without a
    // signal.
    model.SetText(37, "outside");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0], (QVariantList{36, 36}));
    QCOMPARE(model.Text(36), mb(u8"月末"));
    QCOMPARE(model.Text(37), QByteArray());
}

void MonthModelTest::aChangeFromElsewhere_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("written");
    QTest::newRow("the shown month, saved") << 5 << false << true;
    QTest::newRow("the shown month with unsaved texts") << 5 << true << false;
    // Refused for its month alone, as nothing is unsaved in this row.
    QTest::newRow("another month") << 6 << false << false;
}

// Unsaved texts are the user's and are never overwritten from elsewhere.
void MonthModelTest::aChangeFromElsewhere() {
    QFETCH(int, month);
    QFETCH(bool, unsaved);
    QFETCH(bool, written);
    MonthModel model;
    model.ShowMonth(2006, 5);
    model.SetText(3, mb(u8"会議"));
    if (unsaved) {
        // A text set with SetText may still be replaced from elsewhere; this mark is what protects
        // it.
        MarkTextRegistered(model.Tracking());
    }
    QSignalSpy changed(&model, &MonthModel::TextsChanged);
    QCOMPARE(model.WriteTextsWhenSaved(2006, month, TextsWith(3, mb(u8"出張"))), written);
    QCOMPARE(model.Text(3), written ? mb(u8"出張") : mb(u8"会議"));
    // The signal must agree with the returned value: one when the texts were written, none when
    // they were refused.
    QCOMPARE(changed.size(), written ? 1 : 0);
}

// No application object is created, as the model needs no event loop to send its signals.
QTEST_APPLESS_MAIN(MonthModelTest)
#include "tst_monthmodel.moc"
