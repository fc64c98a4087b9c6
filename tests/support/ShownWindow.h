// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>
#include <QWidget>
#include <utility>
#include <vector>

#include "app/CalendarApp.h"
#include "app/CalendarDlg.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// A calendar window (CCalendarDlg or a class derived from it), created as start-up creates it
// in a fresh test folder and shown on the offscreen screen; shared by the tests and the
// benchmarks. The test lays out the folder, then checks Start(): a window that could not be
// shown stops the test there. Destroys the window when it goes.
template <class Dialog>
class ShownWindow {
  public:
    // Files written into the folder before start-up, which loads them.
    using Files = std::vector<std::pair<QString, QByteArray>>;
    // MainWindow: the application knows the window as its main window, as the running program
    // does, so that the dialogs it opens are owned by it.
    enum class Role { Window, MainWindow };

    explicit ShownWindow(const Files& files = {}, LocalDate today = LocalDate{2006, 5, 2},
                         Role role = Role::Window)
        : env(today), m_role(role) {
        for (const auto& [name, bytes] : files) {
            env.WriteFile(name, bytes);
        }
    }
    ~ShownWindow() {
        dlg.DestroyWindow();
        if (m_role == Role::MainWindow) {
            theApp.m_pMainWnd = nullptr;
        }
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // The settings file "setini" with the bytes; no file when they are null.
    static Files SettingsFile(const QByteArray& settings) {
        return settings.isNull() ? Files{} : Files{{QStringLiteral("setini"), settings}};
    }

    // Creates the window, running start-up; true once it is exposed.
    [[nodiscard]] bool Start() {
        if (m_role == Role::MainWindow) {
            theApp.m_pMainWnd = &dlg;
        }
        dlg.Create();
        dlg.Window()->show();
        return QTest::qWaitForWindowExposed(dlg.Window());
    }
    QByteArray Text(int id) { return dlg.GetDlgItemText(id); }

    TestEnvironment env;
    ScriptedUi ui;
    Dialog dlg;

  private:
    Role m_role;
};

using ShownCalendar = ShownWindow<CCalendarDlg>;
