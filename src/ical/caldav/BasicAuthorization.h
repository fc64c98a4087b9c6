// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The Authorization header of HTTP Basic authentication with the user name and password as
// UTF-8, the charset a server names in its challenge (RFC 7617) and the one servers decode.
QByteArray BasicAuthorization(const QString& user, const QString& password);

// Whether a WWW-Authenticate header (several challenges may be joined with commas, or the
// header repeated and joined by Qt) offers the Basic scheme.
bool OffersBasic(const QByteArray& challenges);
