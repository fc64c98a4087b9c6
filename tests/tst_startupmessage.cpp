// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/StartupMessage.h"

namespace {

// Holds what the box showed, copied while it was up, because the test checks it only after the box
// has been closed. The format and icon defaults differ from the expected PlainText and NoIcon, so
// a copy that was never made fails.
struct ShownBox {
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
};

}  // namespace

// The message the launcher has the program show when it cannot start: what the user sees, and
// that the box closes the way a message box of the program does.
class StartupMessageTest : public QObject {
    Q_OBJECT

  private slots:
    void ShowsTheTextAsItIs_data();
    void ShowsTheTextAsItIs();
    void ClosesByKey_data();
    void ClosesByKey();
};

void StartupMessageTest::ShowsTheTextAsItIs_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the launcher's three lines in both languages") << QStringLiteral(
        u"データフォルダを作れません\ncannot make the data folder\n\nmkdir: "
        u"cannot create directory '/home/u/.local/share/okurimo': Not a "
        u"directory");
    // Were the text taken as rich text, the b tags would vanish and "&amp;" would show as a single
    // ampersand.
    QTest::newRow("markup in a folder name is shown, not applied")
        << QStringLiteral(u"データフォルダに入れません\n/home/u/<b>data</b>&amp;");
}

void StartupMessageTest::ShowsTheTextAsItIs() {
    QFETCH(QString, text);
    ShownBox shown;
    // ShowStartupMessage returns only after the box has closed, so the look at it must be queued
    // beforehand. The timer fires in the box's own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        shown = {box->text(), box->windowTitle(), box->textFormat(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons << button->text();
        }
        // Ends the box's run; without this click the call below would not return.
        box->defaultButton()->click();
    });
    ShowStartupMessage(text, QStringLiteral("Okurimo"));
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.title, QStringLiteral("Okurimo"));
    QCOMPARE(shown.format, Qt::PlainText);
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
}

void StartupMessageTest::ClosesByKey_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return);
    QTest::newRow("Escape closes it") << int(Qt::Key_Escape);
}

void StartupMessageTest::ClosesByKey() {
    QFETCH(int, key);
    bool closedByKey = false;
    QTimer::singleShot(0, [&closedByKey, key] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        QTest::keyClick(box, Qt::Key(key));
        // Taken before hide() is called, otherwise the box would count as closed by the key in
        // every case.
        closedByKey = !box->isVisible();
        box->hide();  // ends the box's run when the key did not
    });
    ShowStartupMessage(QStringLiteral(u"理由"), QStringLiteral("Okurimo"));
    QVERIFY(closedByKey);
}

QTEST_MAIN(StartupMessageTest)
#include "tst_startupmessage.moc"
