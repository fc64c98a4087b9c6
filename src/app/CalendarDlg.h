// SPDX-License-Identifier: MIT
#pragma once

// The calendar window: one modal dialog (template 102) that is the whole program. How it fits
// together, from the top:
//
// - The window. Everything the user does arrives as an event of this window, and its dispatch
//   table (kMessageMap, in CalendarDlg.cpp) hands each event to a handler. This class holds the
//   model, the subsystems and the start-up sequence; each handler hands its event to the
//   subsystem that owns it, and the window shows what that subsystem changed.
// - The subsystems are classes of their own, each in its folder and each talking to the window
//   through a small interface it declares there, which this class implements: the month's file
//   (month/MonthFile), the month the edits select with the confirm and the edits' focus
//   (month/MonthSelection), the unsaved texts with the recovery file, the close question and the
//   logout question (month/UnsavedTexts), all three on month/MonthWindow; the day click and the
//   input dialog (schedule/DayInput on DayInputWindow); the colours, the screen copy and the side
//   windows (appearance/CalendarAppearance on AppearanceWindow); the keyboard
//   (keyboard/CalendarKeyboard on KeyboardWindow). No folder but this one includes this class.
// - The core (src/core, QtCore only, tested without a window) decides and stores: calendar and
//   grid arithmetic, the month, phrase and colour files, CP932 text, the change-tracking
//   verdicts (core/ChangeTracking.h, on the state the month model holds) and a label's colour
//   (core/LabelColoring.h). The core counts grid cells, and so does the grid.
// - The window layer (src/platform) builds the dialog from its template in res/ and gives the
//   handlers controls by ID and typed controls (CComboBox, CButton, CSpinButtonCtrl).
//
// The shown month lives in the month model (core/MonthModel.h), m_shownMonth: the subsystems
// read and change it there, and the grid (platform/MonthGridControl.h, one control that paints
// the 37 cells) and the labels around it follow its signals.

#include <QIcon>

#include "appearance/AppearanceWindow.h"
#include "appearance/CalendarAppearance.h"
#include "core/MonthModel.h"
#include "core/Today.h"
#include "keyboard/KeyboardWindow.h"
#include "month/MonthFile.h"
#include "month/MonthSelection.h"
#include "month/MonthWindow.h"
#include "month/UnsavedTexts.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/MonthGridControl.h"
#include "platform/SpinButtonCtrl.h"
#include "schedule/DayInput.h"
#include "schedule/DayInputWindow.h"

class SessionCommit;

class CCalendarDlg : public CDialog,
                     public MonthWindow,
                     private DayInputWindow,
                     private AppearanceWindow,
                     private KeyboardWindow {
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
    void ShowMonth(int year, int month) { m_monthSelection.Show(year, month); }
    // The desktop's session manager asks before a logout (month/UnsavedTexts.h).
    void OnCommitData(SessionCommit& session);

    // The shown month: what the grid, printing, the recovery file and a sync read and change.
    MonthModel& Model() { return m_shownMonth; }
    const MonthModel& Model() const { return m_shownMonth; }
    // The grid of day cells, which shows the model.
    MonthGridControl& Grid() const { return *m_grid; }
    int ShownYear() const { return m_shownMonth.Year(); }
    int ShownMonth() const { return m_shownMonth.Month(); }
    int TodayCell() const { return m_todayCell; }
    LocalDate TodayDate() const override {
        return LocalDate{m_todayYear, m_todayMonth, m_todayDay};
    }
    bool TodayShown() const { return ShownYear() == m_todayYear && ShownMonth() == m_todayMonth; }

    // Shows the month as typing it into the edits and pressing the confirm button does, with
    // the confirm's refusal while texts are unsaved.
    void ShowMonthThroughConfirm(int year, int month) {
        m_monthSelection.ShowThroughConfirm(year, month);
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Esc and Enter outside a push button end the window through the close question.
    void OnOK() override { CloseAfterQuestion(); }
    void OnCancel() override { CloseAfterQuestion(); }
    bool OnMessage(Message& message) override;

  private:
    static const MessageEntry<CCalendarDlg> kMessageMap[];

    // The window to the month's file, selection and unsaved texts (month/MonthWindow.h), and to
    // the day input (schedule/DayInputWindow.h).
    MonthModel& Month() override { return m_shownMonth; }
    EditTexts Edits() override;
    void SetEdits(const EditTexts& edits) override;
    int Tell(const QByteArray& text, const QByteArray& caption, UINT type) override {
        return MessageBox(text, caption, type);
    }
    bool DayClickAccepted() override;
    void KeepUnsavedTexts() override { m_unsavedTexts.Keep(); }
    // The window to its appearance (appearance/AppearanceWindow.h) and to the keyboard
    // (keyboard/KeyboardWindow.h).
    const MonthModel& ShownMonthModel() const override { return m_shownMonth; }
    CBitmap WindowPicture() const override;
    QWidget* KeyWindow() const override { return Window(); }
    MonthGridControl& DayGrid() const override { return Grid(); }
    int TodayCellShown() const override { return TodayShown() ? m_todayCell - 1 : -1; }
    void ShowMonthByKeyboard(int year, int month) override { ShowMonthThroughConfirm(year, month); }
    void OpenHelp() override { OnHelpLabel(); }
    void FocusFirstControl() override;

    void OnPaint();
    QIcon OnQueryDragIcon();
    void OnHelpLabel() { m_appearance.OpenHelp(); }
    void OnVersionLabel() { m_appearance.ShowVersion(); }
    void OnConfirmMonth() { m_monthSelection.Confirm(); }
    void OnDateCheckLabel() { m_appearance.OpenDateCheck(); }
    void OnSaveMonth() { m_monthFile.Save(); }
    void OnClose() { CloseAfterQuestion(); }
    void OnSetFocusMonth() { m_monthSelection.MonthEditFocused(); }
    void OnScreenCopy() { m_appearance.CopyScreen(); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnSetFocusYear() { m_monthSelection.YearEditFocused(); }
    void OnSettingsLabel() { m_appearance.OpenSettings(); }
    // Asks before closing while texts are unsaved, and ends the window when it may close.
    void CloseAfterQuestion();
    // Names, in one message, the data files left unread for their size and not yet named.
    void TellFilesLeftAlone() { m_monthFile.TellFilesLeftAlone(); }

    MonthModel m_shownMonth;
    MonthFile m_monthFile{*this};
    MonthSelection m_monthSelection{*this, m_monthFile};
    UnsavedTexts m_unsavedTexts{*this, m_monthFile, m_monthSelection};
    DayInput m_dayInput{*this};
    CalendarAppearance m_appearance{*this};
    MonthGridControl* m_grid = nullptr;
    int m_todayMonth = 0;
    int m_todayYear = 0;
    int m_todayDay = 0;
    int m_todayCell = 0;
    CSpinButtonCtrl m_monthSpin;
    CSpinButtonCtrl m_yearSpin;
    QIcon m_hIcon;
    CFont m_editFont;
};
