// SPDX-License-Identifier: MIT
#include "platform/Dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/Text.h"
#include "platform/Accessibility.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/ComboBoxControl.h"
#include "platform/DialogWindow.h"
#include "platform/EditControl.h"
#include "platform/FreedMemory.h"
#include "platform/GroupBoxControl.h"
#include "platform/MonthCalendarControl.h"
#include "platform/MonthGridControl.h"
#include "platform/PushButtonControl.h"
#include "platform/RadioButtonControl.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/StaticControl.h"
#include "platform/Ui.h"
#include "platform/UpDownControl.h"
#include "platform/WinApp.h"
#include "platform/WindowGeometry.h"

namespace {

// The typed window object GetDlgItem hands out for a control no member is bound to.
std::unique_ptr<CWnd> WindowObjectFor(ControlKind kind) {
    switch (kind) {
        case ControlKind::ComboBox:
            return std::make_unique<CComboBox>();
        case ControlKind::RadioButton:
            return std::make_unique<CButton>();
        case ControlKind::UpDown:
            return std::make_unique<CSpinButtonCtrl>();
        // Kinds with no window class of their own here, push buttons among them, are served by a
        // plain CWnd.
        default:
            return std::make_unique<CWnd>();
    }
}

}  // namespace

// Points the member at the same control as the wrapper BuildControls made for the ID, then records
// it in m_bound, which GetDlgItem searches first. It therefore works only while the controls
// exist, as they do when OnInitDialog runs the data exchange. An ID without a wrapper leaves the
// member unchanged.
void DDX_Control(CDataExchange* pDX, int id, CWnd& member) {
    CDialog* dialog = pDX->m_pDlgWnd;
    const auto wrapper = dialog->m_wrappers.find(id);
    if (wrapper == dialog->m_wrappers.end()) {
        return;
    }
    member.m_control = wrapper->second->m_control;
    dialog->m_bound[id] = &member;
}

// The template is held by reference, not copied, so it must outlive the dialog.
CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog* parent)
    : m_template(dialogTemplate), m_parent(parent) {}

// DestroyWindow is not used here because it writes to each bound member, and by now those of a
// derived class are destroyed.
CDialog::~CDialog() {
    // The derived part, bound members included, is gone by now: only the window goes.
    m_bound.clear();
    ReleaseWindow();
}

// OnInitDialog may already have called EndDialog; the modal run is then skipped and that result
// returned. The result outlives the window, so Result can still be asked afterwards.
int CDialog::DoModal() {
    Create();
    if (!m_ended) {
        CurrentUi().RunModal(*this);
    }
    DestroyWindow();
    ReleaseFreedMemorySoon();
    return m_result;
}

// The outcome is stored before done is called, so a close event that reaches the window from here
// on finds IsEnded true and is accepted. Without a window only the outcome is kept.
void CDialog::EndDialog(int result) {
    m_ended = true;
    m_result = result;
    if (m_window != nullptr) {
        m_window->done(result);
    }
}

// A parent dialog decides the matter even if it has no window at the moment. Without a parent the
// application's main window serves, unless it is this very dialog, which cannot own its own
// window.
QWidget* CDialog::OwnerWindow() const {
    if (m_parent != nullptr) {
        return m_parent->Window();
    }
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd != this) {
        return app->m_pMainWnd->Window();
    }
    return nullptr;
}

