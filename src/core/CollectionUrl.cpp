// SPDX-License-Identifier: MIT
#include "core/CollectionUrl.h"

namespace {

// Judges the host by its spelling alone, without a name lookup, so another name that resolves to
// this machine is not taken as loopback.
bool IsLoopbackHost(const QString& host) {
    const QString name = host.toLower();
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")) ||
        name == QLatin1String("::1")) {
        return true;
    }
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts[0] != QLatin1String("127")) {
        return false;
    }
    // Four parts starting with 127 are not enough: "127.0.0.example" fails here because its last
    // part is no number.
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

CheckedCollectionUrl CheckCollectionUrl(const QString& text) {
    CheckedCollectionUrl checked;
    // Strict mode makes a malformed address invalid instead of repairing it; only surrounding
    // white space is forgiven.
    QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The first problem found is the one reported, and `url` in the result then stays empty.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        checked.problem = CollectionUrlProblem::NotHttp;
    } else if (url.host().isEmpty()) {
        checked.problem = CollectionUrlProblem::NoHost;
    } else if (!url.password().isEmpty()) {
        checked.problem = CollectionUrlProblem::PasswordInUrl;
    } else if (url.hasQuery() || url.hasFragment()) {
        checked.problem = CollectionUrlProblem::QueryOrFragment;
    } else if (scheme == QLatin1String("http") && !IsLoopbackHost(url.host())) {
        checked.problem = CollectionUrlProblem::PlainHttpToAnotherHost;
    }
    if (checked.problem != CollectionUrlProblem::None) {
        return checked;
    }
    // A path "/cal" becomes "/cal/", and an empty path becomes "/". Without the slash, resolving a
    // resource name would replace "cal".
    if (!url.path().endsWith(QLatin1Char('/'))) {
        url.setPath(url.path() + QLatin1Char('/'));
    }
    checked.url = url;
    return checked;
}

QByteArray CollectionKey(const QUrl& url) {
    // The same collection addressed with different user names gives the same key.
    return url.adjusted(QUrl::RemoveUserInfo).toEncoded();
}
