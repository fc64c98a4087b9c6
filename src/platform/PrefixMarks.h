// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The text as a control shows it: "&&" stands for "&", a single "&" marks the next character and
// is not shown. Screen readers read the names so too.
QString WithoutPrefixMarks(const QString& text);
