// SPDX-License-Identifier: MIT
#include "ical/IcalMessages.h"

#include <QStringList>

namespace {

// Turns the results of an export or a publish, and the problems of a collection's address, into
// pairs of Japanese and English text. Most of the longer messages are built by appending sentences
// with operator+, which passes over an empty side, so a helper with nothing to tell returns an
// empty message and is joined without a test. Line then flattens a pair for the command line.
constexpr int kUnauthorized = 401;

// Chooses the sentence by the HTTP status, where 0 stands for no answer at all and the transport's
// own error text is told instead. What was already sent or deleted is added at the end.
IcalMessage ServerMessage(const PublishOutcome& outcome) {
    // The blank belongs to the resource, so the last sentence below has no stray one when none is
    // named: "the server answered 500" or "the server answered 500 NAME".
    const QString where =
        outcome.resource.isEmpty() ? QString() : QStringLiteral(" %1").arg(outcome.resource);
    IcalMessage message;
    if (outcome.status == 0) {
        message = {QStringLiteral("サーバーにつながりません（%1）。").arg(outcome.error),
                   QStringLiteral("cannot reach the server: %1").arg(outcome.error)};
    } else if (outcome.status == kUnauthorized) {
        message = {QStringLiteral("サーバーがログインを受け付けませんでした（401）。"),
                   QStringLiteral("the server refused the login (401)")};
    } else if (outcome.status == 207) {
        // 207 is WebDAV's Multi-Status and not an error number, so the message speaks of the
        // address instead of showing it.
        message = {QStringLiteral("この URL はカレンダーのコレクションではありません。"),
                   QStringLiteral("the URL is not a calendar collection")};
    } else {
        message = {
            QStringLiteral("サーバーがエラー %1 を返しました%2。").arg(outcome.status).arg(where),
            QStringLiteral("the server answered %1%2").arg(outcome.status).arg(where)};
    }
    // With 3 puts and 1 delete the English gains "(3 sent and 1 deleted before it stopped; publish
    // again for the rest)"; with neither, nothing is added.
    if (outcome.puts + outcome.deletes > 0) {
        message = message +
                  IcalMessage{
                      QStringLiteral("止まるまでに %1 件を送り、%2 "
                                     "件を削除しました。もう一度公開すると残りを送ります。")
                          .arg(outcome.puts)
                          .arg(outcome.deletes),
                      QStringLiteral(
                          "(%1 sent and %2 deleted before it stopped; publish again for the rest)")
                          .arg(outcome.puts)
                          .arg(outcome.deletes)};
    }
    return message;
}

// "okurimo-<id>-20060502.ics" names the day 2006-05-02.
QString DayOfResource(const QByteArray& name) {
    // Taking the last part after a hyphen allows hyphens in the id: "okurimo-a-b-20060502.ics"
    // gives "20060502.ics", then "20060502" up to the first dot.
    const QString date =
        QString::fromLatin1(name).section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0);
    // Only the length is checked; a name whose last part is not eight characters long is shown
    // whole, so the user can still find it.
    if (date.size() != 8) {
        return QString::fromLatin1(name);
    }
    return date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.right(2);
}

// Empty when there are no conflicts, which lets the callers append it without a test. Otherwise it
// gives the number of days and then lists them, for example "2006-05-02, 2006-05-03".
IcalMessage ConflictMessage(const std::vector<QByteArray>& conflicts) {
    if (conflicts.empty()) {
        return {};
    }
    QStringList days;
    for (const QByteArray& name : conflicts) {
        days += DayOfResource(name);
    }
    const QString list = days.join(QStringLiteral(", "));
    return {QStringLiteral("%1 日分はサーバー側でも変更されていたため、上書きしていません（%2）。"
                           "同期でどちらを残すか選べます。")
                .arg(conflicts.size())
                .arg(list),
            QStringLiteral("%1 days changed on the server too were not overwritten (%2); a sync "
                           "lets you choose")
                .arg(conflicts.size())
                .arg(list)};
}

}  // namespace

