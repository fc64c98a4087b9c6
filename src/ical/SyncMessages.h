// SPDX-License-Identifier: MIT
#pragma once

#include "core/FolderSync.h"
#include "ical/IcalMessages.h"

// What a sync did, what it left to the user, and why it stopped.
IcalMessage SyncMessage(const FolderSyncReport& report);
