// SPDX-License-Identifier: MIT
#include "app/FeatureLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

namespace {

QByteArray& FeatureFolder() {
    static QByteArray folder;
    return folder;
}

}  // namespace

QFunctionPointer ResolveFeatureSymbol(const char* library, const char* symbol, QString* error) {
    // Only the program's own folder is searched, never the library path, so that nothing of the
    // same name elsewhere can stand in for a feature.
    const QString folder = FeatureFolder().isEmpty() ? QCoreApplication::applicationDirPath()
                                                     : QFile::decodeName(FeatureFolder());
    QLibrary feature(folder + QLatin1Char('/') + QLatin1String(library));
    const QFunctionPointer function = feature.resolve(symbol);
    if (function == nullptr && error != nullptr) {
        *error = feature.errorString();
    }
    return function;
}

void SetFeatureLibraryFolder(const QByteArray& folder) {
    FeatureFolder() = folder;
}
