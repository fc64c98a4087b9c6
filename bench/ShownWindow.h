#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>
#include <QWidget>
#include <utility>
#include <vector>

#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

// A calendar window of the given class, created as start-up creates it in a fresh folder that
// holds the given files, and shown. A benchmark checks `shown` before it measures anything.
template <class Dialog>
struct ShownWindow {
    explicit ShownWindow(const std::vector<std::pair<QString, QByteArray>>& files = {}) {
        for (const auto& [name, bytes] : files) {
            env.WriteFile(name, bytes);
        }
        dlg.Create();
        dlg.Window()->show();
        shown = QTest::qWaitForWindowExposed(dlg.Window());
    }
    ~ShownWindow() { dlg.DestroyWindow(); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    TestEnvironment env;
    ScriptedUi ui;
    Dialog dlg;
    bool shown = false;
};
