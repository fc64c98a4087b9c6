// SPDX-License-Identifier: MIT
#pragma once

#include "core/ColorSettings.h"

// The contrast of two colours as WCAG defines it: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, the lighter first; 1 for equal colours, 21 for black on white.
double ContrastRatio(const RgbColor& a, const RgbColor& b);

// The colour of the grid's focus mark on a day whose number is drawn in `number` on
// `background`: of black and a deep blue, the one whose lesser contrast against the two is the
// greater. Black stands out from every light background and every coloured day number; the blue
// stands out from a light background and from a black number as well, where black would not.
RgbColor FocusMarkColor(const RgbColor& background, const RgbColor& number);
