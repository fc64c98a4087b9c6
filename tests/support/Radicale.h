// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A real CalDAV server for the publishing tests: Debian's Radicale on a free loopback port,
// keeping its collections, its users and its log in the given folder, with one user "alice"
// (password "secret") who owns the calendar collection /alice/okurimo/. Stopped when it goes.
class Radicale {
  public:
    explicit Radicale(const QString& folder);
    ~Radicale();
    Radicale(const Radicale&) = delete;
    Radicale& operator=(const Radicale&) = delete;

    // Empty when the server runs and answers; otherwise why not. `port` 0 picks a free one.
    QString Start(quint16 port = 0);
    void Stop();
    quint16 Port() const { return m_port; }

    // Another calendar collection of alice's, /alice/NAME/.
    void AddCollection(const QString& name);
    // http://alice@127.0.0.1:PORT/alice/okurimo/, or /alice/NAME/.
    QString CollectionUrl(const QString& name = QStringLiteral("okurimo")) const;
    // The resources of the collection as the server stores them, sorted, and one's content.
    QStringList Resources() const;
    QByteArray Resource(const QString& name) const;
    // How many requests of the method (all: empty) the server logged so far.
    int Requests(const QByteArray& method = {}) const;

  private:
    QString StartOn(quint16 port);

    QString m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};
