// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <functional>
#include <vector>

#include "core/GridCells.h"

// All month files of a data folder, for the features that look across months (search, export).
// A month file is named "FNo" followed by the year and the month in decimal with nothing between
// them, so one name can stand for two months: "FNo20011" is January 2001 and November 200. Only
// years 0 to 9999 are taken, the years a date of iCalendar and of QDate can hold; the window
// itself writes other years too, but no feature can show them as dates. Where a name reads two
// ways, the features take the month nearer today (NearestReading) and tell the other reading.

struct MonthReading {
    int year;   // 0 … 9999
    int month;  // 1 … 12
};

struct MonthFileEntry {
    QByteArray name;
    // One reading, or two for a name such as "FNo20011"; the longer year comes first.
    std::vector<MonthReading> readings;
};

// The reading a feature takes for the name: of two, the month nearer today, as the window
// reads the file when the user shows that month (a user of 2021 means 2021-01, not 202-11).
MonthReading NearestReading(const std::vector<MonthReading>& readings);

// The path of the name inside the folder, kept in bytes as the file system takes it. An empty
// folder or "." is the working folder, where the name alone is the path.
QByteArray PathInFolder(const QByteArray& folder, const QByteArray& name);

// The readings of a file name; empty when the name is no month file's.
std::vector<MonthReading> ReadingsOfMonthFileName(const QByteArray& name);

// The month files of the folder, sorted by name. Names that no month has are left out, and so
// are entries that are not regular files (or links to them).
std::vector<MonthFileEntry> ListMonthFiles(const QByteArray& folder);

// Calls `visit` with the name and the readings of each month file of the folder, in the folder's
// order, and stops when it returns false; returns whether it went through. ListMonthFiles without
// the list: the name, which ends in a NUL as a C string does, is valid during the call only.
bool ForEachMonthFileName(
    const QByteArray& folder,
    const std::function<bool(const QByteArray& name, const std::vector<MonthReading>& readings)>&
        visit);

// Calls `visit` for each month file of the folder with the month it is taken as
// (NearestReading), in month order, and stops when `visit` returns false; returns whether it went
// through. What it holds is a bit for every month of the years 0 … 9999, whatever the folder's
// size: no two names are taken as one month, since a month has one name, so the month files
// are found again by the names of the months marked.
bool ForEachMonthFileInMonthOrder(
    const QByteArray& folder,
    const std::function<bool(const MonthFileEntry& entry, const MonthReading& taken)>& visit);

enum class MonthTextsStatus { Read, Unreadable, TooLarge };

struct MonthFileTexts {
    MonthTextsStatus status = MonthTextsStatus::Unreadable;
    std::array<QByteArray, kGridCells> texts;
    // The file's last change, in UTC; invalid unless read.
    QDateTime modified;
};

// The 37 cell texts of one month file of the folder, read as the window reads them. A file
// above the data files' size limit is not read, as the window does not read it.
MonthFileTexts ReadMonthFileTexts(const QByteArray& folder, const QByteArray& name);