// Starts from a clean state, so the same object can be run again: an earlier window goes, and the
// result is IDCANCEL until EndDialog gives another. The controls have to be built before
// OnInitDialog, whose data exchange looks them up by ID.
void CDialog::Create() {
    DestroyWindow();
    m_ended = false;
    m_result = IDCANCEL;
    QWidget* owner = OwnerWindow();
    m_window = new DialogWindow(this, owner);
    // CustomizeWindowHint turns off Qt's default title bar hints, so only the parts named here
    // appear, plus the minimise button where the template asks for it.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (owner == nullptr) {
        // A window of its own, with its own taskbar entry.
        flags = (flags & ~Qt::Dialog) | Qt::Window;
    }
    if (m_template.minimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    m_window->setWindowFlags(flags);
    m_window->setWindowTitle(FromCp932(mb(m_template.caption)));
    const QFont font = DialogFont(m_template.fontFace, m_template.fontPoints);
    m_window->setFont(font);
    // Dialog units are scaled by the dialog's font. BuildControls measures with the window's font
    // again, so the font must be set on the window before the controls are built.
    const DialogUnits units(font);
    m_window->setFixedSize(units.Size(m_template.width, m_template.height));
    m_systemBrush.CreateSolidBrush(GetSysColorDialog());

    m_systemMenu = CMenu();
    m_systemMenu.AppendWindowCommand(SC_MOVE, mb(u8"移動(&M)"));
    if (m_template.minimizeBox) {
        m_systemMenu.AppendWindowCommand(SC_MINIMIZE, mb(u8"最小化(&N)"));
    }
    m_systemMenu.AppendSeparator();
    m_systemMenu.AppendWindowCommand(SC_CLOSE, mb(u8"閉じる(&C)\tAlt+F4"));

    BuildControls();
    // As on Win32, FALSE means that OnInitDialog has placed the focus itself, and it must not be
    // moved.
    if (OnInitDialog() != FALSE) {
        FocusFirstTabStop();
    }
}

