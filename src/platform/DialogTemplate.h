// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

// A dialog described as data, the way a resource script describes it: caption, size and font,
// then every control in template order. Positions and sizes are dialog units; texts are UTF-8
// literals (the window layer turns them into CP932 once).

enum class ControlKind {
    Static,       // text label, frame, rule or icon, by its style
    Edit,         // single-line edit field
    PushButton,   // push button (BS_DEFPUSHBUTTON in the style makes it the default one)
    RadioButton,  // automatic radio button; WS_GROUP starts a new group
    GroupBox,     // titled frame around other controls
    ComboBox,     // drop-down combo box with an edit field
    UpDown,       // spin arrows attached to the preceding control (its buddy)
    MonthCalendar,
    MonthGrid,  // the day cells of a month, painted by one control (the dialog's monthGrid)
};

// Style bits, named as on Win32: the ones the window layer acts on. A static without
// kCenter is left-aligned; an edit and a combo box scroll their text and list as needed.
namespace ws {
inline constexpr std::uint32_t kTabStop = 1u << 0;
inline constexpr std::uint32_t kGroup = 1u << 1;
inline constexpr std::uint32_t kBorder = 1u << 2;
}  // namespace ws

namespace ss {
inline constexpr std::uint32_t kCenter = 1u << 9;
inline constexpr std::uint32_t kCenterImage = 1u << 10;
inline constexpr std::uint32_t kNotify = 1u << 11;
inline constexpr std::uint32_t kBlackFrame = 1u << 12;
inline constexpr std::uint32_t kSunken = 1u << 13;
inline constexpr std::uint32_t kIcon = 1u << 14;
inline constexpr std::uint32_t kNoPrefix = 1u << 15;
}  // namespace ss

namespace es {
inline constexpr std::uint32_t kCenter = 1u << 8;
}  // namespace es

namespace bs {
inline constexpr std::uint32_t kDefPushButton = 1u << 8;
}  // namespace bs

namespace uds {
inline constexpr std::uint32_t kAutoBuddy = 1u << 8;
inline constexpr std::uint32_t kAlignRight = 1u << 9;
inline constexpr std::uint32_t kSetBuddyInt = 1u << 10;
inline constexpr std::uint32_t kArrowKeys = 1u << 11;
inline constexpr std::uint32_t kNoThousands = 1u << 12;
}  // namespace uds

// Control ID of a control that has none (IDC_STATIC).
inline constexpr int kNoId = -1;

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char8_t* text;
    int x;
    int y;
    int width;
    int height;
    std::uint32_t style;
};

// A rectangle in dialog units.
struct UnitRect {
    int x;
    int y;
    int width;
    int height;
};

// One cell of a month grid: where its day number, its text and its black frame stand in the
// dialog. The texts are drawn as the static controls the rectangles once were: the day number
// left-aligned and wrapped, the text centred and wrapped.
struct GridCellTemplate {
    UnitRect dayNumber;
    UnitRect text;
    UnitRect frame;
};

// A column's header: its weekday and where the header control showing it stands.
struct GridHeaderTemplate {
    const char8_t* text;
    UnitRect rect;
};

// The cells of the month grid in cell order, row by row, and its columns' headers (controls of
// their own, which the grid names its columns after).
struct MonthGridTemplate {
    std::span<const GridCellTemplate> cells;
    std::span<const GridHeaderTemplate> columnHeaders;
};

struct DialogTemplate {
    int id;
    const char8_t* caption;
    int width;
    int height;
    const char8_t* fontFace;
    int fontPoints;
    bool minimizeBox;
    std::span<const ControlTemplate> controls;
    // The grid a MonthGrid control paints; only a dialog with such a control has one.
    const MonthGridTemplate* monthGrid = nullptr;
};
