// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The address the window's publish item last used, kept beside the data in a one-line file. It
// holds no password (CheckCollectionUrl refuses addresses with one).

inline constexpr char kPublishSettingsFileName[] = "caldav-url";

QString LoadPublishUrl();
bool SavePublishUrl(const QString& url);
