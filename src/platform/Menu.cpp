// SPDX-License-Identifier: MIT
#include "platform/Menu.h"

namespace {

// The system commands of the window itself (move, minimise, close) begin here.
constexpr UINT kFirstWindowCommand = 0xF000;

}  // namespace

// The item gets no run function, so Run passes over it and returns false for its id.
void CMenu::AppendWindowCommand(UINT id, const QByteArray& text) {
    Item item;
    item.id = id;
    item.text = text;
    m_items.push_back(std::move(item));
}

void CMenu::AppendSeparator() {
    Item item;
    item.separator = true;
    m_items.push_back(std::move(item));
}

UINT CMenu::AppendItem(const QByteArray& text, std::function<void()> run,
                       std::function<bool()> checked) {
    // Ids lie 16 apart, so they differ above the low four bits and Run can mask the command before
    // comparing.
    const UINT id = m_lastId + 0x10;
    // With m_lastId at 0xEFF0 the next id would be 0xF000: the call returns 0, with no item added
    // and m_lastId unchanged.
    if (id >= kFirstWindowCommand) {
        return 0;
    }
    m_lastId = id;
    Item item;
    item.id = id;
    item.text = text;
    item.run = std::move(run);
    item.checked = std::move(checked);
    m_items.push_back(std::move(item));
    return id;
}

bool CMenu::Run(UINT command) const {
    const UINT id = command & kSysCommandMask;
    for (const Item& item : m_items) {
        if (!item.separator && item.id == id && item.run) {
            // A copy: the item may change the menu while it runs.
            const std::function<void()> run = item.run;
            run();
            return true;
        }
    }
    return false;
}

// Compares the bytes exactly; of items with equal text the first wins, and 0 means none matched.
UINT CMenu::IdOf(const QByteArray& text) const {
    for (const Item& item : m_items) {
        if (!item.separator && item.text == text) {
            return item.id;
        }
    }
    return 0;
}
