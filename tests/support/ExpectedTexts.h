// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include "core/Text.h"

// The program's message texts and captions as the tests expect them, written out here once and
// never taken from the program, so that a changed text fails the tests that show it.

inline QByteArray ConfirmFirstText() {
    return mb(u8"年月を変更した場合は\n\n年月確定ボタンを押して下さい。");
}
inline QByteArray MonthChangedText() {
    return mb(u8"月を変更した場合は\n\n年月確定ボタンを押して下さい。");
}
inline QByteArray YearChangedText() {
    return mb(u8"年を変更した場合は\n\n年月確定ボタンを押して下さい。");
}
inline QByteArray CautionCaption() {
    return mb(u8"注意");
}
inline QByteArray SaveFirstText() {
    return mb(u8"予定が変更された可能性があります。\n\n月間予定保存を押して下さい。");
}
// With a blank before it.
inline QByteArray WarningCaption() {
    return mb(u8" 警告");
}
inline QByteArray CloseQuestionText() {
    return mb(
        u8"予定が変更されています。\n\n保存する場合は「いいえ」を押して、月間予定保存を押して"
        u8"下さい。\n\n保存せずに終了する時は「はい」を押して下さい。");
}
inline QByteArray CloseQuestionCaption() {
    return mb(u8"保存せずに終了しますか？");
}
inline QByteArray OverwriteText() {
    return mb(u8" 今月の予定は保存されています。\n\n   上書きしますか？");
}
inline QByteArray OverwriteCaption() {
    return mb(u8"上書きしますか？");
}
inline QByteArray SavedText() {
    return mb(u8"予定を保存しました。");
}
inline QByteArray SavedCaption() {
    return mb(u8"保存完了");
}
inline QByteArray CannotCreateText() {
    return mb(u8"ファイルを作成出来ません。");
}
inline QByteArray CannotOpenText() {
    return mb(u8"ファイルを開くことが出来ません。");
}
