// SPDX-License-Identifier: MIT
#include "app/CalendarDlg.h"
#include "core/Text.h"
#include "platform/Clipboard.h"
#include "platform/WindowDC.h"

// The program cannot print: the picture of the whole window goes to the clipboard instead, to
// be pasted into a word processor or a spreadsheet and printed from there. The clipboard then
// holds that picture only. Where there is no clipboard to write to, nothing is said.
void CCalendarDlg::OnScreenCopy() {
    const CWindowDC windowDC(this);
    if (!SetClipboardBitmap(windowDC.CopyBitmap())) {
        return;
    }
    MessageBox(mb(u8"転送完了しました。ワード、エクセル等で\n\n貼り付けてから印刷して下さい。"),
               mb(u8"転送完了"), MB_OK);
}
