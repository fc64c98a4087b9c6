// SPDX-License-Identifier: MIT
#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Queues one zero-delay call that empties Qt's pixmap cache and, with glibc, trims the heap; the
// static flag drops further requests until it runs.
void ReleaseFreedMemorySoon() {
    static bool pending = false;
    if (pending || QCoreApplication::instance() == nullptr) {
        return;
    }
    pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        QPixmapCache::clear();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
}
