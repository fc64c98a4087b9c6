// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <variant>

#include "platform/Message.h"

class CWnd;

// One entry of a dialog's dispatch table: which event, from which control (or ID range), to
// which handler. A table is a constant array readable top to bottom.
template <class T>
struct MessageEntry {
    using Plain = void (T::*)();
    using WithId = void (T::*)(int);
    using CtlColor = HBRUSH (T::*)(CDC*, CWnd*, UINT);
    using DragIcon = QIcon (T::*)();

    Msg kind;
    int firstId;
    int lastId;
    std::variant<Plain, WithId, CtlColor, DragIcon> handler;
};

namespace msg {

template <class T>
constexpr MessageEntry<T> Clicked(int id, void (T::*handler)()) {
    return {Msg::Command, id, id, handler};
}
// A range of controls sharing one handler, which is given the ID that sent the click.
template <class T>
constexpr MessageEntry<T> ClickedRange(int firstId, int lastId, void (T::*handler)(int)) {
    return {Msg::Command, firstId, lastId, handler};
}
template <class T>
constexpr MessageEntry<T> SetFocus(int id, void (T::*handler)()) {
    return {Msg::SetFocus, id, id, handler};
}
template <class T>
constexpr MessageEntry<T> Close(void (T::*handler)()) {
    return {Msg::Close, 0, 0, handler};
}
template <class T>
constexpr MessageEntry<T> Paint(void (T::*handler)()) {
    return {Msg::Paint, 0, 0, handler};
}
template <class T>
constexpr MessageEntry<T> CtlColor(HBRUSH (T::*handler)(CDC*, CWnd*, UINT)) {
    return {Msg::CtlColor, 0, 0, handler};
}
template <class T>
constexpr MessageEntry<T> QueryDragIcon(QIcon (T::*handler)()) {
    return {Msg::QueryDragIcon, 0, 0, handler};
}

}  // namespace msg

// Runs the first entry that matches the message; false when none does, so that the default
// processing runs.
template <class T>
bool Dispatch(T& self, std::span<const MessageEntry<T>> table, Message& m) {
    for (const MessageEntry<T>& entry : table) {
        if (entry.kind != m.kind) {
            continue;
        }
        const bool byId = m.kind == Msg::Command || m.kind == Msg::SetFocus;
        if (byId && (m.id < entry.firstId || m.id > entry.lastId)) {
            continue;
        }
        using E = MessageEntry<T>;
        if (auto* plain = std::get_if<typename E::Plain>(&entry.handler)) {
            (self.**plain)();
        } else if (auto* withId = std::get_if<typename E::WithId>(&entry.handler)) {
            (self.**withId)(m.id);
        } else if (auto* color = std::get_if<typename E::CtlColor>(&entry.handler)) {
            m.brush = (self.**color)(m.dc, m.wnd, m.ctlType);
        } else if (auto* icon = std::get_if<typename E::DragIcon>(&entry.handler)) {
            m.icon = (self.**icon)();
        }
        return true;
    }
    return false;
}
