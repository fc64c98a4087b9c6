// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

// The desktop's secret store (Secret Service, through QtKeychain). Both calls wait for the
// store's answer; where no store runs they fail at once, and the caller asks for the password.

// The password kept under the key, if a store runs and holds one.
std::optional<QString> ReadStoredPassword(const QString& key);
// False when no store took it.
bool StorePassword(const QString& key, const QString& password);
