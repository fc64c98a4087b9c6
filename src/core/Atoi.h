// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Reads a number as the C function atoi does: leading white space (blank, tab, line feed,
// vertical tab, form feed, carriage return) skipped, an optional sign, then decimal digits up
// to the first other byte; 0 when there are none. Unlike atoi it never overflows: a number
// beyond the int range gives INT_MAX or INT_MIN.
int AtoiBytes(const QByteArray& text);
