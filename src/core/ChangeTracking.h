// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

inline constexpr int kFlagSet = 1;
inline constexpr int kMarkSet = 111;

// The state that keeps three things together: the month shown in the grid, the year and month
// standing in the edits, and the texts on disk. The month model holds one; a fresh value is the
// state of program start. The first three flags are 0 or kFlagSet; the last three are 0 or
// kMarkSet, and the rules compare with exactly these values.
struct ChangeTracking {
    int scheduleModified = 0;
    int scheduleDeleted = 0;
    int monthSaved = 0;
    int justConfirmed = 0;
    int confirmPending = 0;
    int editTouched = 0;
    // The edits' texts when they last gained the focus (base) and at the last accepted day click
    // (edited). CP932 bytes, compared byte by byte.
    QByteArray baseYearText;
    QByteArray baseMonthText;
    QByteArray editedYearText;
    QByteArray editedMonthText;
};

// The year and month edits' texts as a rule reads them, or as it puts them back.
struct EditTexts {
    QByteArray month;
    QByteArray year;
};

// The message a rule has the window show.
enum class TrackingMessage {
    None,
    ConfirmFirst,        // a changed year or month waits for the confirm
    ConfirmMonthFirst,   // the save found the month edit changed
    ConfirmYearFirst,    // the save found the year edit changed
    SaveFirst,           // the confirm found registered or deleted texts unsaved
    CloseWithoutSaving,  // the close asks, Yes or No, while texts are unsaved
};

// What a rule decides: whether the handler goes on, which message the window shows first, and
// which texts go back into the edits after the message. Each Decide function also changes the
// flags exactly as its rule states, as the decision is made.
struct TrackingVerdict {
    bool accept;
    TrackingMessage message;
    std::optional<EditTexts> restore;
};

// A day click: refused while a changed year or month waits for the confirm. Accepted, it
// records the edits' texts as those of the last accepted day click.
TrackingVerdict DecideDayClick(ChangeTracking& tracking, const EditTexts& edits);
// The save: refused the same way, and when the edits were changed since they last gained the
// focus (they then go back to their texts of that moment). The unsaved state is left as it is:
// only MarkMonthSaved clears it, once the month file has been written completely.
TrackingVerdict DecideSave(ChangeTracking& tracking, const EditTexts& edits);
void MarkMonthSaved(ChangeTracking& tracking);
// The confirm: the edits' texts become the base; refused while registered or deleted texts are
// unsaved, and the edits then go back to the year and month of the last accepted day click.
TrackingVerdict DecideConfirm(ChangeTracking& tracking, const EditTexts& edits);
// Whether registered or deleted texts are unsaved.
bool HasUnsavedTexts(const ChangeTracking& tracking);
// A text registered in a day, or a day's text deleted, in the input dialog.
void MarkTextRegistered(ChangeTracking& tracking);
void MarkTextDeleted(ChangeTracking& tracking);
// The close: accepted at once with nothing unsaved; otherwise the verdict is not to close
// unless the user answers Yes to CloseWithoutSaving.
TrackingVerdict DecideClose(const ChangeTracking& tracking);

// The text and caption of a message (empty for None).
struct TrackingMessageText {
    QByteArray text;
    QByteArray caption;
};
TrackingMessageText MessageText(TrackingMessage message);
