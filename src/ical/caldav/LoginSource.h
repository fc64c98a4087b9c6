// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "ical/CalDavModule.h"

struct Login {
    QString user;
    QString password;
};

// The logins to answer a server's challenges with, from where the options say: the secret
// store first (desktop and terminal), then asked (a dialog, the terminal without echo, or one
// line of standard input). A password is only ever held in memory here.
class LoginSource {
  public:
    explicit LoginSource(const CalDavOptions& options);

    // The next login to try; none when there is nothing more to try.
    std::optional<Login> Next();
    // The server took the last login: a password that was typed goes into the secret store.
    void Accepted();

  private:
    std::optional<Login> Ask();
    std::optional<Login> AskOnTerminal();
    QString StoreKey(const QString& user) const;

    CalDavOptions m_options;
    QString m_user;
    bool m_storeTried = false;
    int m_asked = 0;
    std::optional<Login> m_typed;
};
