// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "core/CollectionUrl.h"
#include "core/FolderPublish.h"

// The texts that the export and the publish tell the user, in the window (Japanese) and on the
// command line (Japanese with the English beside it, for scripts).

struct IcalMessage {
    QString japanese;
    QString english;
    // "日本語 (English)" on one line, for standard error.
    QString Line() const;
};

// What was left out of the folder's events and why; empty when nothing was.
IcalMessage LeftOutMessage(const FolderEvents& events);

IcalMessage ExportedMessage(int events);
IcalMessage PublishMessage(const FolderPublishReport& report);
IcalMessage UrlProblemMessage(CollectionUrlProblem problem);

// Joins two messages' texts, the window's with a line break, the command line's with a blank.
IcalMessage operator+(const IcalMessage& first, const IcalMessage& second);
