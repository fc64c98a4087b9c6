// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIcon>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Message.h"
#include "platform/Win.h"
#include "platform/Wnd.h"

class CDialog;
class Control;
class DialogWindow;
class QWidget;

struct CDataExchange {
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds a member window object to the control of the given ID, so that the dialog hands out
// that member for the control from then on.
void DDX_Control(CDataExchange* pDX, int id, CWnd& member);

// A dialog built from its template. DoModal creates the window and its controls in template
// order (also the tab order; the first control is on top), runs OnInitDialog, routes every event
// through the derived class's dispatch table and returns the result that EndDialog gave.
class CDialog : public CWnd {
  public:
    explicit CDialog(const DialogTemplate& dialogTemplate, CDialog* parent = nullptr);
    ~CDialog() override;

    int DoModal();
    void EndDialog(int result);

    // Creates the window, its controls and runs OnInitDialog, without a modal run; DoModal
    // does this first. Tests of the calendar window drive it this way.
    void Create();
    void DestroyWindow();
    bool IsEnded() const { return m_ended; }
    int Result() const { return m_result; }

    CWnd* GetDlgItem(int id);
    // Nothing for an ID that is no control of the dialog: the text is empty, and setting it
    // changes nothing.
    QByteArray GetDlgItemText(int id);
    void SetDlgItemText(int id, const QByteArray& text);
    // A modal message box owned by this dialog: no icon, OK or Yes/No; with no caption the
    // application's title. Returns IDOK, IDYES or IDNO.
    int MessageBox(const QByteArray& text, const QByteArray& caption = {}, UINT type = MB_OK);
    CMenu* GetSystemMenu(BOOL revert);
    // Paints the window and every control again soon, each asking for its colours afresh.
    void RedrawWindow();
    // Opens the window's own menu at the window's top left corner, as Alt+Space does.
    void ShowSystemMenu();
    // Tells assistive technologies that the month grid's days may read otherwise now, once
    // per turn of the event loop however often it is called.
    void AccessibleTextsChanged();
    // The controls' widgets in template order, which is the order a screen reader reads them.
    std::vector<QWidget*> ControlWidgets() const;
    void SetIcon(const QIcon& icon, BOOL bigIcon);
    BOOL IsIconic() const;
    // Brings the window to the front, restored when minimised, with the modal window open over
    // it (a message box, a dialog) on top of it, as Win32 activates a program's last popup.
    void SetForegroundWindow();
    const DialogTemplate& Template() const { return m_template; }
    QWidget* Window() const;

    // Delivers an event as the platform does: through the dispatch table, else the default
    // processing. The window layer calls it; tests may too.
    void Send(Message& message);
    void SendCommand(int id);
    void SendSysCommand(UINT command);
    HBRUSH SendCtlColor(CDC* dc, CWnd* wnd, UINT ctlType);

  protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // The derived class's dispatch table; false when no entry matched.
    virtual bool OnMessage(Message& message);

    // The default handlers, for derived handlers to pass on to. A system command runs the window
    // menu's item of that ID, or does the window's usual work.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType);
    void OnSysCommand(UINT command);
    void OnClose();
    void OnPaint();
    // The default processing of the event being dispatched.
    void Default();

  private:
    friend void DDX_Control(CDataExchange* pDX, int id, CWnd& member);
    friend class DialogWindow;

    void BuildControls();
    void ReleaseWindow();
    void DefaultProcessing(Message& message);
    void ShowSystemMenu(const QPoint& globalPos);
    void FocusFirstTabStop();
    QWidget* OwnerWindow() const;

    const DialogTemplate& m_template;
    CDialog* m_parent;
    DialogWindow* m_window = nullptr;
    std::vector<Control*> m_controls;
    std::map<int, CWnd*> m_bound;
    std::map<int, std::unique_ptr<CWnd>> m_wrappers;
    CMenu m_systemMenu;
    bool m_descriptionsPending = false;
    CBrush m_systemBrush;
    Message* m_current = nullptr;
    bool m_ended = false;
    int m_result = IDCANCEL;
};
