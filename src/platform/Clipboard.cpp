#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool SetClipboardBitmap(const CBitmap& bitmap) {
    if (bitmap.IsNull() || qGuiApp == nullptr) {
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // A new set of data replaces the whole former content, every format of it.
    clipboard->setImage(bitmap.Image(), QClipboard::Clipboard);
    return true;
}
