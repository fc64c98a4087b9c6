#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include "app/CalendarApp.h"
#include "appearance/ColorSettings.h"
#include "core/LeftAloneFiles.h"
#include "month/ChangeTracking.h"
#include "schedule/PhraseFile.h"

TestEnvironment::TestEnvironment(LocalDate today) : m_previous(QDir::currentPath()) {
    // The application object lives in the library; naming it here links it into every test,
    // in every build type.
    if (AfxGetApp() != &theApp) {
        qFatal("the application object is not the program's");
    }
    QDir::setCurrent(m_dir.path());
    SetFixedLocalDate(today);
    ResetProgramState();
}

TestEnvironment::~TestEnvironment() {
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
    ResetChangeTracking();
    ResetColorSettingsState();
    ResetPhraseState();
    ResetLeftAloneFiles();
}
