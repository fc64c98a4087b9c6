// SPDX-License-Identifier: MIT
#include "ical/caldav/CalDavClient.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A request that sees no progress for this long is given up.
constexpr int kTransferTimeoutMs = 60000;
constexpr int kUnauthorized = 401;

}  // namespace

// The user name is taken off the address used for requests, while m_logins gets the options whole
// and so still has it.
CalDavClient::CalDavClient(const CalDavOptions& options)
    : m_collection(options.collection.adjusted(QUrl::RemoveUserInfo)), m_logins(options) {
    QObject::connect(&m_network, &QNetworkAccessManager::authenticationRequired,
                     [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                         OnAuthenticationRequired(reply, authenticator);
                     });
}

// Makes Qt's asynchronous request a blocking call: the local event loop runs until the reply has
// finished, and OnAuthenticationRequired is called from within that loop.
CalDavResponse CalDavClient::Send(const QByteArray& method, const QByteArray& resource,
                                  const CalDavHeaders& headers, const QByteArray& body) {
    // A relative name replaces whatever follows the last slash: "a.ics" on /cal/ gives /cal/a.ics,
    // but on /cal it would give /a.ics.
    const QUrl url = resource.isEmpty()
                         ? m_collection
                         : m_collection.resolved(QUrl(QString::fromLatin1(resource)));
    QNetworkRequest request(url);
    // A redirect is not followed; its 3xx status goes back to the caller like any other.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Okurimo"));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    m_loginRefused = false;
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();

    CalDavResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.etag = reply->rawHeader("ETag");
    response.body = reply->readAll();
    // Without an HTTP answer the status attribute is unset and toInt gives 0.
    if (response.status == 0) {
        response.error = reply->errorString();
    } else if (response.status == kUnauthorized) {
        response.error =
            m_loginRefused ? QStringLiteral("login refused") : QStringLiteral("no login given");
    } else if (m_loginGiven) {
        // Any status other than 0 and 401, even a 404, counts as the login being accepted.
        // Clearing the flag reports it once.
        m_logins.Accepted();
        m_loginGiven = false;
    }
    reply->deleteLater();
    return response;
}

// Qt asks again on the same reply when the server refused what it was given.
void CalDavClient::OnAuthenticationRequired(QNetworkReply*, QAuthenticator* authenticator) {
    // On the first call no login has been given, so this stays false; on a second call for the
    // same reply the flag is still set, which means the server turned that login down.
    m_loginRefused = m_loginGiven;
    const std::optional<Login> login = m_logins.Next();
    if (!login) {
        // With the authenticator left untouched Qt stops asking, and Send gets the 401.
        return;
    }
    authenticator->setUser(login->user);
    authenticator->setPassword(login->password);
    m_loginGiven = true;
}
