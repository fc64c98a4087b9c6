// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/CalendarApp.h"
#include "core/Today.h"
#include "platform/Startup.h"
#include "platform/Ui.h"
#include "support/AtFirstPaint.h"

// What a feature alone needs (printing, the network, the secret store) is loaded on first use:
// at the first paint of the calendar window the process has none of it mapped. The test starts
// itself again in a helper mode that runs the program's own start-up and, at that first paint,
// prints its /proc/self/smaps; the program's executable itself needs none of it either.
class LoadedLibrariesTest : public QObject {
    Q_OBJECT
  private slots:
    void nothingOfTheFeaturesIsMappedAtTheFirstPaint_data();
    void nothingOfTheFeaturesIsMappedAtTheFirstPaint();
    void icuDataIsNotReadBeforeTheFirstPaint();
};

namespace {

const char kHelperOption[] = "--maps-at-first-paint";

// Prints the process's mappings to standard output.
void PrintMappings() {
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (maps.open(QIODevice::ReadOnly)) {
        const QByteArray lines = maps.readAll();
        std::fwrite(lines.constData(), 1, static_cast<size_t>(lines.size()), stdout);
        std::fflush(stdout);
    }
}

// As the program's main starts the window, on a fixed day.
int RunHelper(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    SetFixedLocalDate(LocalDate{2006, 5, 2});
    AtFirstPaint ui(CurrentUi(), PrintMappings);
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}

// The files mapped into the helper at the first paint, in a fresh data folder, each with the
// kilobytes of it that are resident (read from /proc/self/smaps).
QMap<QByteArray, qint64> ReadMappedFiles() {
    QTemporaryDir folder;
    QProcess helper;
    helper.setWorkingDirectory(folder.path());
    helper.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHelperOption)});
    if (!helper.waitForFinished(120000) || helper.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    QMap<QByteArray, qint64> files;
    QByteArray file;
    for (const QByteArray& line : helper.readAllStandardOutput().split('\n')) {
        const QByteArrayList fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            file = fields.size() >= 6 && fields[5].startsWith('/') ? fields[5] : QByteArray();
            if (!file.isEmpty()) {
                files[file] += 0;
            }
        } else if (fields.size() == 3 && fields[0] == "Rss:" && !file.isEmpty()) {
            files[file] += fields[1].toLongLong();
        }
    }
    return files;
}

// One start of the helper serves every check.
const QMap<QByteArray, qint64>& MappedFiles() {
    static const QMap<QByteArray, qint64> files = ReadMappedFiles();
    return files;
}

// The libraries the program's own executable loads at its start, as the dynamic loader lists
// them: the helper shares the program's library but not its main.
QByteArray ProgramLibraries() {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {qEnvironmentVariable("OKURIMO_PROGRAM")});
    if (!ldd.waitForFinished(60000) || ldd.exitCode() != 0) {
        return {};
    }
    return ldd.readAllStandardOutput();
}

}  // namespace

void LoadedLibrariesTest::nothingOfTheFeaturesIsMappedAtTheFirstPaint_data() {
    QTest::addColumn<QByteArray>("library");
    QTest::newRow("Qt's print support") << QByteArray("libQt6PrintSupport");
    QTest::newRow("the printing system's client") << QByteArray("libcups");
    QTest::newRow("Qt's network module") << QByteArray("libQt6Network");
    QTest::newRow("the secret store's Qt client") << QByteArray("qt6keychain");
    QTest::newRow("the secret store's library") << QByteArray("libsecret");
}

void LoadedLibrariesTest::nothingOfTheFeaturesIsMappedAtTheFirstPaint() {
    QFETCH(QByteArray, library);
    const QMap<QByteArray, qint64>& files = MappedFiles();
    // Qt's own widgets library is there, so the list is the whole of the mappings.
    const QByteArrayList names = files.keys();
    QVERIFY2(std::any_of(names.cbegin(), names.cend(),
                         [](const QByteArray& file) { return file.contains("libQt6Widgets"); }),
             "the helper did not print its mappings at the first paint");
    for (const QByteArray& file : names) {
        QVERIFY2(!file.contains(library), file.constData());
    }
    static const QByteArray programLibraries = ProgramLibraries();
    QVERIFY2(programLibraries.contains("libQt6Widgets"),
             "ldd did not list the program's libraries");
    QVERIFY2(!programLibraries.contains(library), programLibraries.constData());
}

// Qt's core library links ICU, so ICU's data library is always mapped; but the CP932 conversion
// runs from the program's own tables, and nothing before the first paint reads the data. A page
// touched maps at most its 64 KiB neighbourhood; ICU's CP932 tables alone are some 400 KiB.
void LoadedLibrariesTest::icuDataIsNotReadBeforeTheFirstPaint() {
    const QMap<QByteArray, qint64>& files = MappedFiles();
    QVERIFY(!files.isEmpty());
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (file.key().contains("libicudata")) {
            QVERIFY2(file.value() <= 64,
                     qPrintable(QString::fromLatin1(file.key()) + u' ' +
                                QString::number(file.value()) + QStringLiteral(" kB")));
        }
    }
}

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], kHelperOption) == 0) {
        return RunHelper(argc, argv);
    }
    QCoreApplication application(argc, argv);
    LoadedLibrariesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadedlibraries.moc"
