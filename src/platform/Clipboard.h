// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Bitmap.h"

// Opens the clipboard, empties it, hands it the bitmap and closes it again: afterwards the
// clipboard holds that one picture, offered to other programs as PNG and as the desktop's
// bitmap formats, and nothing it held before. Returns false, changing nothing, when there is no
// clipboard to write to or the bitmap is empty.
bool SetClipboardBitmap(const CBitmap& bitmap);
