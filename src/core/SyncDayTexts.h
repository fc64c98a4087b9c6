// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "core/SyncPlan.h"
#include "core/SyncState.h"

// The two ends of a sync's texts: the month files' day texts on this side, and what a resource
// of the collection gives a day on the other.

// Every non-empty day text of the folder's month files ("YYYYMMDD" → CP932), a name that reads
// two ways taken as the month nearer today.
std::map<QByteArray, QByteArray> ReadDayTexts(const QByteArray& folder);

// Writes the days into their month files, each month once and whole through the normal save,
// and calls `written` with a month's days once it is on disk (false stops there). A month
// whose file is unreadable, too large, or read as another month is left as it is. False when a
// save failed, its name in *failed.
bool WriteDayTexts(const QByteArray& folder, const std::vector<DayText>& days,
                   const std::function<bool(const std::vector<const DayText*>& month)>& written,
                   std::vector<QByteArray>* monthsWritten, QByteArray* failed);

// A text of another client as a paste goes in: line breaks become blanks, look-alikes their
// CP932 forms, and what CP932 cannot hold is left out, its characters added to *leftOut.
QByteArray CleanedDayText(const QString& text, int* leftOut);

// What the resource gives its day. Ours ("<prefix>YYYYMMDD.ics") gives its date its summary;
// another client's event gives its first day "10:00 歯医者" (a timed one, in local time) or
// "旅行〜5/6" (one of several days). The tag is left to the caller.
SyncedResource ReadSyncedResource(const QByteArray& name, const QByteArray& body,
                                  const QByteArray& prefix, int* leftOut);

// "YYYYMMDD" of a date of the years 0 … 9999.
QByteArray DayKey(int year, int month, int day);
