// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/PublishPlan.h"

namespace {

const QByteArray kCollection = "https://cal.example/user/okurimo/";
// Fixed and in UTC, so results depend on neither the clock nor the time zone of the machine.
const QDateTime kStamp(QDate(2006, 5, 2), QTime(1, 2, 3), Qt::UTC);

// The hash is given by hand and the body is the same for every day, so a plan can tell days apart
// only by name and hash.
DayResource Day(const QByteArray& name, const QByteArray& hash) {
    return {name + ".ics", hash, "BEGIN:VCALENDAR..."};
}

// The default is the collection the tests plan for, so a row has to name another address to make
// its list foreign.
PublishedList Published(std::vector<PublishedResource> resources,
                        const QByteArray& collection = kCollection) {
    return {collection, std::move(resources)};
}

// "PUT new a", "PUT a \"e1\"", "DELETE b \"e2\"": the plan as the requests it makes.
QStringList Requests(const PublishPlan& plan) {
    QStringList requests;
    for (const ResourcePut& put : plan.puts) {
        // The flag decides and not the tag: a listed resource with an empty tag gives "PUT a.ics "
        // with a trailing blank, while an unlisted one gives "PUT new a.ics".
        requests += put.published ? QStringLiteral("PUT %1 %2").arg(put.resource.name, put.etag)
                                  : QStringLiteral("PUT new %1").arg(put.resource.name);
    }
    for (const PublishedResource& gone : plan.deletes) {
        requests += QStringLiteral("DELETE %1 %2").arg(gone.name, gone.etag);
    }
    return requests;
}

}  // namespace

// QTest::addColumn and QFETCH need these types known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::vector<DayResource>)
Q_DECLARE_METATYPE(PublishedList)

class TestPublishPlan : public QObject {
    Q_OBJECT

  private slots:
    void sendsOnlyWhatChanged_data() {
        QTest::addColumn<std::vector<DayResource>>("current");
        QTest::addColumn<PublishedList>("last");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("first publish puts every day as new")
            << std::vector{Day("a", "h1"), Day("b", "h2")} << PublishedList{}
            << QStringList{"PUT new a.ics", "PUT new b.ics"};
        QTest::newRow("unchanged days are not sent")
            << std::vector{Day("a", "h1"), Day("b", "h2")}
            << Published({{"a.ics", "h1", "\"e1\""}, {"b.ics", "h2", "\"e2\""}}) << QStringList{};
        // The hash of b went from h2 to h9, so b alone is sent, with the recorded tag e2 as the
        // version it may replace.
        QTest::newRow("a changed text is put over the tag it had")
            << std::vector{Day("a", "h1"), Day("b", "h9")}
            << Published({{"a.ics", "h1", "\"e1\""}, {"b.ics", "h2", "\"e2\""}})
            << QStringList{"PUT b.ics \"e2\""};
        QTest::newRow("an emptied day is deleted")
            << std::vector{Day("b", "h2")}
            << Published({{"a.ics", "h1", "\"e1\""}, {"b.ics", "h2", "\"e2\""}})
            << QStringList{"DELETE a.ics \"e1\""};
        // The list holds b before a, against the alphabet, so sorting by name would fail here.
        QTest::newRow("emptied folder deletes everything in the list's order")
            << std::vector<DayResource>{}
            << Published({{"b.ics", "h2", "\"e2\""}, {"a.ics", "h1", "\"e1\""}})
            << QStringList{"DELETE b.ics \"e2\"", "DELETE a.ics \"e1\""};
        // The hash of a matches, yet a is put as new, because the entry belongs to another
        // address. For the same reason z.ics is not deleted.
        QTest::newRow("a list of another collection is no list of this one")
            << std::vector{Day("a", "h1")}
            << Published({{"a.ics", "h1", "\"e1\""}, {"z.ics", "h3", "\"e3\""}},
                         "https://other.example/cal/")
            << QStringList{"PUT new a.ics"};
        QTest::newRow("a resource put without a tag is put again without one")
            << std::vector{Day("a", "h5")} << Published({{"a.ics", "h1", ""}})
            << QStringList{"PUT a.ics "};
    }
    void sendsOnlyWhatChanged() {
        QFETCH(std::vector<DayResource>, current);
        QFETCH(PublishedList, last);
        QFETCH(QStringList, requests);
        QCOMPARE(Requests(PlanPublish(current, last, kCollection)), requests);
    }

