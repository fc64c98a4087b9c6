// SPDX-License-Identifier: MIT
#pragma once

// The calendar window: one modal dialog (template 102) that is the whole program. How it fits
// together, from the top:
//
// - The window. Everything the user does arrives as an event of this window, and its dispatch
//   table (kMessageMap, in CalendarDlg.cpp) hands each event to a handler. This file and
//   CalendarDlg.cpp hold only the members, the dispatch table and the start-up sequence.
// - The handlers are members of this class defined in the subsystem that owns them: the day
//   click in schedule/DaySelection.cpp, the save in month/MonthFile.cpp, the confirm and the
//   edits' focus in month/MonthSelection.cpp, the close question in
//   month/ChangeTrackingWindow.cpp, the recovery file of unsaved texts and the logout question
//   in month/UnsavedTexts.cpp, the colours in appearance/CalendarColoring.cpp, the screen
//   copy and the side windows in appearance/. A handler reads the controls, asks the core what
//   to do, and shows the answer.
// - The core (src/core, QtCore only, tested without a window) decides and stores: calendar and
//   grid arithmetic, the month, phrase and colour files, CP932 text, the change-tracking
//   verdicts (core/ChangeTracking.h, on the state the month model holds) and a label's colour
//   (core/LabelColoring.h). The core counts grid cells, and so does the grid.
// - The window layer (src/platform) builds the dialog from its template in res/ and gives the
//   handlers controls by ID and typed controls (CComboBox, CButton, CSpinButtonCtrl).
//
// The shown month lives in the month model (core/MonthModel.h), m_shownMonth: handlers read and
// change it there, and the grid (platform/MonthGridControl.h, one control that paints the 37
// cells) follows its signals.

#include <QIcon>

#include "core/MonthModel.h"
#include "core/Today.h"
#include "keyboard/KeyboardWindow.h"
#include "month/MonthFile.h"
#include "month/MonthWindow.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/MonthGridControl.h"
#include "platform/SpinButtonCtrl.h"

class SessionCommit;

class CCalendarDlg : public CDialog, public MonthWindow, private KeyboardWindow {
  public:
    explicit CCalendarDlg(CDialog* parent = nullptr);
    ~CCalendarDlg() override;

    // Shows the leap-year message of the month laid out in the grid, and the holiday names of
    // its days; writes nothing else. Returns the weekday of the 1st.
    int ShowMonthGrid(int year, int month);
    // Fills the 37 cell texts from the month's file, when there is one that can be read whole,
    // and records what it found for the save.
    void LoadMonthFile(int year, int month) { m_monthFile.Load(year, month); }
    // Shows the month: its texts emptied, its grid laid out, its file loaded and any data file
    // found too large named. The edits are left as they are.
    void ShowMonth(int year, int month);
    // The desktop's session manager asks before a logout (month/UnsavedTexts.cpp).
    void OnCommitData(SessionCommit& session);

    // The shown month: what the grid, printing, the recovery file and a sync read and change.
    MonthModel& Model() { return m_shownMonth; }
    const MonthModel& Model() const { return m_shownMonth; }
    // The grid of day cells, which shows the model.
    MonthGridControl& Grid() const { return *m_grid; }
    int ShownYear() const { return m_shownMonth.Year(); }
    int ShownMonth() const { return m_shownMonth.Month(); }
    int TodayCell() const { return m_todayCell; }
    LocalDate TodayDate() const { return LocalDate{m_todayYear, m_todayMonth, m_todayDay}; }
    bool TodayShown() const { return ShownYear() == m_todayYear && ShownMonth() == m_todayMonth; }

    // Shows the month as typing it into the edits and pressing the confirm button does, with
    // the confirm's refusal while texts are unsaved.
    void ShowMonthThroughConfirm(int year, int month);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Esc and Enter outside a push button end the window through the close question.
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(Message& message) override;

  private:
    static const MessageEntry<CCalendarDlg> kMessageMap[];

    // The window to the month's file and selection (month/MonthWindow.h).
    MonthModel& Month() override { return m_shownMonth; }
    EditTexts Edits() override;
    void SetEdits(const EditTexts& edits) override;
    int Tell(const QByteArray& text, const QByteArray& caption, UINT type) override {
        return MessageBox(text, caption, type);
    }
    // The window to the keyboard (keyboard/CalendarKeyboard.h).
    QWidget* KeyWindow() const override { return Window(); }
    MonthGridControl& DayGrid() const override { return Grid(); }
    const MonthModel& ShownMonthModel() const override { return m_shownMonth; }
    int TodayCellShown() const override { return TodayShown() ? m_todayCell - 1 : -1; }
    void ShowMonthByKeyboard(int year, int month) override { ShowMonthThroughConfirm(year, month); }
    void OpenHelp() override { OnHelpLabel(); }
    void FocusFirstControl() override;
    void OnPaint();
    QIcon OnQueryDragIcon();
    void OnDayNumberClicked(int cell);
    void OnHelpLabel();
    void OnVersionLabel();
    void OnConfirmMonth();
    void OnDateCheckLabel();
    void OnSaveMonth();
    void OnClose();
    void OnSetFocusMonth();
    void OnScreenCopy();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnSetFocusYear();
    void OnSettingsLabel();
    // Asks before closing while texts are unsaved, and ends the window when it may close.
    void CloseAfterQuestion();
    // The recovery file: rewritten after every register and delete, offered back at start-up.
    void KeepUnsavedTexts();
    void OfferUnsavedTexts();
    // Names, in one message, the data files left unread for their size and not yet named.
    void TellFilesLeftAlone() { m_monthFile.TellFilesLeftAlone(); }

    // The colours of a grid cell, decided afresh on every paint as a label's are.
    GridCellColors OnGridCellColors(int cell);

    MonthModel m_shownMonth;
    MonthFile m_monthFile{*this};
    MonthGridControl* m_grid = nullptr;
    int m_todayMonth = 0;
    int m_todayYear = 0;
    int m_todayDay = 0;
    int m_todayCell = 0;
    QByteArray m_selectedDayText;
    QByteArray m_selectedScheduleText;
    CSpinButtonCtrl m_monthSpin;
    CSpinButtonCtrl m_yearSpin;
    QIcon m_hIcon;
    CFont m_editFont;
    CBrush m_backgroundBrush;
};
