// SPDX-License-Identifier: MIT
#include "ical/caldav/CalDavClient.h"

#include <algorithm>

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "ical/caldav/BasicAuthorization.h"

namespace {

// Sends one request at a time and waits in a local event loop until an answer, a limit or an abort
// ends it. Send repeats SendOnce while the server answers 401 and m_logins has another login, and
// keeps the header that worked for later requests. An abort is final for the client: m_aborted is
// not reset, so later requests end as cancelled without reaching the network.
constexpr int kUnauthorized = 401;
constexpr int kMiB = 1024 * 1024;
// One day's resource or a short answer is a few KiB; a listing of the whole collection holds
// about 250 bytes per day, so a century of days fits well within its limit.
constexpr qint64 kAnswerLimit = 4 * kMiB;
constexpr qint64 kListingLimit = 64 * kMiB;
// A server may take minutes to list a collection of many thousand events the first time (it
// reads each one); every other request has the time limit itself.
constexpr int kListingTimeFactor = 5;

// The header name is compared exactly, so callers must spell it "Depth"; a PROPFIND without it
// gets the smaller limits.
bool IsListing(const QByteArray& method, const CalDavHeaders& headers) {
    if (method == "REPORT") {
        return true;
    }
    return method == "PROPFIND" &&
           std::any_of(headers.begin(), headers.end(), [](const auto& header) {
               return header.first == "Depth" && header.second != "0";
           });
}

}  // namespace

// The address loses its user name and password here, so that only the header built in Send carries
// a login. m_logins gets the options whole, as it needs the user name.
CalDavClient::CalDavClient(const CalDavOptions& options)
    : m_collection(options.collection.adjusted(QUrl::RemoveUserInfo)),
      m_logins(options),
      m_timeLimitMs(options.requestTimeLimitMs) {}

CalDavResponse CalDavClient::Send(const QByteArray& method, const QByteArray& resource,
                                  const CalDavHeaders& headers, const QByteArray& body) {
    // Resolving follows the rules for relative links: a.ics against /cal/ gives /cal/a.ics, but
    // against /cal it gives /a.ics, so the collection's address needs its final slash.
    const QUrl url = resource.isEmpty()
                         ? m_collection
                         : m_collection.resolved(QUrl(QString::fromLatin1(resource)));
    for (;;) {
        QByteArray challenge;
        CalDavResponse response = SendOnce(method, url, headers, body, &challenge);
        if (response.status != kUnauthorized) {
            // Any HTTP answer but 401 shows that the login was taken, even a 404. Status 0 shows
            // nothing, as the server may not have seen the request. The flag keeps Accepted to one
            // call per login.
            if (!m_authorization.isEmpty() && !m_authorizationAccepted && response.status != 0) {
                m_authorizationAccepted = true;
                m_logins.Accepted();
            }
            return response;
        }
        // Read before the header is cleared: it tells a refused login from a first challenge that
        // no login had been sent for.
        const bool refused = !m_authorization.isEmpty();
        m_authorization.clear();
        m_authorizationAccepted = false;
        if (!OffersBasic(challenge)) {
            response.error =
                QStringLiteral("%1 asks for a login other than Basic").arg(m_collection.host());
            return response;
        }
        const std::optional<Login> login = m_logins.Next();
        if (!login) {
            response.error =
                refused ? QStringLiteral("login refused") : QStringLiteral("no login given");
            return response;
        }
        m_authorization = BasicAuthorization(login->user, login->password);
    }
}

// Meant to be called while Send waits, from a slot run by its event loop; the aborted reply then
// finishes and ends that loop.
void CalDavClient::Abort() {
    m_aborted = true;
    if (m_current != nullptr) {
        m_current->abort();
    }
}

CalDavResponse CalDavClient::SendOnce(const QByteArray& method, const QUrl& url,
                                      const CalDavHeaders& headers, const QByteArray& body,
                                      QByteArray* challenge) {
    if (m_aborted) {
        return {0, {}, {}, QStringLiteral("cancelled")};
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Okurimo"));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    if (!m_authorization.isEmpty()) {
        request.setRawHeader("Authorization", m_authorization);
    }
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    m_current = reply;
    const bool listing = IsListing(method, headers);
    const qint64 limit = listing ? kListingLimit : kAnswerLimit;
    const int timeLimitMs = listing ? m_timeLimitMs * kListingTimeFactor : m_timeLimitMs;
    QString stopped;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The loop is the context of these connections, so they end with this call and cannot reach
    // its local variables later.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        stopped = QStringLiteral("%1 gave no whole answer within %2 s")
                      .arg(url.host())
                      .arg(timeLimitMs / 1000.0);
        reply->abort();
    });
    const auto tooLarge = [&](qint64 bytes) {
        // The reason is set before the abort, which can itself signal again; the check then keeps
        // the first reason.
        if (stopped.isEmpty() && bytes > limit) {
            stopped =
                QStringLiteral("the answer of %1 exceeds %2 MiB").arg(url.host()).arg(limit / kMiB);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        // A missing length reads as 0 and passes; the bytes that arrive are then checked below,
        // where an unknown total is -1 and the maximum falls back to those received.
        tooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) { tooLarge(std::max(received, total)); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The limit covers the whole request, not a pause in it: 30000 ms become 150000 ms for a
    // listing.
    deadline.start(timeLimitMs);
    // A reply that has already finished does not signal it again, so waiting for it would not end.
    if (!reply->isFinished()) {
        loop.exec();
    }

    CalDavResponse response;
    // A stopped answer may be cut short, so nothing of it is taken and the status stays 0, which
    // callers see as a failure.
    if (stopped.isEmpty()) {
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.etag = reply->rawHeader("ETag");
        response.body = reply->readAll();
        *challenge = reply->rawHeader("WWW-Authenticate");
    }
    m_current = nullptr;
    // A cancel wins over a time limit and even over an answer that arrived whole.
    if (m_aborted) {
        stopped = QStringLiteral("cancelled");
        response = {};
    }
    if (response.status == 0) {
        response.error = stopped.isEmpty()
                             ? QStringLiteral("%1: %2").arg(url.host(), reply->errorString())
                             : stopped;
    }
    reply->deleteLater();
    return response;
}
