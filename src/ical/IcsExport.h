// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "ical/IcalMessages.h"

// The export of a data folder's schedules as one iCalendar file, written as it is made through
// the program's file saver (a failed write leaves a former file as it was), or to standard
// output for "-".
struct IcsExportReport {
    bool written = false;
    IcalMessage message;
};

IcsExportReport ExportFolderCalendar(const QByteArray& folder, const QByteArray& target);
