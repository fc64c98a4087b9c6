// SPDX-License-Identifier: MIT
#include "core/DataFileNames.h"

#include <algorithm>

#include "core/MonthFolder.h"

// Compares the name as given, so a caller strips the folder first; month names are tried last.
bool IsDataFileName(const QByteArray& name) {
    return std::any_of(kFixedDataFileNames.begin(), kFixedDataFileNames.end(),
                       [&name](const char* fixed) { return name == fixed; }) ||
           name.startsWith(kCollectionFilePrefix) || !ReadingsOfMonthFileName(name).empty();
}
