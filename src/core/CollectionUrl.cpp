// SPDX-License-Identifier: MIT
#include "core/CollectionUrl.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

bool IsLoopbackAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(ipv4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
        return IN6_IS_ADDR_LOOPBACK(&ipv6->sin6_addr) != 0;
    }
    return false;
}

// Every address the name stands for is this machine's; false when it stands for none. With
// AI_NUMERICHOST a literal address is taken as written and no name is looked up.
bool ResolvesToLoopbackOnly(const QByteArray& host, bool literal) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = literal ? AI_NUMERICHOST : 0;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), nullptr, &hints, &found) != 0) {
        return false;
    }
    bool loopback = found != nullptr;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        loopback = loopback && IsLoopbackAddress(entry->ai_addr);
    }
    ::freeaddrinfo(found);
    return loopback;
}

// Plain http carries the password readable: only to a literal loopback address, or to the name
// "localhost" itself while it stands for nothing else. Other names (a "*.localhost" too) may be
// answered by any resolver, so they are refused.
bool IsLoopbackHost(const QString& host) {
    const QString name = host.toLower();
    if (name == QLatin1String("localhost")) {
        return ResolvesToLoopbackOnly("localhost", false);
    }
    static const QRegularExpression kIpv4(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    if (!kIpv4.match(name).hasMatch() && !name.contains(QLatin1Char(':'))) {
        return false;
    }
    return ResolvesToLoopbackOnly(name.toLatin1(), true);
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

QByteArray CollectionFileName(const char* stem, const QByteArray& key) {
    return QByteArray(stem) + '-' +
           QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
}
