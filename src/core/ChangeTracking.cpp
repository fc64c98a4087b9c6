// SPDX-License-Identifier: MIT
#include "core/ChangeTracking.h"

#include "core/Text.h"

// Decides whether a day click, a save, a confirm or a close may go on, from the flags and texts
// kept in one ChangeTracking. A day click that finds the edits changed sets confirmPending, which
// turns away further clicks and saves until DecideConfirm clears it. An accepted click records the
// edits' texts, and a refused confirm hands these back if the edits differ from them. Registering
// or deleting a text raises the unsaved flags that DecideConfirm and DecideClose look at, and
// MarkMonthSaved lowers them.
TrackingVerdict DecideDayClick(ChangeTracking& tracking, const EditTexts& edits) {
    if (tracking.confirmPending == kMarkSet) {
        return {false, TrackingMessage::ConfirmFirst, std::nullopt};
    }
    if (tracking.justConfirmed == 0 && tracking.editTouched == kMarkSet &&
        (edits.month != tracking.baseMonthText || edits.year != tracking.baseYearText)) {
        // Typing the old month back does not lift this: the check at the top refuses before the
        // texts are compared.
        tracking.confirmPending = kMarkSet;
        return {false, TrackingMessage::ConfirmFirst, std::nullopt};
    }
    tracking.justConfirmed = 0;
    tracking.editTouched = 0;
    tracking.editedMonthText = edits.month;
    tracking.editedYearText = edits.year;
    return {true, TrackingMessage::None, std::nullopt};
}

TrackingVerdict DecideSave(ChangeTracking& tracking, const EditTexts& edits) {
    if (tracking.confirmPending == kMarkSet) {
        return {false, TrackingMessage::ConfirmFirst, std::nullopt};
    }
    if (tracking.justConfirmed == 0 && tracking.editTouched == kMarkSet) {
        // Both texts go back even when only one differs, and the month is compared first: base 5
        // of 2006 with edits 6 of 2007 gives ConfirmMonthFirst and restores 5 and 2006.
        const EditTexts base{tracking.baseMonthText, tracking.baseYearText};
        if (edits.month != tracking.baseMonthText) {
            return {false, TrackingMessage::ConfirmMonthFirst, base};
        }
        if (edits.year != tracking.baseYearText) {
            return {false, TrackingMessage::ConfirmYearFirst, base};
        }
    }
    tracking.justConfirmed = 0;
    tracking.editTouched = 0;
    return {true, TrackingMessage::None, std::nullopt};
}

void MarkMonthSaved(ChangeTracking& tracking) {
    tracking.scheduleModified = 0;
    tracking.scheduleDeleted = 0;
    tracking.monthSaved = kFlagSet;
}

// The flags and the base change before the check for unsaved texts, so even a refused confirm ends
// the pending state and lets the next click or save pass without comparing the edits.
TrackingVerdict DecideConfirm(ChangeTracking& tracking, const EditTexts& edits) {
    tracking.justConfirmed = kMarkSet;
    tracking.confirmPending = 0;
    tracking.baseMonthText = edits.month;
    tracking.baseYearText = edits.year;
    if (tracking.scheduleModified == kFlagSet && tracking.monthSaved == 0) {
        std::optional<EditTexts> restore;
        if (edits.month != tracking.editedMonthText || edits.year != tracking.editedYearText) {
            restore = EditTexts{tracking.editedMonthText, tracking.editedYearText};
        }
        return {false, TrackingMessage::SaveFirst, restore};
    }
    return {true, TrackingMessage::None, std::nullopt};
}

bool HasUnsavedTexts(const ChangeTracking& tracking) {
    return tracking.scheduleModified == kFlagSet || tracking.scheduleDeleted == kFlagSet;
}

void MarkTextRegistered(ChangeTracking& tracking) {
    tracking.scheduleModified = kFlagSet;
    tracking.monthSaved = 0;
}

// Sets scheduleModified too, because DecideConfirm looks at that flag and not at scheduleDeleted.
void MarkTextDeleted(ChangeTracking& tracking) {
    tracking.monthSaved = 0;
    tracking.scheduleDeleted = kFlagSet;
    tracking.scheduleModified = kFlagSet;
}

// Changes no flag, so each further close asks again while texts stay unsaved.
TrackingVerdict DecideClose(const ChangeTracking& tracking) {
    if (HasUnsavedTexts(tracking)) {
        return {false, TrackingMessage::CloseWithoutSaving, std::nullopt};
    }
    return {true, TrackingMessage::None, std::nullopt};
}

TrackingMessageText MessageText(TrackingMessage message) {
    const QByteArray caution = mb(u8"注意");
    switch (message) {
        case TrackingMessage::None:
            break;
        case TrackingMessage::ConfirmFirst:
            return {mb(u8"年月を変更した場合は\n\n年月確定ボタンを押して下さい。"), caution};
        case TrackingMessage::ConfirmMonthFirst:
            return {mb(u8"月を変更した場合は\n\n年月確定ボタンを押して下さい。"), caution};
        case TrackingMessage::ConfirmYearFirst:
            return {mb(u8"年を変更した場合は\n\n年月確定ボタンを押して下さい。"), caution};
        case TrackingMessage::SaveFirst:
            return {mb(u8"予定が変更された可能性があります。\n\n月間予定保存を押して下さい。"),
                    mb(u8" 警告")};
        case TrackingMessage::CloseWithoutSaving:
            return {mb(u8"予定が変更されています。\n\n保存する場合は「いいえ」を押して、月間予定保"
                       u8"存を押し"
                       u8"て下さい。\n\n保存せずに終了する時は「はい」を押して下さい。"),
                    mb(u8"保存せずに終了しますか？")};
    }
    return {};
}
