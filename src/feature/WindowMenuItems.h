// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

class CMenu;
class FeatureWindow;

// What a feature adds its window-menu items through: a text with its mnemonic (CP932, & before
// the letter), what the item does, and for a check item whether it is checked, asked each time
// the menu opens. The window layer numbers the items; the window's menu lists them in the order
// they are added.
class WindowMenuItems {
  public:
    using Run = std::function<void(FeatureWindow&)>;

    WindowMenuItems(CMenu& menu, std::shared_ptr<FeatureWindow> window);

    void Add(const QByteArray& text, Run run);
    void AddCheck(const QByteArray& text, std::function<bool()> checked, Run run);
    void AddSeparator();

  private:
    CMenu& m_menu;
    std::shared_ptr<FeatureWindow> m_window;
};
