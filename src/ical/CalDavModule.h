// SPDX-License-Identifier: MIT
#pragma once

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
};

// Returns a transport the caller owns and deletes.
using OpenCalDavFunction = CalDavTransport* (*)(const CalDavOptions& options);
