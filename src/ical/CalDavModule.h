// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>

#include "core/CalDavTransport.h"

class QWidget;

// The entry of the publishing library (Qt Network and the secret store), which the program
// opens through ResolveFeatureSymbol the first time the user publishes.

inline constexpr char kCalDavLibrary[] = "okurimo_caldav";
inline constexpr char kOpenCalDavSymbol[] = "OkurimoOpenCalDav";

// Where the password comes from when the server asks for one. The desktop and the terminal
// look in the secret store first and keep a password the server took there; where no secret
// store runs, the password is asked each time. A script gives it as the first line of standard
// input, and nothing is stored.
enum class CalDavPasswordSource { Desktop, Terminal, StandardInput };

struct CalDavOptions {
    QUrl collection;  // checked by CheckCollectionUrl; its user name, if any, is the login
    CalDavPasswordSource passwords = CalDavPasswordSource::StandardInput;
    QWidget* parent = nullptr;  // of the desktop's password dialog
    // The line a script gave on standard input, read before anything is sent.
    QString givenPassword;
    // The longest a request may take, its answer included, before it is given up; a listing of
    // the whole collection may take five times as long.
    int requestTimeLimitMs = 60000;
};

// Returns a transport the caller owns and deletes.
using OpenCalDavFunction = CalDavTransport* (*)(const CalDavOptions& options);
