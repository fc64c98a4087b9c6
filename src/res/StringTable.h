// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// The string table: string 101 is the window menu's item for the About dialog.
inline constexpr int IDS_ABOUTBOX = 101;

// The string of the given ID as CP932 bytes; empty for an ID the table does not hold.
QByteArray LoadString(int id);
