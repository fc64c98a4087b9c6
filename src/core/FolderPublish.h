// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QUrl>

#include "core/CalendarExport.h"
#include "core/PublishRun.h"

// A publish of the data folder: its days as resources, planned against the list kept beside
// the data, sent, and the list saved with what the server confirmed, also when the run stopped.
// The month files are only read.

enum class FolderPublishFailure { None, NoCalendarId, ListNotSaved, Busy, Server };

struct FolderPublishReport {
    FolderPublishFailure failure = FolderPublishFailure::None;
    FolderEvents events;  // without the texts: what was left out, for the message
    PublishOutcome outcome;
};

// `stamp` is the DTSTAMP of the resources sent.
FolderPublishReport PublishFolder(const QByteArray& folder, const QUrl& collection,
                                  CalDavTransport& transport, const QDateTime& stamp,
                                  const PublishProgress& progress = {});
