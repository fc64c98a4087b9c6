// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The features that need Qt modules of their own (printing needs Qt Print Support, publishing
// needs Qt Network and the secret store) are shared libraries kept beside the executable and
// opened the first time the user asks for them, so that none of those modules is loaded before
// the first window.

// The function `symbol` of the feature library `library` (a base name such as "okurimo_print",
// the file lib<library>.so of the feature folder), loading the library on the first call; null when
// it cannot be loaded or lacks the symbol, with "FILE: reason" in *error (the loader's own reason
// when the file is there but cannot be loaded). A library once loaded stays loaded.
QFunctionPointer ResolveFeatureSymbol(const char* library, const char* symbol, QString* error);

// The folder searched for feature libraries: empty means the executable's own folder. Tests run
// from another folder than the program's and point here.
void SetFeatureLibraryFolder(const QByteArray& folder);
