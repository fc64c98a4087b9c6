// SPDX-License-Identifier: MIT
#include "res/SideDialogsResource.h"

#include <array>

namespace {

using K = ControlKind;

constexpr const char8_t* kFont = u8"ＭＳ Ｐゴシック";

// The style of the single push button in each dialog here; its ID 1 is IDOK, and as the default
// button it answers the Enter key.
constexpr std::uint32_t kDefaultButton = bs::kDefPushButton | ws::kTabStop;

// The text is broken by hand, with a blank line between lines, to suit a width of 184 units;
// rewording it means breaking it again. The eight lines and seven blanks share 135 units, 9 each.
// The array size is fixed too: an extra entry does not compile, but a missing one silently leaves
// a blank control at the end.
constexpr std::array<ControlTemplate, 5> kHelpControls{{
    {K::PushButton, 1, u8"閉じる", 82, 242, 50, 14, kDefaultButton},
    {K::Static, kNoId,
     u8"予定入力可能文字数が全角１８から３２文字になりカレンダーの\n\n"
     u8"画面が少し大きくなりました。解像度は８００＊６００以上でお使い\n\n"
     u8"下さい。カレンダーの日にちをクリックすると予定入力ダイアログ\n\n"
     u8"ボックスが開くのでリストボックスから予定を選択するか、キーボ\n\n"
     u8"ードで入力して下さい。予定入力後月間保存ボタンを押すと予定\n\n"
     u8"が保存され次回プログラムを起動した時予定が表示されます。\n\n"
     u8"カレンダーの色と今日の日付の色は設定をクリックして希望の\n\n"
     u8"色（色数少ないですが）に変更出来ます。",
     15, 23, 184, 135, 0},
    {K::Static, kNoId, u8"Ｏｋｕｒｉｍｏ　Ｖｅｒ7.01", 42, 4, 125, 11, ss::kCenter},
    {K::Static, kNoId,
     u8"ウィンドウのメニュー（Ａｌｔ＋Ｓｐａｃｅか背景の右クリック）の\n\n"
     u8"「印刷」で印刷、「PDF に保存」でＰＤＦファイルに保存出来ます。",
     14, 185, 181, 43, 0},
    {K::GroupBox, kNoId, u8"印刷に関して", 11, 171, 190, 66, 0},
}};

// The icon static with an empty text shows the program's own icon.
constexpr std::array<ControlTemplate, 4> kAboutControls{{
    {K::Static, kNoId, u8"", 11, 17, 20, 20, ss::kIcon},
    {K::Static, kNoId, u8"Sorelka Version 1.0", 40, 10, 119, 8, ss::kNoPrefix},
    {K::Static, kNoId, u8"(C) 2006 Okurimo developers", 40, 25, 119, 8, 0},
    {K::PushButton, 1, u8"OK", 178, 7, 50, 14, kDefaultButton},
}};

// The month calendar is neither set nor read: it shows the current month by itself.
constexpr std::array<ControlTemplate, 2> kDateCheckControls{{
    {K::PushButton, 1, u8"閉じる", 53, 117, 50, 14, kDefaultButton},
    {K::MonthCalendar, IDC_MONTH_CALENDAR, u8"MonthCalendar1", 14, 11, 124, 100, ws::kTabStop},
}};

}  // namespace

// Leaves out monthGrid, as the other templates here do, so that member keeps its default; only the
// calendar window has a grid to describe.
const DialogTemplate kHelpTemplate{
    .id = IDD_HELP,
    .caption = u8"ＨＥＬＰ　　　　ご使用ありがとうございます",
    .width = 210,
    .height = 264,
    .fontFace = kFont,
    .fontPoints = 9,
    .minimizeBox = false,
    .controls = kHelpControls,
};

const DialogTemplate kAboutTemplate{
    .id = IDD_ABOUT,
    .caption = u8"Sorelkaのﾊﾞｰｼﾞｮﾝ情報",
    .width = 235,
    .height = 55,
    .fontFace = kFont,
    .fontPoints = 9,
    .minimizeBox = false,
    .controls = kAboutControls,
};

// The height follows from the controls: the month calendar ends at 11 + 100 = 111, the button runs
// from 117 to 131, and 7 units remain below it.
const DialogTemplate kDateCheckTemplate{
    .id = IDD_DATE_CHECK,
    .caption = u8"確認",
    .width = 153,
    .height = 138,
    .fontFace = kFont,
    .fontPoints = 9,
    .minimizeBox = false,
    .controls = kDateCheckControls,
};
