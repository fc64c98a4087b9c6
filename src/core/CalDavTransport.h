// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One HTTP exchange with a calendar collection, as the publish needs it. The network side lives
// in a library of its own, loaded when the user first publishes; the publish logic only sees
// this interface, and the tests hand it a scripted server.

struct CalDavResponse {
    // The HTTP status; 0 when no answer came (the message then says why).
    int status = 0;
    QByteArray etag;
    QByteArray body;
    // What went wrong in the transport (no connection, TLS, refused credentials), for the user.
    QString error;
};

using CalDavHeaders = QList<QPair<QByteArray, QByteArray>>;

class CalDavTransport {
  public:
    virtual ~CalDavTransport() = default;
    // Sends `method` to the resource of the collection named `resource` (empty: the collection
    // itself) and waits for the answer.
    virtual CalDavResponse Send(const QByteArray& method, const QByteArray& resource,
                                const CalDavHeaders& headers, const QByteArray& body) = 0;
    // Stops the request under way (its Send then returns no answer) and every later one: the
    // user cancelled. A transport whose requests cannot be stopped finishes the one under way.
    virtual void Abort() {}
};
