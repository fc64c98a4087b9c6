// SPDX-License-Identifier: MIT
#include "feature/FeatureLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

QByteArray& FeatureFolder() {
    static QByteArray folder;
    return folder;
}

// The library's file as the build names it.
QString FeatureLibraryPath(const char* library) {
    const QString folder = FeatureFolder().isEmpty() ? QCoreApplication::applicationDirPath()
                                                     : QFile::decodeName(FeatureFolder());
    return folder + QStringLiteral("/lib") + QLatin1String(library) + QStringLiteral(".so");
}

}  // namespace

QFunctionPointer ResolveFeatureSymbol(const char* library, const char* symbol, QString* error) {
    // Only the program's own folder is searched, never the library path, so that nothing of the
    // same name elsewhere can stand in for a feature.
    const QString path = FeatureLibraryPath(library);
    QLibrary feature(path);
    QString reason;
    if (!QFileInfo::exists(path)) {
        reason = QStringLiteral("no such file (the program was built or installed without it)");
    } else if (!feature.load()) {
        reason = feature.errorString();
    } else if (const QFunctionPointer function = feature.resolve(symbol)) {
        return function;
    } else {
        reason =
            QStringLiteral("it has no %1 (a module of another version)").arg(QLatin1String(symbol));
    }
    if (error != nullptr) {
        *error = path + QStringLiteral(": ") + reason;
    }
    return nullptr;
}

void SetFeatureLibraryFolder(const QByteArray& folder) {
    FeatureFolder() = folder;
}
