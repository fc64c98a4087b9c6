// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Types the text into the widget as key presses carrying the characters, as a keyboard or an
// input method would deliver them (QTest's key clicks take ASCII only).
void TypeText(QWidget* widget, const QString& text);