// Builds the controls in one pass over the template, carrying the last edit field, the last tab
// stop and the open radio group from entry to entry. Each entry adds exactly one item to
// m_controls, so a control and its template entry share an index; FocusFirstTabStop relies on
// that.
void CDialog::BuildControls() {
    InstallControlAccessibility();
    const DialogUnits units(m_window->font());
    std::vector<RadioButtonControl*> group;
    std::vector<std::vector<RadioButtonControl*>> radioGroups;
    QWidget* previousTabStop = nullptr;
    EditControl* previousEdit = nullptr;
    for (const ControlTemplate& t : m_template.controls) {
        Control* control = nullptr;
        QRect geometry = units.Rect(t.x, t.y, t.width, t.height);
        // The group bit on a control of any kind closes the group collected so far, before the
        // control itself is built. Radio buttons A (with the bit), B and C (with the bit) thus
        // give the groups A, B and C alone.
        if ((t.style & ws::kGroup) != 0 && !group.empty()) {
            radioGroups.push_back(group);
            group.clear();
        }
        switch (t.kind) {
            case ControlKind::Static:
                control = new StaticControl(this, t, m_window);
                break;
            case ControlKind::Edit:
                control = new EditControl(this, t, m_window);
                break;
            case ControlKind::PushButton:
                control = new PushButtonControl(this, t, m_window);
                break;
            case ControlKind::RadioButton: {
                auto* radio = new RadioButtonControl(this, t, m_window);
                group.push_back(radio);
                control = radio;
                break;
            }
            case ControlKind::GroupBox:
                control = new GroupBoxControl(this, t, m_window);
                break;
            case ControlKind::ComboBox: {
                auto* combo = new ComboBoxControl(this, t, m_window);
                // The template's height is that of the open list; the closed box is one line.
                geometry.setHeight(combo->sizeHint().height());
                control = combo;
                break;
            }
            case ControlKind::UpDown: {
                // The buddy is the latest edit field built, even if other controls stand between.
                // Without one, the arrows keep the rectangle from their template entry.
                EditControl* buddy = (t.style & uds::kAutoBuddy) != 0 ? previousEdit : nullptr;
                control = new UpDownControl(this, t, buddy, m_window);
                if (buddy != nullptr && (t.style & uds::kAlignRight) != 0) {
                    // Placed inside the buddy's right edge; the buddy gives up that width.
                    QRect edit = buddy->geometry();
                    // QRect::right is left + width - 1, hence the + 1. For an edit at x 10, 50
                    // wide, right is 59; arrows 12 wide start at 48, and the edit shrinks to 38,
                    // covering 10 to 47, so the two touch without overlapping.
                    geometry = QRect(edit.right() - geometry.width() + 1, edit.top(),
                                     geometry.width(), edit.height());
                    edit.setWidth(edit.width() - geometry.width());
                    buddy->setGeometry(edit);
                }
                break;
            }
            case ControlKind::MonthCalendar:
                control = new MonthCalendarControl(this, t, m_window);
                break;
            case ControlKind::MonthGrid: {
                // A template that lists a month grid control must also set monthGrid, which is
                // dereferenced here. The grid supplies its own rectangle, which replaces the one
                // from the template entry.
                auto* grid = new MonthGridControl(this, t, *m_template.monthGrid, units, m_window);
                geometry = grid->DialogRect();
                control = grid;
                break;
            }
        }
        QWidget* widget = control->Widget();
        // The geometry is set before the next entry is built, since up-down arrows read it from
        // their buddy.
        widget->setGeometry(geometry);
        if (t.kind == ControlKind::Edit) {
            previousEdit = static_cast<EditControl*>(control);
        }
        // The kinds left out here keep the focus policy they were built with. The others take the
        // focus by Tab and click with the tab stop bit, and by click alone without it.
        if (t.kind != ControlKind::Static && t.kind != ControlKind::GroupBox &&
            t.kind != ControlKind::UpDown && t.kind != ControlKind::MonthGrid) {
            widget->setFocusPolicy((t.style & ws::kTabStop) != 0 ? Qt::StrongFocus
                                                                 : Qt::ClickFocus);
            if ((t.style & ws::kTabStop) != 0) {
                if (previousTabStop != nullptr) {
                    QWidget::setTabOrder(previousTabStop, widget);
                }
                previousTabStop = widget;
            }
        }
        m_controls.push_back(control);
        // A control with kNoId gets no wrapper, so GetDlgItem cannot find it. If an ID is
        // repeated, the later control replaces the earlier one in the map.
        if (t.id != kNoId) {
            std::unique_ptr<CWnd> wrapper = WindowObjectFor(t.kind);
            wrapper->m_control = control;
            m_wrappers[t.id] = std::move(wrapper);
        }
    }
    // No group bit follows the last group to close it, so it is added here.
    if (!group.empty()) {
        radioGroups.push_back(group);
    }
    // A group of radio buttons that no tab stop reaches could only be chosen with the mouse: its
    // first button joins the Tab order after the template's own stops, and the arrow keys move
    // within the group. Nothing of this shows until a key is pressed.
    for (const std::vector<RadioButtonControl*>& radios : radioGroups) {
        for (RadioButtonControl* radio : radios) {
            radio->SetGroup(radios);
        }
        // StrongFocus includes Tab; the ClickFocus given above to buttons without the tab stop bit
        // does not, so one button with the bit is enough for the whole group.
        const bool reached = std::any_of(radios.begin(), radios.end(), [](const QWidget* radio) {
            return radio->focusPolicy() == Qt::StrongFocus;
        });
        if (!reached) {
            // The group's buttons follow each other in the focus chain, so Tab from any of them
            // goes on to what follows the group.
            radios.front()->setFocusPolicy(Qt::StrongFocus);
            for (RadioButtonControl* radio : radios) {
                if (previousTabStop != nullptr) {
                    QWidget::setTabOrder(previousTabStop, radio);
                }
                previousTabStop = radio;
            }
        }
    }
    // The first control of the template lies on top.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        (*it)->Widget()->raise();
    }
}

// Lends the control to a temporary CWnd to use its SetFocus, and detaches it before the object
// goes. If the template has no tab stop, the focus is left alone.
void CDialog::FocusFirstTabStop() {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if ((m_template.controls[i].style & ws::kTabStop) != 0) {
            CWnd focus;
            focus.m_control = m_controls[i];
            focus.SetFocus();
            focus.m_control = nullptr;
            return;
        }
    }
}

// Bound members belong to the derived dialog and outlive the window, so their control pointers are
// cleared before the controls go. The bindings are dropped as well: after the next Create the
// members must be bound again through DDX_Control.
void CDialog::DestroyWindow() {
    for (auto& [id, member] : m_bound) {
        member->m_control = nullptr;
    }
    m_bound.clear();
    ReleaseWindow();
}

