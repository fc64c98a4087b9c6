// SPDX-License-Identifier: MIT
#include "res/ColorSettingsResource.h"

#include <array>

namespace {

using K = ControlKind;

// The two WS_GROUP marks split the radio buttons into the background group and the today group;
// no other control may carry one. The radio buttons take no Tab key, only the push buttons do.
constexpr std::array<ControlTemplate, 15> kControls{{
    {K::Static, kNoId, u8"次回起動時に有効になります", 72, 8, 93, 12, ws::kGroup},
    {K::GroupBox, kNoId, u8"背景色", 16, 33, 206, 41, 0},
    {K::RadioButton, IDC_BACKGROUND_WHITE, u8"白色", 28, 51, 30, 10, 0},
    {K::RadioButton, IDC_BACKGROUND_LIGHT_GREEN, u8"薄緑色", 62, 51, 37, 10, 0},
    {K::RadioButton, IDC_BACKGROUND_LIGHT_YELLOW, u8"薄黄色", 103, 51, 37, 10, 0},
    {K::RadioButton, IDC_BACKGROUND_GREY, u8"灰色", 144, 51, 30, 10, 0},
    {K::RadioButton, IDC_BACKGROUND_LIGHT_PINK, u8"薄桃色", 178, 51, 37, 10, 0},
    {K::GroupBox, kNoId, u8"今日の日付", 16, 92, 205, 41, 0},
    {K::RadioButton, IDC_TODAY_PINK, u8"桃色", 28, 111, 30, 10, ws::kGroup},
    {K::RadioButton, IDC_TODAY_LIGHT_BLUE, u8"水色", 62, 111, 30, 10, 0},
    {K::RadioButton, IDC_TODAY_GREY, u8"灰色", 103, 111, 30, 10, 0},
    {K::RadioButton, IDC_TODAY_BLACK, u8"黒色", 144, 111, 30, 10, 0},
    {K::RadioButton, IDC_TODAY_WHITE, u8"白色", 178, 111, 30, 10, 0},
    {K::PushButton, 1, u8"この設定で保存する", 38, 147, 68, 16, bs::kDefPushButton | ws::kTabStop},
    {K::PushButton, 2, u8"ｷｬﾝｾﾙ", 126, 147, 68, 16, ws::kTabStop},
}};

}  // namespace

const DialogTemplate kColorSettingsTemplate{
    .id = IDD_COLOR_SETTINGS,
    .caption = u8"色設定ﾀﾞｲｱﾛｸﾞ",
    .width = 238,
    .height = 186,
    .fontFace = u8"ＭＳ Ｐゴシック",
    .fontPoints = 9,
    .minimizeBox = false,
    .controls = kControls,
};
