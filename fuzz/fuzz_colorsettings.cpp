// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/ColorSettings.h"

namespace {

bool SameColor(RgbColor a, RgbColor b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool InPalette(const std::array<RgbColor, kColorCodes>& palette, RgbColor color) {
    return std::any_of(palette.begin(), palette.end(),
                       [color](RgbColor entry) { return SameColor(entry, color); });
}

}  // namespace

// The settings are read from "setini" in the current folder, as the program reads them: the
// input is that file. Any file gives a colour of each palette.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static const bool entered = folder.isValid() && QDir::setCurrent(folder.path());
    if (!entered) {
        std::abort();
    }
    QFile file("setini");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        std::abort();
    }
    file.close();
    ResetColorSettingsState();
    LoadColorSettings();
    if (!InPalette(kBackgroundPalette, g_backgroundColor) ||
        !InPalette(kTodayPalette, g_todayColor)) {
        std::abort();
    }
    return 0;
}
