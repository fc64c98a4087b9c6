// SPDX-License-Identifier: MIT
#pragma once

#include <QNetworkAccessManager>
#include <QUrl>

#include "core/CalDavTransport.h"
#include "ical/caldav/LoginSource.h"

class QAuthenticator;
class QNetworkReply;

// The calendar collection over HTTP (Basic or Digest, as the server asks). Redirects are not
// followed: the login goes only to the address the user gave.
class CalDavClient : public CalDavTransport {
  public:
    explicit CalDavClient(const CalDavOptions& options);

    CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                        const CalDavHeaders& headers, const QByteArray& body) override;

  private:
    void OnAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);

    QNetworkAccessManager m_network;
    QUrl m_collection;
    LoginSource m_logins;
    bool m_loginGiven = false;
    bool m_loginRefused = false;
};
