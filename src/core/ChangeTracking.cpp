// SPDX-License-Identifier: MIT
#include "core/ChangeTracking.h"

#include "core/Text.h"

// Decides whether a day click, a save, a confirm or a close may go on, from flags and texts that
// all the rules share. A confirm takes the edits' texts as the base and sets g_justConfirmed,
// which lets the next click or save pass without comparing; an accepted click or save clears that
// mark again. An accepted click also records the texts that a refused confirm may hand back. The
// rules show nothing themselves: each returns a verdict, and MessageText supplies the words for
// it.
int g_scheduleModified = 0;
int g_scheduleDeleted = 0;
int g_monthSaved = 0;
int g_justConfirmed = 0;
int g_confirmPending = 0;
int g_editTouched = 0;
QByteArray g_baseYearText;
QByteArray g_baseMonthText;
QByteArray g_editedYearText;
QByteArray g_editedMonthText;

void ResetChangeTracking() {
    g_scheduleModified = 0;
    g_scheduleDeleted = 0;
    g_monthSaved = 0;
    g_justConfirmed = 0;
    g_confirmPending = 0;
    g_editTouched = 0;
    g_baseYearText.clear();
    g_baseMonthText.clear();
    g_editedYearText.clear();
    g_editedMonthText.clear();
}

TrackingVerdict DecideDayClick(const EditTexts& edits) {
    // Once set, this mark refuses each click and save, even when the edits have gone back to their
    // base texts, until DecideConfirm clears it.
    if (g_confirmPending == kMarkSet) {
        return {false, TrackingMessage::ConfirmFirst, std::nullopt};
    }
    // With base month "5", edit month "6", g_editTouched at 111 and no confirm just made, the
    // click is refused and the pending mark set. The bytes are compared, not the numbers, so "05"
    // differs from "5" too.
    if (g_justConfirmed == 0 && g_editTouched == kMarkSet &&
        (edits.month != g_baseMonthText || edits.year != g_baseYearText)) {
        g_confirmPending = kMarkSet;
        return {false, TrackingMessage::ConfirmFirst, std::nullopt};
    }
    g_justConfirmed = 0;
    g_editTouched = 0;
    g_editedMonthText = edits.month;
    g_editedYearText = edits.year;
    return {true, TrackingMessage::None, std::nullopt};
}

TrackingVerdict DecideSave(const EditTexts& edits) {
    if (g_confirmPending == kMarkSet) {
        return {false, TrackingMessage::ConfirmFirst, std::nullopt};
    }
    // Unlike a day click, a refusal here leaves g_confirmPending alone: the verdict hands the base
    // texts back, so no changed month is left to confirm.
    if (g_justConfirmed == 0 && g_editTouched == kMarkSet) {
        const EditTexts base{g_baseMonthText, g_baseYearText};
        // The month is tested first. When both edits differ, only the month message is given, but
        // `base` restores both.
        if (edits.month != g_baseMonthText) {
            return {false, TrackingMessage::ConfirmMonthFirst, base};
        }
        if (edits.year != g_baseYearText) {
            return {false, TrackingMessage::ConfirmYearFirst, base};
        }
    }
    g_justConfirmed = 0;
    g_editTouched = 0;
    return {true, TrackingMessage::None, std::nullopt};
}

void MarkMonthSaved() {
    g_scheduleModified = 0;
    g_scheduleDeleted = 0;
    // With this flag at 1, DecideConfirm no longer refuses.
    g_monthSaved = kFlagSet;
}

TrackingVerdict DecideConfirm(const EditTexts& edits) {
    // These four assignments come before the check, so a refused confirm has also moved the base
    // and cleared the pending mark.
    g_justConfirmed = kMarkSet;
    g_confirmPending = 0;
    g_baseMonthText = edits.month;
    g_baseYearText = edits.year;
    if (g_scheduleModified == kFlagSet && g_monthSaved == 0) {
        std::optional<EditTexts> restore;
        // `restore` stays empty when the edits already hold the texts of the last accepted click,
        // which leaves nothing to put back.
        if (edits.month != g_editedMonthText || edits.year != g_editedYearText) {
            restore = EditTexts{g_editedMonthText, g_editedYearText};
        }
        return {false, TrackingMessage::SaveFirst, restore};
    }
    return {true, TrackingMessage::None, std::nullopt};
}

bool HasUnsavedTexts() {
    return g_scheduleModified == kFlagSet || g_scheduleDeleted == kFlagSet;
}

TrackingVerdict DecideClose() {
    if (HasUnsavedTexts()) {
        // Not accepting here means asking first. No flag changes, so after a No the texts still
        // count as unsaved.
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
    // Reached for None, which gives an empty text and caption.
    return {};
}