void CDialog::ReleaseWindow() {
    if (m_window == nullptr) {
        return;
    }
    m_wrappers.clear();
    m_controls.clear();
    // No event reaches the handlers while the widgets go.
    DialogWindow* window = m_window;
    // Send returns at once when m_window is null, so the pointer has to be cleared before the
    // delete and not after it.
    m_window = nullptr;
    delete window;
}

// A bound member takes precedence over the wrapper. The wrapper handed out for an unbound control
// is owned by m_wrappers and goes with the window, so a caller must not keep it beyond
// DestroyWindow.
CWnd* CDialog::GetDlgItem(int id) {
    if (const auto bound = m_bound.find(id); bound != m_bound.end()) {
        return bound->second;
    }
    if (const auto wrapper = m_wrappers.find(id); wrapper != m_wrappers.end()) {
        return wrapper->second.get();
    }
    return nullptr;
}

QByteArray CDialog::GetDlgItemText(int id) {
    const CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->GetWindowText() : QByteArray();
}

void CDialog::SetDlgItemText(int id, const QByteArray& text) {
    if (CWnd* item = GetDlgItem(id)) {
        item->SetWindowText(text);
    }
}

int CDialog::MessageBox(const QByteArray& text, const QByteArray& caption, UINT type) {
    QByteArray shownCaption = caption;
    if (shownCaption.isEmpty() && AfxGetApp() != nullptr) {
        shownCaption = AfxGetApp()->AppTitle();
    }
    return CurrentUi().MessageBox(this, text, shownCaption, type);
}

// Hands out the live menu, not a copy. Create replaces it with a fresh one before OnInitDialog
// runs, so items have to be appended from OnInitDialog onwards; anything added earlier is lost.
CMenu* CDialog::GetSystemMenu(BOOL) {
    return &m_systemMenu;
}

void CDialog::SetIcon(const QIcon& icon, BOOL) {
    if (m_window != nullptr) {
        m_window->SetIconSoon(icon);
    }
}

BOOL CDialog::IsIconic() const {
    return m_window != nullptr && m_window->isMinimized() ? TRUE : FALSE;
}

void CDialog::RedrawWindow() {
    if (m_window == nullptr) {
        return;
    }
    // The window's repaint takes in every control, each asking for its colours afresh.
    m_window->update();
}

void CDialog::SetForegroundWindow() {
    if (m_window == nullptr) {
        return;
    }
    // Only the minimised flag is removed, so a maximised state, for one, is kept.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->activateWindow();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != m_window) {
        modal->raise();
        modal->activateWindow();
    }
}

QWidget* CDialog::Window() const {
    return m_window;
}

// Handlers can send further messages: SC_CLOSE sends Close, whose default sends the IDCANCEL
// command, each nested in the one before. The outer message is therefore saved and put back;
// otherwise a later call of Default in the outer handler would process the inner message, which
// may no longer exist.
void CDialog::Send(Message& message) {
    if (m_window == nullptr) {
        return;
    }
    Message* outer = m_current;
    m_current = &message;
    if (!OnMessage(message)) {
        DefaultProcessing(message);
    }
    m_current = outer;
}

void CDialog::SendCommand(int id) {
    Message command(Msg::Command, id);
    Send(command);
}

void CDialog::SendSysCommand(UINT command) {
    Message sys(Msg::SysCommand);
    sys.command = command;
    Send(sys);
}

// The answer travels back in the message: DefaultProcessing stores the brush there, and it is read
// once Send has returned.
HBRUSH CDialog::SendCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) {
    Message color(Msg::CtlColor);
    color.dc = dc;
    color.wnd = wnd;
    color.ctlType = ctlType;
    Send(color);
    return color.brush;
}

