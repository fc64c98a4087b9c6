// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "core/DataFileNames.h"

// The address the window's publish item last used, kept beside the data in a one-line file. It
// holds no password (CheckCollectionUrl refuses addresses with one).

QString LoadPublishUrl();
bool SavePublishUrl(const QString& url);
