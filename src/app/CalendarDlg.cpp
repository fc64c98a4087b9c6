// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"

#include <QPainter>
#include <QWidget>

#include "app/CalendarWindowMenu.h"
#include "calendars/CalendarOptions.h"
#include "core/ChangeTracking.h"
#include "core/LeftoverSaveFiles.h"
#include "core/MonthGrid.h"
#include "core/PhraseFile.h"
#include "core/Text.h"
#include "core/Today.h"
#include "holidays/HolidayMarking.h"
#include "keyboard/CalendarKeyboard.h"
#include "month/ChangeTrackingWindow.h"
#include "platform/WinApp.h"
#include "platform/WindowDC.h"
#include "res/AppIcon.h"
#include "res/CalendarResource.h"

// Which event goes where. Clicks on the column headers, the banner and the leap-year line have
// no entry and do nothing; the grid reports a click on a day number itself. System commands
// have none either: their default processing runs the window menu's items (CalendarWindowMenu).
const MessageEntry<CCalendarDlg> CCalendarDlg::kMessageMap[] = {
    msg::Paint(&CCalendarDlg::OnPaint),
    msg::QueryDragIcon(&CCalendarDlg::OnQueryDragIcon),
    msg::Clicked(IDC_HELP_LABEL, &CCalendarDlg::OnHelpLabel),
    msg::Clicked(IDC_VERSION_LABEL, &CCalendarDlg::OnVersionLabel),
    msg::Clicked(IDC_CONFIRM_BUTTON, &CCalendarDlg::OnConfirmMonth),
    msg::Clicked(IDC_DATE_CHECK_LABEL, &CCalendarDlg::OnDateCheckLabel),
    msg::Clicked(IDC_SAVE_BUTTON, &CCalendarDlg::OnSaveMonth),
    msg::Close(&CCalendarDlg::OnClose),
    msg::SetFocus(IDC_MONTH_EDIT, &CCalendarDlg::OnSetFocusMonth),
    msg::Clicked(IDC_SCREEN_COPY_BUTTON, &CCalendarDlg::OnScreenCopy),
    msg::CtlColor(&CCalendarDlg::OnCtlColor),
    msg::SetFocus(IDC_YEAR_EDIT, &CCalendarDlg::OnSetFocusYear),
    msg::Clicked(IDC_SETTINGS_LABEL, &CCalendarDlg::OnSettingsLabel),
};

CCalendarDlg::CCalendarDlg(CDialog* parent)
    : CDialog(kCalendarTemplate, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

CCalendarDlg::~CCalendarDlg() = default;

bool CCalendarDlg::OnMessage(Message& message) {
    return Dispatch<CCalendarDlg>(*this, kMessageMap, message);
}

void CCalendarDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONTH_SPIN, m_monthSpin);
    DDX_Control(pDX, IDC_YEAR_SPIN, m_yearSpin);
}

