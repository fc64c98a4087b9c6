// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Bitmap.h"

class CDialog;

// A device context of a whole window: its origin is the window's top-left corner, caption and
// frame included where the desktop shows them to the program.
class CWindowDC {
  public:
    explicit CWindowDC(const CDialog* window) : m_window(window) {}

    // A bitmap of the window rectangle, copied pixel for pixel. Where the desktop lets a program
    // read the screen (X11), these are the screen's pixels inside the window's frame, as the
    // user sees them; where it does not (Wayland, no screen at all), the window's own rendering
    // at its full size, without the frame the desktop draws around it. Empty for a window that
    // does not exist.
    CBitmap CopyBitmap() const;

  private:
    const CDialog* m_window;
};
