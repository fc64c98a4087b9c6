// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <array>

#include "core/CalendarId.h"
#include "core/ColorSettings.h"
#include "core/PhraseFile.h"
#include "core/PublishPlan.h"
#include "core/RecoveryFile.h"

// The address the window's publish item last used, a one-line file beside the data.
inline constexpr char kPublishSettingsFileName[] = "caldav-url";

// The lock that keeps a second Okurimo off the folder, and the socket a later start asks the
// running one through (app/DataFolderLock).
inline constexpr char kLockFileName[] = ".okurimo.lock";
inline constexpr char kSocketFileName[] = ".okurimo.socket";

// The lists and states kept per calendar collection, and their journals, begin with this.
inline constexpr char kCollectionFilePrefix[] = "caldav-";

// The files of the data folder with names of their own; the month files are named by their month.
inline constexpr std::array<const char*, 8> kFixedDataFileNames{
    kPhraseFileName,        kSettingsFileName,        kRecoveryFileName, kCalendarIdFileName,
    kPublishedListFileName, kPublishSettingsFileName, kLockFileName,     kSocketFileName};

// Whether the name is one of the data folder's own files: one of those, a file kept for a
// collection, or a name a month file can have (a month that has no file yet included). Every check
// of a name against the data (what the command line may write, which leftovers of a save go) asks
// here.
bool IsDataFileName(const QByteArray& name);
