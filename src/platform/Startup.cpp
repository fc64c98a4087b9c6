// SPDX-License-Identifier: MIT
#include "platform/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/Gdi.h"

void PrepareApplication(QApplication& application) {
    InstallFontSubstitutions();
    // The whole interface is Japanese, whatever the locale.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}
