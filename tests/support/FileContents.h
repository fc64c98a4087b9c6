// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file, or "<unreadable>" when it cannot be opened, so that a missing file never
// compares equal to an empty one.
QByteArray Contents(const QString& path);
// Writes the file byte for byte, failing the running test when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);
