// SPDX-License-Identifier: MIT
#include "support/Radicale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "support/FileContents.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// With port 0 each attempt asks for a new free port; a given port is tried again unchanged.
constexpr int kStartAttempts = 5;
// This limit holds for one attempt, so five slow ones take about 100 seconds before Start gives
// up.
constexpr int kReadyTimeoutMs = 20000;

// A port nobody listens on right now. Another process may take it before the server binds it;
// the server then stops at once and Start tries another.
quint16 FreeLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) {
        return 0;
    }
    // The port stays zero, which makes bind pick a free one; getsockname then tells which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(probe);
    // Still 0 if a socket call failed, which StartOn reports as "no free port".
    return port;
}

}  // namespace

// Prepares the folder but starts nothing. The collection comes first because its mkpath also
// creates the folder that the users file is written into.
Radicale::Radicale(const QString& folder) : m_folder(folder) {
    AddCollection(QStringLiteral("okurimo"));
    WriteFile(m_folder + QStringLiteral("/users"), "alice:secret\n");
}

// The path holds the user's name, alice, as the owner_only rights let a user reach only what lies
// under that name. The properties file marks the folder as a calendar.
void Radicale::AddCollection(const QString& name) {
    const QString collection =
        m_folder + QStringLiteral("/collections/collection-root/alice/") + name;
    QDir().mkpath(collection);
    WriteFile(collection + QStringLiteral("/.Radicale.props"), "{\"tag\": \"VCALENDAR\"}");
}

Radicale::~Radicale() {
    Stop();
}

// Returns an empty string once the server is ready, otherwise the reason the last attempt failed.
QString Radicale::Start(quint16 port) {
    QString why;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        why = StartOn(port != 0 ? port : FreeLoopbackPort());
        if (why.isEmpty()) {
            return why;
        }
        // The same port again needs a moment once the former server let it go.
        QThread::msleep(200);
    }
    return why;
}

// Makes one attempt: writes the configuration for this port, starts the process and watches its
// log. m_port changes only on success.
QString Radicale::StartOn(quint16 port) {
    if (port == 0) {
        return QStringLiteral("no free port");
    }
    const QString config = m_folder + QStringLiteral("/config");
    WriteFile(config, QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                                     "[auth]\ntype = htpasswd\nhtpasswd_filename = %2/users\n"
                                     "htpasswd_encryption = plain\n"
                                     "[storage]\nfilesystem_folder = %2/collections\n"
                                     "[rights]\ntype = owner_only\n"
                                     "[web]\ntype = none\n"
                                     "[logging]\nlevel = info\nmask_passwords = True\n")
                          .arg(port)
                          .arg(m_folder)
                          .toUtf8());
    const QString log = m_folder + QStringLiteral("/log");
    // Appending keeps the log of earlier runs, so Requests goes on counting across a restart.
    m_process.setStandardErrorFile(log, QIODevice::Append);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("/usr/bin/radicale"), {QStringLiteral("--config"), config});
    if (!m_process.waitForStarted()) {
        return QStringLiteral("radicale does not start: ") + m_process.errorString();
    }
    // Reading from this offset keeps a ready line of an earlier run from being taken for this
    // one's.
    const qint64 logStart = QFileInfo(log).size();
    const QDeadlineTimer deadline(kReadyTimeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning) {
            return QStringLiteral("radicale stopped: ") +
                   QString::fromUtf8(Contents(log).mid(logStart));
        }
        if (Contents(log).mid(logStart).contains("Radicale server ready")) {
            m_port = port;
            return {};
        }
        // Paces the loop and also lets QProcess notice an exit, which the state check above relies
        // on as no event loop runs here.
        m_process.waitForFinished(50);
    }
    // A server that is still running would keep the next attempt from starting m_process again.
    Stop();
    return QStringLiteral("radicale did not get ready");
}

// Does nothing when no server runs, so it can be called repeatedly. Waiting after the kill leaves
// m_process ready for another Start.
void Radicale::Stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

// Uses the port of the last successful Start, so call it after that. The URL names the user but
// leaves out the password.
QString Radicale::CollectionUrl(const QString& name) const {
    return QStringLiteral("http://alice@127.0.0.1:%1/alice/%2/").arg(m_port).arg(name);
}

// Looks only in the okurimo collection, not in ones added later, and sorts by name so that the
// order is stable.
QStringList Radicale::Resources() const {
    return QDir(m_folder + QStringLiteral("/collections/collection-root/alice/okurimo"))
        .entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
}

QByteArray Radicale::Resource(const QString& name) const {
    return Contents(m_folder + QStringLiteral("/collections/collection-root/alice/okurimo/") +
                    name);
}

int Radicale::Requests(const QByteArray& method) const {
    const QByteArray log = Contents(m_folder + QStringLiteral("/log"));
    // For "PUT" this counts "] PUT request for"; an empty method counts every "request for",
    // whatever the method.
    return static_cast<int>(
        log.count((method.isEmpty() ? QByteArray() : "] " + method + ' ') + "request for"));
}
