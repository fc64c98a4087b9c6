// SPDX-License-Identifier: MIT
#include "core/LeftAloneFiles.h"

namespace {

// Keeps names in two lists, already handed out and still waiting. Taking moves the waiting names
// to the first list, so noting one of them again has no effect until a reset.
QByteArrayList g_filesLeftAloneTold;
QByteArrayList g_filesLeftAloneToTell;

}  // namespace

void NoteFileLeftAlone(const QByteArray& name) {
    if (!g_filesLeftAloneTold.contains(name) && !g_filesLeftAloneToTell.contains(name)) {
        g_filesLeftAloneToTell.append(name);
    }
}

QByteArrayList TakeFilesLeftAloneToTell() {
    g_filesLeftAloneTold += g_filesLeftAloneToTell;
    QByteArrayList names;
    names.swap(g_filesLeftAloneToTell);
    return names;
}

void ResetLeftAloneFiles() {
    g_filesLeftAloneTold.clear();
    g_filesLeftAloneToTell.clear();
}
