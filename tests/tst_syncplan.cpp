// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/SyncPlan.h"

namespace {

// PlanSync gets this prefix. Names such as "doc.ics" lack it, and the rows mark those as another
// client's.
const QByteArray kPrefix = "okurimo-id-";
const QByteArray kDay = "20060502";
const QByteArray kOurs = kPrefix + kDay + ".ics";

// The three inputs of PlanSync for one row: what both sides last agreed on, the texts here by day,
// and the server's resources by name.
struct Sides {
    SyncState state;
    std::map<QByteArray, QByteArray> here;
    std::map<QByteArray, SyncedResource> there;
};

// The day agreed as "a" on both sides, with our resource holding it.
Sides Agreed() {
    Sides sides;
    sides.state.days[kDay] = {"a", "a"};
    sides.state.resources[kOurs] = {"\"1\"", kDay, "a", true, -1};
    sides.here[kDay] = "a";
    // A copy, so a row that changes `there` leaves the agreed resource at tag "1" and text "a".
    sides.there = sides.state.resources;
    return sides;
}

// ASCII as it is, other bytes as \xHH.
QString FromBytes(const QByteArray& bytes) {
    QString text;
    for (const char c : bytes) {
        // Where char is signed, 0x81 would be negative and pass the test for ASCII below; the cast
        // keeps it at 129.
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x80 ? QString(QLatin1Char(c))
                            : QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}

// Parts come in a fixed order whatever the row, and an empty plan gives "". As the whole string is
// compared, an action too many fails a row just as a missing one does. Days are left out, since
// the rows use kDay alone.
QString Summary(const SyncPlan& plan) {
    QStringList parts;
    for (const DayPut& put : plan.puts) {
        parts += QStringLiteral("put %1 %2").arg(FromBytes(put.text), FromBytes(put.etag));
    }
    for (const DayDelete& gone : plan.deletes) {
        parts += QStringLiteral("delete %1").arg(QString::fromLatin1(gone.etag));
    }
    for (const DayText& download : plan.downloads) {
        parts += QStringLiteral("write %1").arg(FromBytes(download.text));
    }
    for (const DayConflict& conflict : plan.conflicts) {
        parts += QStringLiteral("conflict %1|%2")
                     .arg(FromBytes(conflict.here), FromBytes(conflict.there));
    }
    for (const DayText& waiting : plan.waiting) {
        parts += QStringLiteral("wait %1").arg(FromBytes(waiting.text));
    }
    for (const auto& [day, agreed] : plan.agreements) {
        parts += QStringLiteral("agree %1|%2").arg(FromBytes(agreed.here), FromBytes(agreed.there));
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace

class TestSyncPlan : public QObject {
    Q_OBJECT

  private slots:
    void eachDayGoesTheWayItChanged_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("plan");
        // Row 0 has no case in the switch below, so it runs on Agreed() unchanged.
        QTest::newRow("nothing changed") << 0 << "";
        QTest::newRow("changed here only is sent on its tag") << 1 << "put b \"1\"";
        QTest::newRow("emptied here only deletes ours") << 2 << "delete \"1\"";
        QTest::newRow("changed there only is written here") << 3 << "write b";
        // The space at the end stays: it is "write " followed by an empty text.
        QTest::newRow("deleted there only empties the day here") << 4 << "write ";
        QTest::newRow("changed both ways alike is agreed") << 5 << "agree b|b";
        QTest::newRow("changed both ways apart is a conflict") << 6 << "conflict b|c";
        // Nothing is on the server yet, so the tag after the text is empty and the summary ends in
        // a space.
        QTest::newRow("a new day here is a new resource") << 7 << "put n ";
        QTest::newRow("a held month waits") << 8 << "wait b";
        QTest::newRow("another client's events fill an empty day in start order")
            << 9 << "write 9:00 m\\x81^10:00 doc";
        QTest::newRow("another client's event leaves a day with a text alone") << 10 << "";
        QTest::newRow("a day emptied here keeps another client's event there") << 11 << "agree |x";
    }
    void eachDayGoesTheWayItChanged() {
        QFETCH(int, row);
        QFETCH(QString, plan);
        Sides sides = Agreed();
        bool held = false;
        switch (row) {
            case 1:
                sides.here[kDay] = "b";
                break;
            case 2:
                // An empty day is one with no entry in the map, not one with an empty text.
                sides.here.erase(kDay);
                break;
            case 3:
                sides.there[kOurs] = {"\"2\"", kDay, "b", true, -1};
                break;
            case 4:
                sides.there.erase(kOurs);
                break;
            case 5:
                sides.here[kDay] = "b";
                // The new tag alone would look like a change there; equal texts leave only the
                // agreement to record.
                sides.there[kOurs] = {"\"2\"", kDay, "b", true, -1};
                break;
            case 6:
                sides.here[kDay] = "b";
                sides.there[kOurs] = {"\"2\"", kDay, "c", true, -1};
                break;
            case 7:
                sides = {};
                sides.here[kDay] = "n";
                break;
            case 8:
                // The same change as row 3. Only the held month turns "write b" into "wait b".
                sides.there[kOurs] = {"\"2\"", kDay, "b", true, -1};
                held = true;
                break;
            case 9:
                sides = {};
                // The last field is the start in minutes: 600 is 10:00 and 540 is 9:00. Both the
                // names and the texts sort the other way round, so only ordering by start gives
                // the expected plan.
                sides.there["doc.ics"] = {"\"d\"", kDay, "10:00 doc", false, 600};
                sides.there["m.ics"] = {"\"m\"", kDay, "9:00 m", false, 540};
                break;
            case 10:
                sides.there["x.ics"] = {"\"x\"", kDay, "x", false, -1};
                break;
            case 11:
                sides = {};
                // The day was agreed as "x" and has no entry here now, while x.ics is unchanged.
                // The plan must hold no delete, only the new agreement of empty here and "x"
                // there.
                sides.state.days[kDay] = {"x", "x"};
                sides.state.resources["x.ics"] = {"\"x\"", kDay, "x", false, -1};
                sides.there = sides.state.resources;
                break;
        }
        // The callback is asked by month, the first six digits of the day: 20060502 falls in
        // 200605.
        const SyncPlan result =
            PlanSync(sides.state, sides.here, sides.there, kPrefix,
                     [&](const QByteArray& month) { return held && month == "200605"; });
        QCOMPARE(Summary(result), plan);
    }
};

QTEST_GUILESS_MAIN(TestSyncPlan)
#include "tst_syncplan.moc"