QString IcalMessage::Line() const {
    // operator+ joins the Japanese texts with line breaks, which would split a message for a
    // script that reads line by line.
    QString line = japanese;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Both texts go in with one call, so a "%2" inside the Japanese one, say from a file name, is
    // not taken for the place of the English.
    return QStringLiteral("okurimo: %1 (%2)").arg(line, english);
}

IcalMessage operator+(const IcalMessage& first, const IcalMessage& second) {
    // Only the Japanese text decides whether a message is empty, so a message must have one to
    // survive the joining.
    if (first.japanese.isEmpty()) {
        return second;
    }
    if (second.japanese.isEmpty()) {
        return first;
    }
    return {first.japanese + QLatin1Char('\n') + second.japanese,
            first.english + QStringLiteral("; ") + second.english};
}

// Collects one sentence for each skipped file and each ambiguous one, then one for each of the two
// text counts that is above zero. With none of these the message stays empty, and callers can
// append it as it is.
IcalMessage LeftOutMessage(const FolderEvents& events) {
    IcalMessage message;
    for (const SkippedMonthFile& file : events.skipped) {
        const QString name = QString::fromLatin1(file.name);
        // There is no default case: a new SkipReason is passed over in silence until it gets a
        // sentence here.
        switch (file.reason) {
            case SkipReason::Unreadable:
                message =
                    message +
                    IcalMessage{QStringLiteral("%1 は読めないため、含めていません。").arg(name),
                                QStringLiteral("%1 skipped: unreadable").arg(name)};
                break;
            case SkipReason::TooLarge:
                message =
                    message +
                    IcalMessage{QStringLiteral("%1 は大きすぎるため、含めていません。").arg(name),
                                QStringLiteral("%1 skipped: too large").arg(name)};
                break;
        }
    }
    // These files are included, unlike the skipped ones; the user is told which month was taken
    // and which other one the name allows. Months are not padded: "taken as 2006-1".
    for (const AmbiguousMonthFile& file : events.ambiguous) {
        message =
            message +
            IcalMessage{QStringLiteral("%1 は %2年%3月として含めました（%4年%5月とも読めます）。")
                            .arg(QString::fromLatin1(file.name))
                            .arg(file.taken.year)
                            .arg(file.taken.month)
                            .arg(file.other.year)
                            .arg(file.other.month),
                        QStringLiteral("%1 taken as %2-%3 (it also reads as %4-%5)")
                            .arg(QString::fromLatin1(file.name))
                            .arg(file.taken.year)
                            .arg(file.taken.month)
                            .arg(file.other.year)
                            .arg(file.other.month)};
    }
    // This counts texts and not bytes: one text with several unreadable bytes counts once.
    if (events.textsReplaced > 0) {
        message =
            message +
            IcalMessage{
                QStringLiteral("%1 件の予定に Shift-JIS "
                               "として読めないバイトがあり、置き換え文字（U+FFFD）にしました。")
                    .arg(events.textsReplaced),
                QStringLiteral("%1 texts had bytes that are not Shift-JIS, replaced by U+FFFD")
                    .arg(events.textsReplaced)};
    }
    if (events.textsOutsideMonth > 0) {
        message =
            message +
            IcalMessage{QStringLiteral("その月の日にあたらない欄の予定 %1 件は含めていません。")
                            .arg(events.textsOutsideMonth),
                        QStringLiteral("%1 texts in cells outside their month left out")
                            .arg(events.textsOutsideMonth)};
    }
    return message;
}

IcalMessage ExportedMessage(int events) {
    return {QStringLiteral("%1 件の予定を書き出しました。").arg(events),
            QStringLiteral("exported %1 events").arg(events)};
}

