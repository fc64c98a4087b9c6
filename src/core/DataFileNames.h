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

// The files of the data folder with names of their own; the month files are named by their month.
inline constexpr std::array<const char*, 6> kFixedDataFileNames{
    kPhraseFileName,     kSettingsFileName,      kRecoveryFileName,
    kCalendarIdFileName, kPublishedListFileName, kPublishSettingsFileName};

// The lists and states kept per calendar collection, and their journals, begin with this.
inline constexpr char kCollectionFilePrefix[] = "caldav-";

// Whether the name is a data file's: one of those, or a name a month file can have.
bool IsDataFileName(const QByteArray& name);
