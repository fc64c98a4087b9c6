// SPDX-License-Identifier: MIT
#pragma once

#include <QTemporaryDir>
#include <optional>

#include "core/Today.h"

// A fresh temporary folder as the current folder, a fixed today, and the program-wide state of
// program start, for one test. Restores the former folder when it goes.
class TestEnvironment {
  public:
    explicit TestEnvironment(LocalDate today = LocalDate{2006, 5, 2});
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString Path() const { return m_dir.path(); }
    // Writes a file of the folder byte for byte, and reads one back (empty when missing).
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;
    bool Exists(const QString& name) const;
    // The names of the files in the folder, sorted.
    QStringList Files() const;

  private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Resets every program-wide flag, text and table to its state at program start.
void ResetProgramState();
