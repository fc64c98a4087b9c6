// SPDX-License-Identifier: MIT
#include <QMap>
#include <QTest>

#include <algorithm>

#include "core/IcsReader.h"
#include "core/PublishRun.h"

namespace {

const QByteArray kCollection = "https://cal.example/user/okurimo/";
// The collection passes as a calendar because both elements stand inside resourcetype. The tests
// of refusal replace this answer.
const QByteArray kCalendarPropfind =
    "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
    "<response><href>/user/okurimo/</href><propstat><prop><resourcetype><collection/>"
    "<C:calendar/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
    "</multistatus>";

// Names are compared exactly, with case. A missing header gives empty bytes, so callers cannot
// tell it from an empty one.
QByteArray Header(const CalDavHeaders& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// A calendar collection in memory that keeps its conditional requests as a server does, and
// can stop answering after a given number of requests.
class ScriptedCollection : public CalDavTransport {
  public:
    // Every request is logged first, then checked for a lost answer, then for its conditions, and
    // only then carried out. PROPFIND is answered before the conditions, and any method not named
    // below is treated as a PUT.
    CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                        const CalDavHeaders& headers, const QByteArray& body) override {
        // PROPFIND comes with an empty resource, and trimming removes the blank that would be left
        // at its end.
        requests += QString::fromLatin1(method + ' ' + resource).trimmed();
        // Status 0 stands for no HTTP answer at all. In this branch nothing has changed in the
        // collection.
        if (answersLeft == 0 && !applyUnanswered) {
            return {0, {}, {}, QStringLiteral("Connection refused")};
        }
        if (answersLeft == 0) {
            // The request reaches the server, whose answer is lost on the way back.
            answersLeft = -1;
            // With the count at -1 the inner call passes both checks above and is carried out in
            // full. Its result is dropped, and the count returns to 0 so that later requests get
            // no answer either.
            Send(method, resource, headers, body);
            answersLeft = 0;
            // The inner call logged the request a second time; one entry is kept.
            requests.removeLast();
            return {0, {}, {}, QStringLiteral("Connection refused")};
        }
        // A count that starts at -1 moves away from 0, so the server goes on answering. Starting
        // at 2, two requests are answered and the third is not.
        --answersLeft;
        if (method == "PROPFIND") {
            return {207, {}, propfind, {}};
        }
        const auto found = resources.constFind(resource);
        const bool exists = found != resources.cend();
        const QByteArray ifMatch = Header(headers, "If-Match");
        // A PUT meant for a new resource fails if the name is taken. A request with If-Match fails
        // if the resource is gone or has another tag. Nothing is changed in either case, which is
        // what protects edits made elsewhere.
        if ((Header(headers, "If-None-Match") == "*" && exists) ||
            (!ifMatch.isEmpty() && (!exists || found->second != ifMatch))) {
            return {412, {}, {}, {}};
        }
        if (method == "GET") {
            return exists ? CalDavResponse{200, found->second, found->first, {}}
                          : CalDavResponse{404, {}, {}, {}};
        }
        if (method == "HEAD") {
            return exists ? CalDavResponse{200, found->second, {}, {}}
                          : CalDavResponse{404, {}, {}, {}};
        }
        if (method == "DELETE") {
            if (!exists) {
                return {404, {}, {}, {}};
            }
            // This invalidates the iterator found, so nothing may read it afterwards.
            resources.remove(resource);
            return {204, {}, {}, {}};
        }
        // Each accepted PUT gets a new tag, even for an unchanged body. The quotes are part of it,
        // so the first one is "1" with its quotes.
        const QByteArray etag = '"' + QByteArray::number(++version) + '"';
        resources.insert(resource, {body, etag});
        // exists was read before the insert, so it still tells a replaced resource (204) from a
        // created one (201).
        return {exists ? 204 : 201, etag, {}, {}};
    }

    // Resource name to its body and tag, in that order.
    QMap<QByteArray, QPair<QByteArray, QByteArray>> resources;
    QStringList requests;
    QByteArray propfind = kCalendarPropfind;
    int answersLeft = -1;
    // Decides what happens at answersLeft 0: false loses the request itself, true carries it out
    // and loses only the answer.
    bool applyUnanswered = false;
    int version = 0;
};

// A day's resource as the plan makes it: one event, its summary the text.
DayResource Day(const QByteArray& name, const QByteArray& text) {
    // The hash follows the text, so two days with the same name and text count as unchanged and a
    // new text makes the plan send the day. Summary reads the text back from the body.
    return {name + ".ics", DayHash(name, text),
            "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:" + name +
                "\r\nDTSTART;VALUE=DATE:20060502\r\nSUMMARY:" + text +
                "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"};
}

QString Summary(const ScriptedCollection& server, const QByteArray& name) {
    const std::vector<IcsEvent> events = ReadIcsEvents(server.resources.value(name).first);
    // Anything but exactly one event gives a null string, which matches none of the expected
    // texts.
    return events.size() == 1 ? events.front().summary : QString();
}

// Publishes the days as the program does: plan against the list, run, keep the list.
PublishOutcome Publish(ScriptedCollection& server, const std::vector<DayResource>& days,
                       PublishedList& list) {
    // The plan is made while the list still has its old address, so that entries of another
    // collection are not taken for this one.
    const PublishPlan plan = PlanPublish(days, list, kCollection);
    // RunPublish records its results in this list. Without the right address, the next plan would
    // ignore them and put every day as new.
    if (list.collection != kCollection) {
        list = {kCollection, {}};
    }
    return RunPublish(server, plan, list);
}

// Every resource of the list is on the server with the tag the list has, and the server has no
// other resource.
bool ListAgreesWith(const ScriptedCollection& server, const PublishedList& list) {
    // Equal sizes, with every listed name found on the server, leave no room for an extra resource
    // there, as long as the list holds no name twice.
    if (static_cast<qsizetype>(list.resources.size()) != server.resources.size()) {
        return false;
    }
    return std::all_of(
        list.resources.begin(), list.resources.end(), [&](const PublishedResource& resource) {
            const auto found = server.resources.constFind(resource.name);
            return found != server.resources.cend() && found->second == resource.etag;
        });
}

QByteArrayList Names(const PublishedList& list) {
    QByteArrayList names;
    for (const PublishedResource& resource : list.resources) {
        names += resource.name;
    }
    return names;
}

}  // namespace