// Each failure returns from the switch with its own text, so the code after it deals only with a
// publish that reported none.
IcalMessage PublishMessage(const FolderPublishReport& report) {
    switch (report.failure) {
        case FolderPublishFailure::NoCalendarId:
            return {
                QStringLiteral("calendar-id ファイルを作れないか、壊れているため公開できません。"),
                QStringLiteral("the calendar-id file cannot be made or is damaged")};
        case FolderPublishFailure::Busy:
            return {QStringLiteral("このフォルダーはいま別の公開の途中です。"),
                    QStringLiteral("another publish of this folder is running")};
        case FolderPublishFailure::ListNotSaved:
            return {QStringLiteral("公開した予定の一覧を保存できませんでした。次の公開では確かめな"
                                   "がら送り直します。"),
                    QStringLiteral("the list of published days could not be saved; the next "
                                   "publish checks and sends again")};
        case FolderPublishFailure::Server:
            // Days refused because of a conflict before the server failed are still named.
            return ServerMessage(report.outcome) + ConflictMessage(report.outcome.conflicts);
        case FolderPublishFailure::None:
            break;
    }
    const PublishOutcome& outcome = report.outcome;
    if (!outcome.conflicts.empty()) {
        return IcalMessage{QStringLiteral("公開しました：%1 件を送り、%2 件を削除しました。")
                               .arg(outcome.puts)
                               .arg(outcome.deletes),
                           QStringLiteral("published: %1 sent, %2 deleted")
                               .arg(outcome.puts)
                               .arg(outcome.deletes)} +
               ConflictMessage(outcome.conflicts) + LeftOutMessage(report.events);
    }
    if (outcome.cancelled) {
        return {QStringLiteral("公開を中止しました（%1 件を送り、%2 件を削除済み）。")
                    .arg(outcome.puts)
                    .arg(outcome.deletes),
                QStringLiteral("publish cancelled after %1 sent and %2 deleted")
                    .arg(outcome.puts)
                    .arg(outcome.deletes)};
    }
    // Conflicts and a cancel have returned above, so two zero counts here mean there was nothing
    // to send. What was left out is told all the same, since it may be why an expected text did
    // not go.
    if (outcome.puts + outcome.deletes == 0) {
        return IcalMessage{QStringLiteral("変更はありません。何も送っていません。"),
                           QStringLiteral("nothing changed, nothing sent")} +
               LeftOutMessage(report.events);
    }
    return IcalMessage{QStringLiteral("公開しました：%1 件を送り、%2 件を削除しました。")
                           .arg(outcome.puts)
                           .arg(outcome.deletes),
                       QStringLiteral("published: %1 sent, %2 deleted")
                           .arg(outcome.puts)
                           .arg(outcome.deletes)} +
           LeftOutMessage(report.events);
}

// Gives an empty message for None, so callers test the problem first and show the text only for a
// real one.
IcalMessage UrlProblemMessage(CollectionUrlProblem problem) {
    switch (problem) {
        case CollectionUrlProblem::NotHttp:
        case CollectionUrlProblem::NoHost:
            return {QStringLiteral("カレンダーの URL を https://… の形で指定してください。"),
                    QStringLiteral("give the calendar's URL as https://...")};
        case CollectionUrlProblem::PlainHttpToAnotherHost:
            return {
                QStringLiteral(
                    "パスワードを守るため、http "
                    "はこのコンピューター（localhost）にだけ使えます。https を使ってください。"),
                QStringLiteral("plain http is only for localhost; use https")};
        case CollectionUrlProblem::PasswordInUrl:
            return {QStringLiteral(
                        "URL にパスワードを書かないでください。パスワードは公開のときに尋ねます。"),
                    QStringLiteral("do not put the password in the URL; it is asked for")};
        case CollectionUrlProblem::QueryOrFragment:
            return {QStringLiteral("カレンダーの URL に ? や # は使えません。"),
                    QStringLiteral("the calendar's URL may not have a query or fragment")};
        case CollectionUrlProblem::None:
            break;
    }
    return {};
}
