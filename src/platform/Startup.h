// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

// What the window layer needs before the first window: the substitutes for the Windows fonts
// and Qt's own Japanese texts for its standard dialogs and menus.
void PrepareApplication(QApplication& application);