    // If the hash covered the time of saving or the stamp, every save or publish would send days
    // whose text is unchanged. Here the saving time moves by three days and the stamp by one, and
    // the hash must stay; a new summary must change it.
    void hashesTheDayNotTheStamps() {
        const DayEvent may2{2006, 5, 2, u"会議"_qs,
                            QDateTime(QDate(2006, 5, 1), QTime(9, 0), Qt::UTC)};
        DayEvent saved = may2;
        saved.modified = saved.modified.addDays(3);
        DayEvent changed = may2;
        changed.summary = u"会議 10時"_qs;
        const auto hashOf = [](const DayEvent& event, const QDateTime& stamp) {
            // One event gives one resource, so front() has something to return.
            return DayResources({{event}, {}, {}, 0, 0}, "id", stamp).front().hash;
        };
        QCOMPARE(hashOf(saved, kStamp.addDays(1)), hashOf(may2, kStamp));
        QVERIFY(hashOf(changed, kStamp) != hashOf(may2, kStamp));
        const DayResource resource = DayResources({{may2}, {}, {}, 0, 0}, "id", kStamp).front();
        // Month and day are padded to two digits, so 2 May 2006 becomes 20060502. The UID is the
        // same name without ".ics".
        QCOMPARE(resource.name, QByteArray("okurimo-id-20060502.ics"));
        QVERIFY(resource.body.startsWith("BEGIN:VCALENDAR\r\n"));
        QCOMPARE(resource.body.count("BEGIN:VEVENT"), 1);
        QVERIFY(resource.body.contains("UID:okurimo-id-20060502\r\n"));
    }

    // The steps cover the cases of changing a list: c is new and goes to the end, a is replaced in
    // its place, b is removed, and deleting a name that is not listed changes nothing.
    void keepsTheListThroughItsFile() {
        PublishedList list = Published({{"a.ics", "h1", "\"e1\""}, {"b.ics", "h2", ""}});
        RecordPut(list, Day("c", "h3"), "W/\"e3\"");
        RecordPut(list, Day("a", "h4"), "\"e4\"");
        RecordDelete(list, "b.ics");
        RecordDelete(list, "never.ics");
        const QByteArray bytes = FormatPublishedList(list);
        // Name, hash and tag are separated by tabs. Tags keep their quotes and the weak mark W/,
        // since they are sent back to the server as they came.
        QCOMPARE(bytes, QByteArray("okurimo-published 1\r\n" + kCollection +
                                   "\r\n"
                                   "a.ics\th4\t\"e4\"\r\n"
                                   "c.ics\th3\tW/\"e3\"\r\n"));
        const PublishedList read = ParsePublishedList(bytes);
        QCOMPARE(read.collection, kCollection);
        // Formatting the list again compares all its entries at once.
        QCOMPARE(FormatPublishedList(read), bytes);
    }

    void readsADamagedListAsFarAsItGoes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArrayList>("names");
        const QByteArray head = "okurimo-published 1\r\nhttps://c/\r\n";
        QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
        // The third line is well formed, yet nothing is read, because the first line decides
        // whether the file is a list at all.
        QTest::newRow("another header")
            << "something 2\r\nhttps://c/\r\na.ics\th\t\r\n"_qba << QByteArrayList{};
        QTest::newRow("lone LF line ends")
            << "okurimo-published 1\nhttps://c/\na.ics\th\t\"e\"\n"_qba << QByteArrayList{"a.ics"};
        // The line of a stops after its hash and lacks the tab before the tag. An empty tag is
        // allowed, but its field must be there, as in the ok.ics row below.
        QTest::newRow("a line with too few fields is left out")
            << head + "a.ics\th\r\nb.ics\th\t\"e\"\r\n"
            << QByteArrayList{"b.ics"};
        // A name is sent as part of a request's address, so one with a slash could reach a
        // resource outside the collection.
        QTest::newRow("a name that would leave the collection is left out")
            << head + "../x.ics\th\t\r\nb/c.ics\th\t\r\nok.ics\th\t\r\n"
            << QByteArrayList{"ok.ics"};
        QTest::newRow("a tag with a blank is left out") << head + "a.ics\th\t\"e f\"\r\n"
                                                        << QByteArrayList{};
        // Only names are compared, so this row does not settle which of the two hashes is kept.
        QTest::newRow("a name listed twice counts once") << head + "a.ics\th\t\r\na.ics\tg\t\r\n"
                                                         << QByteArrayList{"a.ics"};
        // The _qba literal knows its length, so the bytes after the NUL stay in; a plain C string
        // would end there.
        QTest::newRow("NUL bytes") << head + "a.ics\th\0\t\r\n"_qba << QByteArrayList{};
    }
    void readsADamagedListAsFarAsItGoes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArrayList, names);
        QByteArrayList got;
        for (const PublishedResource& resource : ParsePublishedList(bytes).resources) {
            got += resource.name;
        }
        QCOMPARE(got, names);
    }
};

QTEST_GUILESS_MAIN(TestPublishPlan)
#include "tst_publishplan.moc"
