// SPDX-License-Identifier: MIT
#include "ical/caldav/BasicAuthorization.h"

#include <QRegularExpression>

// Builds the header value that answers a Basic challenge, and recognises such a challenge.
QByteArray BasicAuthorization(const QString& user, const QString& password) {
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

bool OffersBasic(const QByteArray& challenges) {
    // The scheme must stand as a word of its own, so "Digest ..., Basic realm=..." matches and
    // "xbasic" does not.
    static const QRegularExpression kBasic(QStringLiteral("(^|[\\s,])basic(\\s|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return kBasic.match(QString::fromLatin1(challenges)).hasMatch();
}
