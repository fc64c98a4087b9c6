// SPDX-License-Identifier: MIT
#include "res/ScheduleInputResource.h"

#include <array>

namespace {

using K = ControlKind;

// Centred both ways, for the day number and the one-line hints about the phrase list.
constexpr std::uint32_t kCentredLabel = ss::kCenter | ss::kCenterImage;
// Left alignment is the default of a static control, so only the vertical centring needs a flag.
// The instruction text that runs over several lines uses neither style.
constexpr std::uint32_t kLeftLabel = ss::kCenterImage;

// Button 1 is IDOK (register, also the Enter key) and button 2 IDCANCEL (close).
constexpr std::array<ControlTemplate, 16> kControls{{
    {K::ComboBox, IDC_SCHEDULE_COMBO, u8"", 11, 119, 226, 120, ws::kTabStop},
    {K::PushButton, 1, u8"カレンダーに予定を登録", 74, 141, 107, 18,
     bs::kDefPushButton | ws::kTabStop},
    {K::PushButton, IDC_DELETE_SCHEDULE_BUTTON, u8"カレンダーの予定を削除", 74, 167, 107, 18,
     ws::kTabStop},
    {K::PushButton, 2, u8"閉じる", 197, 6, 41, 14, ws::kTabStop},
    {K::Static, IDC_DAY_NUMBER_LABEL, u8"", 101, 15, 24, 10, kCentredLabel},
    {K::Static, kNoId, u8"日の予定", 129, 15, 33, 10, kLeftLabel},
    {K::Static, kNoId,
     u8"リストボックスから予定を選択するか、キーボードから入力して下さい。\n\n"
     u8"▼を押すとリストが表示されますので選択後、登録ボタンを押してください。",
     16, 54, 220, 32, 0},
    {K::GroupBox, kNoId, u8"リストボックスの編集", 5, 197, 237, 85, 0},
    {K::PushButton, IDC_ADD_PHRASE_BUTTON, u8"リストボックスに追加", 40, 258, 74, 16, ws::kTabStop},
    {K::PushButton, IDC_REMOVE_PHRASE_BUTTON, u8"リストボックスから削除", 139, 258, 74, 16,
     ws::kTabStop},
    {K::Static, kNoId, u8"入力出来る文字数は全角で３２、半角６４文字までです。", 45, 93, 163, 13,
     kLeftLabel},
    {K::Static, kNoId, u8"追加　：　追加する文字を入力後、押して下さい。", 44, 228, 166, 11,
     kCentredLabel},
    {K::GroupBox, kNoId, u8"予定入力", 6, 36, 237, 155, 0},
    {K::Static, kNoId, u8"削除　：　削除する文字を選択後、押して下さい。", 67, 238, 166, 11,
     kCentredLabel},
    {K::Static, kNoId, u8"", 93, 12, 71, 16, ss::kBlackFrame},
    {K::Static, kNoId, u8"登録数は１００個までです", 84, 208, 84, 12, kCentredLabel},
}};

}  // namespace

// An ID is unique only within its own template: 1114 and 1115 are the phrase buttons here, but the
// screen-copy button and the Sunday header in the calendar window. The Tab key follows the order
// of the control list, from the combo box through register, delete and close to the two phrase
// buttons.
const DialogTemplate kScheduleInputTemplate{
    .id = IDD_SCHEDULE_INPUT,
    .caption = u8"予定入力",
    .width = 249,
    .height = 286,
    .fontFace = u8"ＭＳ Ｐゴシック",
    .fontPoints = 9,
    .minimizeBox = false,
    .controls = kControls,
};
