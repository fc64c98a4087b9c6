// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// What assistive technologies (AT-SPI, and through it screen readers) learn of the window
// layer's controls beyond what Qt tells of a plain widget: radio buttons are radio buttons
// (their group is the layer's, not Qt's, which Qt would report as check boxes); spin arrows
// have a value and increase and decrease actions; a static control that reports clicks can be
// pressed; the month grid is a table of its cells (MonthGridAccessible).
//
// Installed once, before the first dialog is built; costs nothing until an assistive
// technology asks.
void InstallControlAccessibility();
