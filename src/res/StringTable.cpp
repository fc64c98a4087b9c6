// SPDX-License-Identifier: MIT
#include "res/StringTable.h"

#include "core/Text.h"

// Gives string 101 as bytes converted by mb, and an empty array for any other ID.
QByteArray LoadString(int id) {
    if (id == IDS_ABOUTBOX) {
        return mb(u8"Sorelka のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    }
    return {};
}
