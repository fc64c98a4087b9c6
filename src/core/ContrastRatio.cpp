// SPDX-License-Identifier: MIT
#include "core/ContrastRatio.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Scores colours by luminance and picks the focus mark from the scores. Each channel, 0 to 255, is
// made linear and weighted into a luminance from 0 to 1, and ContrastRatio compares two of those
// in either order.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const RgbColor& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

constexpr std::array<RgbColor, 2> kMarkColors{{{0, 0, 0}, {0, 90, 200}}};

}  // namespace

double ContrastRatio(const RgbColor& a, const RgbColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RgbColor FocusMarkColor(const RgbColor& background, const RgbColor& number) {
    // A mark counts by its weaker contrast: on white with a black number, black scores min(21, 1)
    // = 1, so the blue wins.
    const auto least = [&](const RgbColor& mark) {
        return std::min(ContrastRatio(mark, background), ContrastRatio(mark, number));
    };
    // On a tie max_element keeps the first, black.
    return *std::max_element(
        kMarkColors.begin(), kMarkColors.end(),
        [&](const RgbColor& a, const RgbColor& b) { return least(a) < least(b); });
}
