// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "platform/Gdi.h"
#include "platform/Win.h"

class CDialog;
class Control;
struct CDataExchange;
class QWidget;

// A window object for one control of a dialog, reached by the control's ID. A dialog keeps one
// for every control; a member bound with DDX_Control takes that place, so the window pointer a
// handler is given for a bound control is that member.
class CWnd {
  public:
    CWnd() = default;
    virtual ~CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The control's ID; kNoId for a window object bound to no control.
    int GetDlgCtrlID() const;
    QByteArray GetWindowText() const;
    void SetWindowText(const QByteArray& text);
    // Gives the control the keyboard focus; an edit's focus handler has run when this returns.
    void SetFocus();
    void SetFont(const CFont* font, BOOL redraw = TRUE);
    // The text shown while the pointer rests on the control; empty shows none.
    void SetToolTipText(const QByteArray& text);
    // The name assistive technologies read for a control whose own text does not say what it
    // is (an edit, a combo box); CP932 like every program text.
    void SetAccessibleName(const QByteArray& name);

    // The Qt widget behind the control, for tests that drive it as a user would.
    QWidget* Widget() const;

  protected:
    // The control of the given kind behind this window object, or nullptr.
    template <class Kind>
    Kind* ControlAs() const {
        return dynamic_cast<Kind*>(m_control);
    }

  private:
    friend class CDialog;
    friend void DDX_Control(CDataExchange* pDX, int id, CWnd& member);
    Control* m_control = nullptr;
};
