// SPDX-License-Identifier: MIT
#include "month/UnsavedTexts.h"

#include "core/ChangeTracking.h"
#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "core/RecoveryFile.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "month/MonthFile.h"
#include "month/MonthSelection.h"
#include "month/MonthWindow.h"
#include "month/RecoveryKeeping.h"
#include "platform/SessionCommit.h"

void RemoveRecoveryFile() {
    DiscardRecoveryFile();
}

// The month's own file is never written here: only the save does that, when the user asks.
// A recovery file that cannot be written, or would be too large to read back, leaves the texts
// where they always were, in the window, unsaved as before; the register itself has worked.
void UnsavedTexts::Keep() {
    const MonthModel& shown = m_window.Month();
    UnsavedMonth unsaved;
    unsaved.year = shown.Year();
    unsaved.month = shown.Month();
    unsaved.texts = shown.Texts();
    KeepRecoveryFile(unsaved);
}

// Yes shows the kept month with its texts, registered and unsaved, as if typed in this session:
// the edits name it, the confirm and the close ask as they do for typed texts, and the save
// writes that month's file. No removes the recovery file. A file that is not a whole recovery
// file is not asked about; the next register or save replaces or removes it. One too large to
// read is named with the other files left alone, and stays.
void UnsavedTexts::Offer() {
    const std::optional<UnsavedMonth> unsaved = ReadRecoveryFile();
    m_file.TellFilesLeftAlone();
    if (!unsaved) {
        return;
    }
    const QByteArray when = QByteArray::number(unsaved->year) + mb(u8"年") +
                            QByteArray::number(unsaved->month) + mb(u8"月");
    const int answer = m_window.Tell(
        mb(u8"保存されていない予定が残っています（") + when +
            mb(u8"）。\n\n予定を元に戻しますか？\n\n「いいえ」を押すと、残っている予定は"
               u8"消去されます。"),
        mb(u8"予定の復元"), MB_YESNO);
    if (answer != IDYES) {
        RemoveRecoveryFile();
        return;
    }
    const QByteArray yearText = FormatInt("%4d", unsaved->year);
    const QByteArray monthText = FormatInt("%2d", unsaved->month);
    m_window.SetEdits(EditTexts{monthText, yearText});
    MonthModel& shown = m_window.Month();
    // The save compares with what was loaded for the month it writes; the month shown at start
    // is loaded already.
    if (unsaved->year != shown.Year() || unsaved->month != shown.Month()) {
        m_selection.Show(unsaved->year, unsaved->month);
    }
    shown.SetTexts(unsaved->texts);
    ChangeTracking& tracking = shown.Tracking();
    tracking.baseYearText = tracking.editedYearText = yearText;
    tracking.baseMonthText = tracking.editedMonthText = monthText;
    tracking.scheduleModified = kFlagSet;
    tracking.monthSaved = 0;
}

// The close box, Esc and Enter outside a push button all end the window through the same
// question; the window then ends at once, without going through its cancel again.
bool UnsavedTexts::CloseAfterQuestion() {
    if (!AllowClose(m_window)) {
        return false;
    }
    RemoveRecoveryFile();
    return true;
}

// A logout asks the close question where the session manager lets the program ask: Yes ends the
// window without saving and lets the logout go on, No asks the session manager to cancel it.
// Without leave to ask, the recovery file already holds the unsaved texts for the next start.
bool UnsavedTexts::EndBeforeLogout(SessionCommit& session) {
    if (!HasUnsavedTexts(m_window.Month().Tracking())) {
        return false;
    }
    if (!session.AllowsInteraction()) {
        return false;
    }
    if (!AllowClose(m_window)) {
        session.Cancel();
        return false;
    }
    RemoveRecoveryFile();
    return true;
}
