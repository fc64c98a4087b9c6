// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QTest>

#include "print/PdfPathChooser.h"
#include "support/TestEnvironment.h"

// Where the save dialog of 「PDF に保存」 starts: the documents folder when it is there, else the
// home folder; never the current folder, which is the data folder the program runs in.
class PdfPathChooserTest : public QObject {
    Q_OBJECT

  private slots:
    void suggestedFolder_data();
    void suggestedFolder();
};

// Paths in folders, documentsFile and expected are relative to the root of the test environment,
// so "home" is the folder that HOME will name. An empty userDirs or documentsFile means that the
// file is not written.
void PdfPathChooserTest::suggestedFolder_data() {
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("documentsFile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("~/Documents there")
        << QString() << QStringList{"home/Documents"} << QString() << "home/Documents";
    QTest::newRow("no ~/Documents: the home folder")
        << QString() << QStringList{} << QString() << "home";
    // A plain file under the folder's name tells a check for a directory from a check that
    // something of that name exists.
    QTest::newRow("~/Documents a file: the home folder")
        << QString() << QStringList{} << "home/Documents"
        << "home";
    // Both folders exist here, so the entry in user-dirs.dirs has to win over home/Documents.
    QTest::newRow("user-dirs names a folder that is there")
        << "XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n"
        << QStringList{"home/書類", "home/Documents"} << QString() << "home/書類";
    QTest::newRow("user-dirs names a folder not there: the home folder")
        << "XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n"
        << QStringList{} << QString() << "home";
}

void PdfPathChooserTest::suggestedFolder() {
    QFETCH(QString, userDirs);
    QFETCH(QStringList, folders);
    QFETCH(QString, documentsFile);
    QFETCH(QString, expected);

    TestEnvironment env;
    const QDir root(env.Path());
    QVERIFY(root.mkpath("home/.local/share/okurimo"));
    QVERIFY(root.mkpath("config"));
    for (const QString& folder : folders) {
        QVERIFY(root.mkpath(folder));
    }
    if (!documentsFile.isEmpty()) {
        env.WriteFile(documentsFile, "not a folder");
    }
    if (!userDirs.isEmpty()) {
        env.WriteFile("config/user-dirs.dirs", userDirs.toUtf8());
    }
    // Both variables must be set before SuggestedPdfFolder() is called, and anew for each row,
    // since they point into the folder of this row's environment. The $HOME in the user-dirs rows
    // then stands for root/home.
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    // The program runs in its data folder.
    QVERIFY(QDir::setCurrent(root.filePath("home/.local/share/okurimo")));

    QCOMPARE(SuggestedPdfFolder(), root.filePath(expected));
    // Leaves the data folder again, so that the process does not stay in a subfolder of this row's
    // environment.
    QVERIFY(QDir::setCurrent(env.Path()));
}

QTEST_MAIN(PdfPathChooserTest)

#include "tst_pdfpathchooser.moc"
