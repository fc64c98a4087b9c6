// SPDX-License-Identifier: MIT
#pragma once

#include <QNetworkAccessManager>
#include <QUrl>

#include "core/CalDavTransport.h"
#include "ical/caldav/LoginSource.h"

class QNetworkReply;

// The calendar collection over HTTP with Basic authentication, whose header is built here so
// that a user name or password goes as UTF-8 (Qt's own authenticator sends Latin-1). Redirects
// are not followed: the login goes only to the address the user gave. Every answer has a size
// limit and every request a time limit, so that no server can hold the program or fill memory.
class CalDavClient : public CalDavTransport {
  public:
    explicit CalDavClient(const CalDavOptions& options);

    CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                        const CalDavHeaders& headers, const QByteArray& body) override;
    void Abort() override;

  private:
    CalDavResponse SendOnce(const QByteArray& method, const QUrl& url, const CalDavHeaders& headers,
                            const QByteArray& body, QByteArray* challenge);

    QNetworkAccessManager m_network;
    QUrl m_collection;
    LoginSource m_logins;
    int m_timeLimitMs;
    QByteArray m_authorization;
    bool m_authorizationAccepted = false;
    bool m_aborted = false;
    QNetworkReply* m_current = nullptr;
};