BOOL CDialog::OnInitDialog() {
    // As in MFC, FALSE stands for filling the controls from the dialog's data, and the TRUE in
    // OnOK for reading them back.
    CDataExchange dx{this, FALSE};
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    CDataExchange dx{this, TRUE};
    DoDataExchange(&dx);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::OnMessage(Message&) {
    return false;
}

// The brush returned stays the dialog's own; Create sets its colour before any control exists that
// could ask for it.
HBRUSH CDialog::OnCtlColor(CDC* dc, CWnd*, UINT) {
    dc->SetTextColor(GetSysColorWindowText());
    dc->SetBkColor(GetSysColorDialog());
    return &m_systemBrush;
}

// The items of the window's own menu run themselves; the window's commands do their usual work.
void CDialog::OnSysCommand(UINT command) {
    if (m_systemMenu.Run(command) || m_window == nullptr) {
        return;
    }
    // Win32 uses the low four bits of a system command itself, so the command is masked before it
    // is compared.
    switch (command & kSysCommandMask) {
        case SC_MOVE:
            // The handle is null until the native window has been created, and before that there
            // is nothing to move.
            if (m_window->windowHandle() != nullptr) {
                m_window->windowHandle()->startSystemMove();
            }
            break;
        case SC_MINIMIZE:
            m_window->showMinimized();
            break;
        case SC_CLOSE: {
            // Sent as a message instead of calling OnClose directly, so that the derived class's
            // dispatch table sees it first.
            Message close(Msg::Close);
            Send(close);
            break;
        }
        default:
            break;
    }
}

void CDialog::OnClose() {
    // As on Win32, closing a dialog is its cancel command.
    SendCommand(IDCANCEL);
}

void CDialog::OnPaint() {}

// Lets a handler add the default step to its own work. Outside a dispatch m_current is null and
// nothing happens.
void CDialog::Default() {
    if (m_current != nullptr) {
        DefaultProcessing(*m_current);
    }
}

// Commands other than IDOK and IDCANCEL have no default effect. OnOK and OnCancel are virtual, so
// overrides in the derived class run from here. For QueryDragIcon the message goes back to its
// sender unchanged.
void CDialog::DefaultProcessing(Message& message) {
    switch (message.kind) {
        case Msg::Command:
            if (message.id == IDOK) {
                OnOK();
            } else if (message.id == IDCANCEL) {
                OnCancel();
            }
            break;
        case Msg::Close:
            OnClose();
            break;
        case Msg::SysCommand:
            OnSysCommand(message.command);
            break;
        case Msg::CtlColor:
            message.brush = OnCtlColor(message.dc, message.wnd, message.ctlType);
            break;
        case Msg::Paint:
            OnPaint();
            break;
        case Msg::SetFocus:
        case Msg::QueryDragIcon:
            break;
    }
}

std::vector<QWidget*> CDialog::ControlWidgets() const {
    std::vector<QWidget*> widgets;
    widgets.reserve(m_controls.size());
    for (Control* control : m_controls) {
        widgets.push_back(control->Widget());
    }
    return widgets;
}

// A text change can change what any day's reading says (a day's schedule text is in it), so all
// are announced again.
void CDialog::AccessibleTextsChanged() {
    if (!QAccessible::isActive() || m_descriptionsPending || m_window == nullptr) {
        return;
    }
    m_descriptionsPending = true;
    // The flag folds repeated requests into one: ten text changes within one handler lead to a
    // single round. With the window as context object, Qt drops the call if the window is deleted
    // first, so the lambda cannot reach deleted controls.
    QTimer::singleShot(0, m_window, [this] {
        m_descriptionsPending = false;
        for (Control* control : m_controls) {
            if (auto* grid = qobject_cast<MonthGridControl*>(control->Widget())) {
                grid->DescriptionsChanged();
            }
        }
    });
}

void CDialog::ShowSystemMenu() {
    if (m_window != nullptr) {
        ShowSystemMenu(m_window->mapToGlobal(QPoint(0, 0)));
    }
}

void CDialog::ShowSystemMenu(const QPoint& globalPos) {
    // The popup is built afresh at each opening, so appended items and check marks are current;
    // the checked callback is optional and is tested before it is called.
    QMenu menu(m_window);
    for (const CMenu::Item& item : m_systemMenu.Items()) {
        if (item.separator) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(FromCp932(item.text));
            action->setData(item.id);
            if (item.checked && item.checked()) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
    // exec blocks until the menu closes and returns null if it was dismissed. A choice goes
    // through SendSysCommand, so the derived class can handle it before the default does.
    if (QAction* chosen = menu.exec(globalPos)) {
        SendSysCommand(chosen->data().toUInt());
    }
}
