// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

#include "platform/Win.h"

// A window's own menu as a list of items; the window layer shows it as a popup and sends the
// chosen item's ID as a system command. The window's commands (move, minimise, close) come
// first with their SC_ IDs and get the window's usual processing; every item appended after
// them runs its own function. The menu gives those items their IDs: system commands keep their
// low four bits for the window system, so the items take 16, 32, 48 and on, in the order they
// are appended.
class CMenu {
  public:
    struct Item {
        bool separator = false;
        UINT id = 0;
        QByteArray text;
        std::function<void()> run;
        // Asked each time the menu opens; empty for an item that has no check mark.
        std::function<bool()> checked;
    };

    // One of the window's commands, with its SC_ ID; the dialog does its work.
    void AppendWindowCommand(UINT id, const QByteArray& text);
    void AppendSeparator();
    // Appends an item (its CP932 text, a mnemonic marked with &) that runs `run` when chosen;
    // returns the item's ID, or 0 when the menu holds no more items.
    UINT AppendItem(const QByteArray& text, std::function<void()> run,
                    std::function<bool()> checked = {});
    // Runs the appended item of the command (its low four bits left out); false when no such
    // item has it.
    bool Run(UINT command) const;
    // The ID of the item with the text, or 0 when none has it.
    UINT IdOf(const QByteArray& text) const;
    const std::vector<Item>& Items() const { return m_items; }

  private:
    std::vector<Item> m_items;
    UINT m_lastId = 0;
};
