// SPDX-License-Identifier: MIT
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ClipboardPicture.h"
#include "platform/FreedMemory.h"

bool SetClipboardBitmap(const CBitmap& bitmap) {
    if (bitmap.IsNull() || qGuiApp == nullptr) {
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto* picture = new ClipboardPicture(bitmap.Image());
    if (!picture->IsValid()) {
        delete picture;
        return false;
    }
    // A new set of data replaces the whole former content, every format of it.
    clipboard->setMimeData(picture, QClipboard::Clipboard);
    // The picture is kept as PNG bytes only: the grabbed image, gone when the caller is done
    // with it, leaves no memory behind.
    ReleaseFreedMemorySoon();
    return true;
}