class TestPublishRun : public QObject {
    Q_OBJECT

  private slots:
    void putsDeletesAndThenSendsNothing() {
        ScriptedCollection server;
        PublishedList list;
        PublishOutcome outcome = Publish(server, {Day("a", "1"), Day("b", "2")}, list);
        QVERIFY(outcome.done);
        QCOMPARE(server.requests, QStringList({"PROPFIND", "PUT a.ics", "PUT b.ics"}));
        QCOMPARE(server.resources.keys(), QByteArrayList({"a.ics", "b.ics"}));
        QCOMPARE(list.resources[0].etag, QByteArray("\"1\""));

        server.requests.clear();
        outcome = Publish(server, {Day("a", "1"), Day("b", "2")}, list);
        QVERIFY(outcome.done);
        // An empty plan sends not even the PROPFIND.
        QCOMPARE(server.requests, QStringList{});

        // Day a is no longer given, so it is deleted, and b has a new text. The log needs no
        // clearing, since the publish before sent nothing.
        outcome = Publish(server, {Day("b", "3")}, list);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.puts, 1);
        QCOMPARE(outcome.deletes, 1);
        QCOMPARE(server.requests, QStringList({"PROPFIND", "PUT b.ics", "DELETE a.ics"}));
        QCOMPARE(server.resources.keys(), QByteArrayList({"b.ics"}));
        QCOMPARE(Summary(server, "b.ics"), QStringLiteral("3"));
        QCOMPARE(Names(list), QByteArrayList({"b.ics"}));
    }

    void aPublishStoppedAnywhereEndsRightWhenRepeated_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("applied");
        // The second publish sends PROPFIND, PUT a, PUT d and DELETE c, as b is unchanged. So 0
        // stops it at the PROPFIND and 3 at the DELETE.
        for (int answers = 0; answers <= 3; ++answers) {  // 4 requests: PROPFIND, 2 PUT, DELETE
            QTest::addRow("no answer after %d answers", answers) << answers << false;
            QTest::addRow("the request after %d answers done but its answer lost", answers)
                << answers << true;
        }
    }
    void aPublishStoppedAnywhereEndsRightWhenRepeated() {
        QFETCH(int, answers);
        QFETCH(bool, applied);
        ScriptedCollection server;
        PublishedList list;
        QVERIFY(Publish(server, {Day("a", "1"), Day("b", "2"), Day("c", "3")}, list).done);

        // c is emptied, a changed, d added; the server stops answering midway.
        const std::vector<DayResource> days{Day("a", "9"), Day("b", "2"), Day("d", "4")};
        server.answersLeft = answers;
        server.applyUnanswered = applied;
        const PublishOutcome stopped = Publish(server, days, list);
        QVERIFY(!stopped.done);
        QCOMPARE(stopped.status, 0);
        QCOMPARE(stopped.error, QStringLiteral("Connection refused"));
        // Each success is recorded as it is answered, so a request that never arrived leaves both
        // sides equal. With only the answer lost, the server is ahead: after one answer it holds a
        // with tag "4" while the list still has "1".
        if (!applied) {
            QVERIFY(ListAgreesWith(server, list));
        }

        server.answersLeft = -1;
        // When a request had been applied, the list now carries an outdated tag or a resource that
        // is gone, and the server answers 412. The run has to recognise its own earlier work and
        // not report a conflict.
        const PublishOutcome repeated = Publish(server, days, list);
        QVERIFY(repeated.done);
        QVERIFY(ListAgreesWith(server, list));
        QCOMPARE(server.resources.keys(), QByteArrayList({"a.ics", "b.ics", "d.ics"}));
        QCOMPARE(Summary(server, "a.ics"), QStringLiteral("9"));
        server.requests.clear();
        // A third publish that sends nothing proves that the list was completed too, and not only
        // the server.
        QVERIFY(Publish(server, days, list).done);
        QCOMPARE(server.requests, QStringList{});
    }

    // With no list, both days are put as new and refused because the names are taken. A GET then
    // fetches what is there: b has the same text and enters the list, while a differs, is reported
    // as a conflict and stays out.
    void aLostListTakesWhatTheServerHasOnlyWhenItIsTheSameText() {
        ScriptedCollection server;
        PublishedList list;
        QVERIFY(Publish(server, {Day("a", "1"), Day("b", "1")}, list).done);
        PublishedList lost;
        server.requests.clear();
        const PublishOutcome outcome = Publish(server, {Day("a", "2"), Day("b", "1")}, lost);
        // Conflicts do not make a publish fail; it still counts as done.
        QVERIFY(outcome.done);
        QCOMPARE(server.requests,
                 QStringList({"PROPFIND", "PUT a.ics", "GET a.ics", "PUT b.ics", "GET b.ics"}));
        QCOMPARE(Summary(server, "a.ics"), QStringLiteral("1"));
        QCOMPARE(outcome.conflicts, std::vector<QByteArray>{"a.ics"});
        QCOMPARE(Names(lost), QByteArrayList({"b.ics"}));
    }

    void aDayChangedOnTheServerIsNeverOverwrittenNorDeleted() {
        ScriptedCollection server;
        PublishedList list;
        QVERIFY(Publish(server, {Day("a", "1"), Day("b", "1"), Day("c", "1")}, list).done);
        // Stands for an edit by another client: text and tag both change, so the tag in the list
        // no longer matches.
        server.resources["a.ics"] = {Day("a", "phone").body, "\"phone-a\""};
        server.resources["b.ics"] = {Day("b", "phone").body, "\"phone-b\""};
        server.resources.remove("c.ics");
        // Three cases run at once: a was changed on both sides, b is to be deleted but was edited
        // there, and c was removed there but has a new text here.
        const PublishOutcome outcome = Publish(server, {Day("a", "2"), Day("c", "2")}, list);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.conflicts, std::vector<QByteArray>({"a.ics", "b.ics"}));
        QCOMPARE(Summary(server, "a.ics"), QStringLiteral("phone"));
        QCOMPARE(Summary(server, "b.ics"), QStringLiteral("phone"));
        // Removed there and changed here: putting it again overwrites nothing.
        QCOMPARE(Summary(server, "c.ics"), QStringLiteral("2"));
    }

    void aDayAlreadyGoneFromTheServerCountsAsDeleted() {
        ScriptedCollection server;
        PublishedList list;
        QVERIFY(Publish(server, {Day("a", "1")}, list).done);
        server.resources.clear();
        // For a missing resource this server answers 412 if the request has If-Match and 404 if
        // not. Neither may stop the run or leave the entry in the list.
        QVERIFY(Publish(server, {}, list).done);
        QCOMPARE(Names(list), QByteArrayList{});
    }

    void refusesWhatIsNoCalendarCollection_data() {
        QTest::addColumn<QByteArray>("propfind");
        QTest::newRow("a plain collection") << QByteArray(
            "<multistatus xmlns=\"DAV:\"><response><propstat><prop><resourcetype>"
            "<collection/></resourcetype></prop></propstat></response>"
            "</multistatus>");
        // Finding a calendar element somewhere in the answer is not enough; it has to stand inside
        // resourcetype.
        QTest::newRow("a calendar element outside the resource type") << QByteArray(
            "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
            "<C:calendar/><response><propstat><prop><resourcetype/></prop>"
            "</propstat></response></multistatus>");
        QTest::newRow("no XML") << QByteArray("<html>");
    }
    void refusesWhatIsNoCalendarCollection() {
        QFETCH(QByteArray, propfind);
        ScriptedCollection server;
        server.propfind = propfind;
        PublishedList list;
        const PublishOutcome outcome = Publish(server, {Day("a", "1")}, list);
        QVERIFY(!outcome.done);
        // The request itself succeeded with 207, so the refusal comes from reading the body. No
        // PUT may follow it.
        QCOMPARE(outcome.status, 207);
        QCOMPARE(server.requests, QStringList{"PROPFIND"});
        QCOMPARE(Names(list), QByteArrayList{});
    }

    void stopsAtAServerErrorWithItsStatus() {
        ScriptedCollection server;
        PublishedList list;
        QVERIFY(Publish(server, {Day("a", "1")}, list).done);
        const PublishedList before = list;
        // Refuses each PUT before the base class sees it and passes the rest on, so the PROPFIND
        // still succeeds and the run gets as far as its first PUT.
        struct Refusing : ScriptedCollection {
            CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                                const CalDavHeaders& headers, const QByteArray& body) override {
                if (method == "PUT") {
                    return {507, {}, {}, {}};
                }
                return ScriptedCollection::Send(method, resource, headers, body);
            }
        } full;
        full.resources = server.resources;
        const PublishOutcome outcome = Publish(full, {Day("a", "2")}, list);
        QVERIFY(!outcome.done);
        QCOMPARE(outcome.status, 507);
        QCOMPARE(outcome.resource, QStringLiteral("a.ics"));
        // The failed PUT left the old hash and tag in the list, so the next publish will plan the
        // same request again.
        QCOMPARE(FormatPublishedList(list), FormatPublishedList(before));
    }

    void stopsWhenTheProgressSaysSo() {
        ScriptedCollection server;
        // RunPublish is called directly here, without the reset that Publish does, so the list
        // needs its address from the start.
        PublishedList list = {kCollection, {}};
        const PublishPlan plan =
            PlanPublish({Day("a", "1"), Day("b", "1"), Day("c", "1")}, list, kCollection);
        // The callback returns false once two requests are done. Both are recorded in the list and
        // c is not sent, so a later publish could go on from there.
        const PublishOutcome outcome =
            RunPublish(server, plan, list, [](int done, int) { return done < 2; });
        QVERIFY(outcome.cancelled);
        QVERIFY(!outcome.done);
        QCOMPARE(Names(list), QByteArrayList({"a.ics", "b.ics"}));
    }
};

QTEST_GUILESS_MAIN(TestPublishRun)
#include "tst_publishrun.moc"
