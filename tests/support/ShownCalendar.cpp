/*
 * Sets up a calendar window for a test: the files are written first, because creating the window
 * loads them, and the window is then created, shown and waited for.
 */
#include "support/ShownCalendar.h"

#include <QTest>
#include <QWidget>

#include "app/CalendarApp.h"

ShownCalendar::ShownCalendar(const Files& files, LocalDate today, StartUp startUp, Role role)
    : env(today), m_role(role) {
    for (const auto& [name, bytes] : files) {
        env.WriteFile(name, bytes);
    }
    if (startUp == StartUp::Now) {
        Start();
    }
}

ShownCalendar::~ShownCalendar() {
    // The window goes while `ui` and `env` still exist, so closing it still finds the scripted
    // screen and the test folder.
    dlg.DestroyWindow();
    if (m_role == Role::MainWindow) {
        theApp.m_pMainWnd = nullptr;
    }
}

ShownCalendar::Files ShownCalendar::SettingsFile(const QByteArray& settings) {
    return settings.isNull() ? Files{} : Files{{QStringLiteral("setini"), settings}};
}

void ShownCalendar::Start() {
    if (m_role == Role::MainWindow) {
        theApp.m_pMainWnd = &dlg;
    }
    dlg.Create();
    dlg.Window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.Window()));
}
