// SPDX-License-Identifier: MIT
#include "ical/caldav/LoginSource.h"

#include "ical/PasswordLine.h"

#include <cstdio>

#include <termios.h>
#include <unistd.h>

#include "ical/caldav/PasswordDialog.h"
#include "ical/caldav/SecretStore.h"

namespace {

// A person may mistype; a script's one line is tried once.
constexpr int kMaxAsks = 3;

}  // namespace

// Hands out logins one at a time until the tries are used up: the stored password first, then
// those asked for. Next keeps an asked login in m_typed, and Accepted saves it once the server has
// taken it. m_user starts as the URL's user name and takes over a name the user enters, so the
// next try starts from it.
LoginSource::LoginSource(const CalDavOptions& options)
    : m_options(options), m_user(options.collection.userName()) {}

std::optional<Login> LoginSource::Next() {
    if (!m_storeTried && m_options.passwords != CalDavPasswordSource::StandardInput &&
        !m_user.isEmpty()) {
        // Set before the read, so that a stored password the server refused is not offered again.
        m_storeTried = true;
        if (const std::optional<QString> stored = ReadStoredPassword(StoreKey(m_user))) {
            return Login{m_user, *stored};
        }
    }
    const int limit = m_options.passwords == CalDavPasswordSource::StandardInput ? 1 : kMaxAsks;
    if (m_asked >= limit) {
        return std::nullopt;
    }
    // An ask that was cancelled counts as well. Each ask replaces m_typed, so a refused password
    // is not the one Accepted stores.
    ++m_asked;
    m_typed = Ask();
    return m_typed;
}

void LoginSource::Accepted() {
    if (m_typed && m_options.passwords != CalDavPasswordSource::StandardInput) {
        StorePassword(StoreKey(m_typed->user), m_typed->password);
    }
    m_typed.reset();
}

std::optional<Login> LoginSource::Ask() {
    switch (m_options.passwords) {
        case CalDavPasswordSource::StandardInput:
            if (m_user.isEmpty() || m_options.givenPassword.isEmpty()) {
                return std::nullopt;
            }
            return Login{m_user, m_options.givenPassword};
        case CalDavPasswordSource::Terminal:
            return AskOnTerminal();
        case CalDavPasswordSource::Desktop: {
            PasswordDialog dialog(m_options.collection.host(), m_user, m_options.parent);
            if (dialog.exec() != QDialog::Accepted || dialog.User().isEmpty()) {
                return std::nullopt;
            }
            m_user = dialog.User();
            return Login{dialog.User(), dialog.Password()};
        }
    }
    return std::nullopt;
}

std::optional<Login> LoginSource::AskOnTerminal() {
    const QByteArray host = m_options.collection.host().toUtf8();
    if (m_user.isEmpty()) {
        std::fprintf(stderr, "ユーザー名 (user) %s: ", host.constData());
        m_user = ReadPasswordLine(stdin);
        if (m_user.isEmpty()) {
            return std::nullopt;
        }
    }
    // The prompts go to standard error, which keeps standard output for a command's results.
    std::fprintf(stderr, "パスワード (password) %s@%s: ", m_user.toUtf8().constData(),
                 host.constData());
    termios former{};
    // This fails when standard input is no terminal; there is no echo to turn off then, and the
    // line is read as it is.
    const bool terminal = ::tcgetattr(STDIN_FILENO, &former) == 0;
    if (terminal) {
        termios blind = former;
        blind.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &blind);
    }
    const QString password = ReadPasswordLine(stdin);
    // The former mode comes back before any return, or the user's shell would be left without
    // echo.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &former);
    }
    // The user's Enter was not echoed, so the line is ended here.
    std::fputc('\n', stderr);
    if (password.isEmpty()) {
        return std::nullopt;
    }
    return Login{m_user, password};
}

// The port is always written out, so an https address with and without :443 shares one key, such
// as ann@host:443.
QString LoginSource::StoreKey(const QString& user) const {
    const QUrl& url = m_options.collection;
    return QStringLiteral("%1@%2:%3")
        .arg(user, url.host())
        .arg(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}
