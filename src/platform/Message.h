// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

#include "platform/Gdi.h"
#include "platform/Win.h"

class CWnd;

// The events a dialog's dispatch table routes, as Win32 delivers them.
enum class Msg {
    Command,        // a click on a push button or a notify static (BN_CLICKED, STN_CLICKED), IDOK,
                    // IDCANCEL
    SetFocus,       // an edit gained the keyboard focus (EN_SETFOCUS)
    Close,          // the window is asked to close (close box, Alt+F4, the window menu's Close)
    SysCommand,     // an item of the window menu (WM_SYSCOMMAND); its default processing runs
                    // the item
    CtlColor,       // the dialog or a static is about to paint and asks for its colours
    Paint,          // the dialog paints (after its background)
    QueryDragIcon,  // the icon that stands for the window while it is minimised
};

struct Message {
    explicit Message(Msg k, int controlId = 0) : kind(k), id(controlId) {}

    Msg kind;
    int id;
    UINT command = 0;
    CDC* dc = nullptr;
    CWnd* wnd = nullptr;
    UINT ctlType = 0;
    HBRUSH brush = nullptr;  // result of a colour request
    QIcon icon;              // result of QueryDragIcon
};
