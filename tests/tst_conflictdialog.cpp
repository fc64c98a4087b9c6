// SPDX-License-Identifier: MIT
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include "core/Text.h"
#include "ical/ConflictDialog.h"

// Builds the conflict dialog for two days without running it, reads its table cell by cell, then
// works the combo boxes in the last column as a user would. Choices() is read before and after, so
// both the default and the changed answers are checked.
class TestConflictDialog : public QObject {
    Q_OBJECT

  private slots:
    void listsEachDayWithBothTextsAndKeepsWhatTheUserChose() {
        ConflictDialog dialog({{"20060502", ToCp932(QStringLiteral("会議")), "phone"},
                               {"20060503", {}, ToCp932(QStringLiteral("歯医者"))}},
                              nullptr);
        auto* table = dialog.findChild<QTableWidget*>();
        QVERIFY(table != nullptr);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2006/5/2"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("会議"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("phone"));
        // The second day has no text on this side, and the table says so in words instead of
        // leaving the cell blank.
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("（なし）"));
        // Nothing is chosen for the user but this side's text, which is never lost.
        std::vector<ConflictChoice> choices = dialog.Choices();
        QCOMPARE(choices.size(), size_t{2});
        QCOMPARE(choices[0].keep, ConflictKeep::Here);
        // Index 2 must come back as Both and index 1 as There, so reordering the entries breaks
        // this test.
        qobject_cast<QComboBox*>(table->cellWidget(0, 3))->setCurrentIndex(2);
        qobject_cast<QComboBox*>(table->cellWidget(1, 3))->setCurrentIndex(1);
        choices = dialog.Choices();
        QCOMPARE(choices[0].day, QByteArray("20060502"));
        QCOMPARE(choices[0].keep, ConflictKeep::Both);
        QCOMPARE(choices[1].keep, ConflictKeep::There);
    }
};

QTEST_MAIN(TestConflictDialog)
#include "tst_conflictdialog.moc"