// The start-up sequence, in its order: later steps rely on what earlier ones did. The month edit
// gets the focus while it is still empty, so its focus handler records an empty base text; the
// base texts are set last, over what it recorded.
BOOL CCalendarDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        AddCalendarWindowMenu(*this, *systemMenu);
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // No save of this run has begun, so every temporary file of a save is a killed one's.
    RemoveLeftoverSaveFiles(std::chrono::system_clock::now());
    m_appearance.LoadColors();

    // The month spinner's up arrow goes toward 1 and the year's toward 0.
    m_monthSpin.SetRange(12, 1);
    m_yearSpin.SetRange(4000, 0);

    const LocalDate today = CurrentLocalDate();
    SetDlgItemText(IDC_TODAY_BANNER, TodayBanner(today));
    const QByteArray yearText = FormatInt("%4d", today.year);
    const QByteArray monthText = FormatInt("%2d", today.month);

    GetDlgItem(IDC_MONTH_EDIT)->SetFocus();

    m_editFont.CreatePointFont(120, u8"ＭＳ明朝");
    GetDlgItem(IDC_MONTH_EDIT)->SetFont(&m_editFont, TRUE);
    GetDlgItem(IDC_YEAR_EDIT)->SetFont(&m_editFont, TRUE);

    SetDlgItemText(IDC_MONTH_EDIT, monthText);
    SetDlgItemText(IDC_YEAR_EDIT, yearText);

    m_todayMonth = today.month;
    m_todayYear = today.year;
    m_todayDay = today.day;
    m_todayCell = LayOutMonth(today.year, today.month).firstWeekday + today.day;

    m_grid = qobject_cast<MonthGridControl*>(GetDlgItem(IDC_MONTH_GRID)->Widget());
    m_grid->SetColors([this](int cell) { return m_appearance.CellColors(cell); });
    m_grid->SetDayNotes(
        [this](int cell) { return RokuyoOfCell(ShownYear(), m_shownMonth.GridMonth(), cell); });
    QObject::connect(m_grid, &MonthGridControl::DayNumberPressed, Window(),
                     [this](int cell) { m_dayInput.OnDayNumberClicked(cell); });
    QObject::connect(&m_shownMonth, &MonthModel::MonthShown, Window(),
                     [this] { ShowMonthGrid(ShownYear(), m_shownMonth.GridMonth()); });
    m_grid->SetModel(&m_shownMonth);
    m_shownMonth.ShowMonth(today.year, today.month);
    LoadMonthFile(today.year, today.month);
    LoadPhraseTable();
    TellFilesLeftAlone();

    m_shownMonth.Tracking().baseYearText = yearText;
    m_shownMonth.Tracking().baseMonthText = monthText;

    // The edits show numbers only; their unit labels say what they are.
    GetDlgItem(IDC_MONTH_EDIT)->SetAccessibleName(mb(u8"月"));
    GetDlgItem(IDC_YEAR_EDIT)->SetAccessibleName(mb(u8"年"));
    new CalendarKeyboard(*this);
    m_unsavedTexts.Offer();
    return TRUE;
}

// Minimised, the window shows its icon centred; where the desktop does not paint minimised
// windows, the window icon stands for it instead.
void CCalendarDlg::OnPaint() {
    if (IsIconic() != FALSE) {
        QPainter painter(Window());
        CDC dc(&painter);
        const int x = (Window()->width() - kIconSize + 1) / 2;
        const int y = (Window()->height() - kIconSize + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
        return;
    }
    Default();
}

QIcon CCalendarDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CCalendarDlg::FocusFirstControl() {
    GetDlgItem(IDC_CONFIRM_BUTTON)->SetFocus();
}

EditTexts CCalendarDlg::Edits() {
    return EditTexts{GetDlgItemText(IDC_MONTH_EDIT), GetDlgItemText(IDC_YEAR_EDIT)};
}

void CCalendarDlg::SetEdits(const EditTexts& edits) {
    SetDlgItemText(IDC_MONTH_EDIT, edits.month);
    SetDlgItemText(IDC_YEAR_EDIT, edits.year);
}

bool CCalendarDlg::DayClickAccepted() {
    return AcceptDayClick(*this);
}

CBitmap CCalendarDlg::WindowPicture() const {
    return CWindowDC(this).CopyBitmap();
}

HBRUSH CCalendarDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    const HBRUSH baseBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : kNoId;
    return m_appearance.CtlColor(*pDC, id, nCtlColor, baseBrush);
}

// The close box, Esc and Enter outside a push button all end the window through the same
// question; the window then ends at once, without going through OnCancel again.
void CCalendarDlg::CloseAfterQuestion() {
    if (m_unsavedTexts.CloseAfterQuestion()) {
        EndDialog(IDCANCEL);
    }
}

void CCalendarDlg::OnCommitData(SessionCommit& session) {
    if (m_unsavedTexts.EndBeforeLogout(session)) {
        EndDialog(IDCANCEL);
    }
}

// Writes the leap-year message and sets the holiday names; the grid lays out the day numbers
// from the model. Leaves the shown year and month alone.
int CCalendarDlg::ShowMonthGrid(int year, int month) {
    const MonthLayout layout = LayOutMonth(year, month);
    SetDlgItemText(IDC_LEAP_YEAR_LABEL, QByteArray());
    if (layout.leapYear) {
        SetDlgItemText(IDC_LEAP_YEAR_LABEL, LeapYearMessage());
    }
    ShowHolidayMarking(Grid(), year, month);
    return layout.firstWeekday;
}
