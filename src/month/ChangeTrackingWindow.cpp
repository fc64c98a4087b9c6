// SPDX-License-Identifier: MIT
#include "month/ChangeTrackingWindow.h"

#include "core/MonthModel.h"
#include "month/MonthWindow.h"

namespace {

// Shows the verdict's message, then puts the edits' texts back where it says so.
bool Apply(MonthWindow& window, const TrackingVerdict& verdict) {
    if (verdict.message != TrackingMessage::None) {
        const TrackingMessageText shown = MessageText(verdict.message);
        window.Tell(shown.text, shown.caption, MB_OK);
    }
    // An empty restore leaves the edits as the user typed them. The texts change only after the
    // message box has returned.
    if (verdict.restore) {
        window.SetEdits(*verdict.restore);
    }
    return verdict.accept;
}

}  // namespace

bool AcceptDayClick(MonthWindow& window) {
    return Apply(window, DecideDayClick(window.Month().Tracking(), window.Edits()));
}

bool AcceptSave(MonthWindow& window) {
    return Apply(window, DecideSave(window.Month().Tracking(), window.Edits()));
}

bool AcceptConfirm(MonthWindow& window) {
    return Apply(window, DecideConfirm(window.Month().Tracking(), window.Edits()));
}

// This does not go through Apply because here the user's answer, not the verdict, decides once
// there is a question. The verdict's accept counts only when it carries no message.
bool AllowClose(MonthWindow& window) {
    const TrackingVerdict verdict = DecideClose(window.Month().Tracking());
    if (verdict.message == TrackingMessage::None) {
        return verdict.accept;
    }
    const TrackingMessageText question = MessageText(verdict.message);
    // Any answer but Yes keeps the window open. UnsavedTexts removes the recovery file on true, so
    // true must mean that the texts may be lost.
    return window.Tell(question.text, question.caption, MB_YESNO) == IDYES;
}
