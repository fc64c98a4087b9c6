// SPDX-License-Identifier: MIT
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include "core/ColorSettings.h"
#include "core/LeftAloneFiles.h"
#include "core/PhraseFile.h"

// The current folder, the fixed date and the program-wide state belong to the whole process, so
// two environments must not overlap. The former folder is read in the initialiser list, before the
// body leaves it.
TestEnvironment::TestEnvironment(LocalDate today) : m_previous(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
    SetFixedLocalDate(today);
    ResetProgramState();
}

TestEnvironment::~TestEnvironment() {
    // Members are destroyed after this body, so the process has left the temporary folder by the
    // time QTemporaryDir removes it.
    QDir::setCurrent(m_previous);
    SetFixedLocalDate(std::nullopt);
    ResetProgramState();
}

void TestEnvironment::WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(m_dir.filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

QByteArray TestEnvironment::ReadFile(const QString& name) const {
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestEnvironment::Exists(const QString& name) const {
    return QFile::exists(m_dir.filePath(name));
}

QStringList TestEnvironment::Files() const {
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

void ResetProgramState() {
    ResetColorSettingsState();
    ResetPhraseState();
    ResetLeftAloneFiles();
}
