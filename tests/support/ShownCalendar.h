#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "app/CalendarDlg.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// The calendar window created as start-up creates it, in a fresh test folder, and shown on the
// offscreen screen. Destroys the window when it goes.
class ShownCalendar {
  public:
    // Files written into the folder before start-up, which loads them.
    using Files = std::vector<std::pair<QString, QByteArray>>;
    // Later: the test lays out the folder further and then calls Start().
    enum class StartUp { Now, Later };
    // MainWindow: the application knows the window as its main window, as the running program
    // does, so that the dialogs it opens are owned by it.
    enum class Role { Window, MainWindow };

    explicit ShownCalendar(const Files& files = {}, LocalDate today = LocalDate{2006, 5, 2},
                           StartUp startUp = StartUp::Now, Role role = Role::Window);
    ~ShownCalendar();
    ShownCalendar(const ShownCalendar&) = delete;
    ShownCalendar& operator=(const ShownCalendar&) = delete;

    // The settings file "setini" with the bytes; no file when they are null.
    static Files SettingsFile(const QByteArray& settings);

    // Creates the window, running start-up, and waits until it is exposed.
    void Start();
    QByteArray Text(int id) { return dlg.GetDlgItemText(id); }

    TestEnvironment env;
    ScriptedUi ui;
    CCalendarDlg dlg;

  private:
    Role m_role;
};
