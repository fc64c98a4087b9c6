// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

#include "core/CommandLineFile.h"
#include "support/TestEnvironment.h"

// Which files the command line may write: never one of the data folder's own, whether it is
// there already or not yet, by whatever path or link it is named.
class CommandLineFileTest : public QObject {
    Q_OBJECT
  private slots:
    void dataFilesAreRecognised_data();
    void dataFilesAreRecognised();
};

// The path column is what a user could type, taken relative to the test folder; data says whether
// the check must claim it as one of the data folder's own.
void CommandLineFileTest::dataFilesAreRecognised_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("data");
    // The folder holds FNo20065, setini, out.pdf and the folders "other" and "inside" (a link to
    // the data folder itself).
    QTest::newRow("a month file") << "FNo20065" << true;
    // Names with no file behind them have no identity to compare, so the name and the folder it
    // lies in have to decide.
    QTest::newRow("a month that has no file yet") << "FNo20071" << true;
    QTest::newRow("the colours") << "setini" << true;
    QTest::newRow("the phrases, not there yet") << "listbox.txt" << true;
    QTest::newRow("the recovery file") << "okurimo-recovery.txt" << true;
    QTest::newRow("the lock") << ".okurimo.lock" << true;
    QTest::newRow("the socket") << ".okurimo.socket" << true;
    QTest::newRow("the calendar id") << "calendar-id" << true;
    QTest::newRow("the published list") << "caldav-published" << true;
    QTest::newRow("the publish address") << "caldav-url" << true;
    QTest::newRow("a collection's sync state") << "caldav-sync-0123456789abcdef" << true;
    QTest::newRow("a sync state's journal") << "caldav-sync-0123456789abcdef.journal" << true;
    QTest::newRow("a collection's published list") << "caldav-published-0123456789abcdef" << true;
    QTest::newRow("by a longer relative path") << "other/../FNo20071" << true;
    QTest::newRow("through a link to the folder") << "inside/listbox.txt" << true;
    // The @ stands for the test folder's absolute path, which is known only once the test body has
    // made its environment.
    QTest::newRow("by the absolute path") << "@/FNo20071" << true;
    QTest::newRow("a dangling link to a month's name") << "to-july" << true;
    QTest::newRow("a link to a link to the lock") << "to-to-lock" << true;
    // A hard link has a name of its own and no target to follow: other/copy can be told from a PDF
    // only because it is the same file as FNo20065.
    QTest::newRow("a hard link elsewhere to a month file") << "other/copy" << true;
    QTest::newRow("a PDF beside the data") << "out.pdf" << false;
    QTest::newRow("a new PDF") << "new.pdf" << false;
    // The counterpart of other/../FNo20071 above: the name matches in both, but this path ends in
    // another folder, so the name alone must not decide.
    QTest::newRow("a month's name in another folder") << "other/FNo20071" << false;
    QTest::newRow("a month's name with more after it") << "FNo20071.pdf" << false;
    QTest::newRow("a link to a PDF") << "to-pdf" << false;
    // round-a leads to round-b and back again, so the check has to give up following and answer
    // false instead of looping.
    QTest::newRow("links that go round") << "round-a" << false;
}

void CommandLineFileTest::dataFilesAreRecognised() {
    QFETCH(QString, path);
    QFETCH(bool, data);
    TestEnvironment env;
    env.WriteFile("FNo20065", "\r\n");
    env.WriteFile("setini", "1\r\n2\r\n");
    env.WriteFile("out.pdf", "%PDF");
    QVERIFY(QDir().mkdir("other"));
    // link() needs an existing source, so FNo20065 has to be written first.
    QCOMPARE(::link("FNo20065", "other/copy"), 0);
    QVERIFY(QFile::link(env.Path(), "inside"));
    // FNo20071 is never created, and symlink() stores its target as plain text, so the link
    // dangles and resolves to a name alone.
    QCOMPARE(::symlink("FNo20071", "to-july"), 0);
    QCOMPARE(::symlink(".okurimo.lock", "to-lock"), 0);
    // Two steps, to-to-lock to to-lock to .okurimo.lock, with no file at the end: following one
    // link only would stop at a name that is no data file's.
    QCOMPARE(::symlink("to-lock", "to-to-lock"), 0);
    QCOMPARE(::symlink("out.pdf", "to-pdf"), 0);
    QCOMPARE(::symlink("round-b", "round-a"), 0);
    QCOMPARE(::symlink("round-a", "round-b"), 0);
    path.replace('@', env.Path());
    QCOMPARE(IsDataFile(QFile::encodeName(path)), data);
}

QTEST_GUILESS_MAIN(CommandLineFileTest)
#include "tst_commandlinefile.moc"
