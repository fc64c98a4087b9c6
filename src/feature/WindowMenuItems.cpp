// SPDX-License-Identifier: MIT
#include "feature/WindowMenuItems.h"

#include "feature/FeatureWindow.h"
#include "platform/FreedMemory.h"
#include "platform/Menu.h"

WindowMenuItems::WindowMenuItems(CMenu& menu, std::shared_ptr<FeatureWindow> window)
    : m_menu(menu), m_window(std::move(window)) {}

void WindowMenuItems::Add(const QByteArray& text, Run run) {
    AddCheck(text, {}, std::move(run));
}

void WindowMenuItems::AddCheck(const QByteArray& text, std::function<bool()> checked, Run run) {
    // Each item keeps the window it runs on; the menu lives no longer than the window. What a
    // feature's windows and libraries held goes back once the item is done.
    m_menu.AppendItem(
        text,
        [window = m_window, run = std::move(run)] {
            run(*window);
            ReleaseFreedMemorySoon();
        },
        std::move(checked));
}

void WindowMenuItems::AddSeparator() {
    m_menu.AppendSeparator();
}
