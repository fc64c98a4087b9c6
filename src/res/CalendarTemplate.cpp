// SPDX-License-Identifier: MIT
#include "res/CalendarResource.h"

#include <array>
#include <cstddef>

#include "core/GridCells.h"
#include "res/CalendarGridIds.h"

namespace {

// 17 controls added one by one and 7 weekday headers. Change it together with the calls in
// BuildControls, or the build stops.
constexpr std::size_t kControlCount = 24;

// The label columns are unevenly spaced (steps of 60, 58, 59, 59, 60, 58), so the positions are
// listed and not computed from a pitch.
constexpr std::array<int, kGridColumns> kDayLabelX{8, 68, 126, 185, 244, 304, 362};
constexpr std::array<int, 6> kDayLabelY{47, 93, 138, 183, 227, 273};
constexpr std::array<int, kGridColumns> kScheduleLabelX{11, 69, 127, 187, 247, 306, 364};
constexpr std::array<int, 6> kScheduleLabelY{55, 100, 146, 191, 235, 281};
// Frames repeat every 59 units across and 45 down; at 58 × 44 each, that leaves one unit between
// neighbours (7 + 58 = 65, the next starts at 66).
constexpr std::array<int, kGridColumns> kFrameX{7, 66, 125, 184, 243, 302, 361};
constexpr std::array<int, 6> kFrameY{46, 91, 136, 181, 226, 271};
constexpr int kHeaderY = 28;

constexpr std::array<const char8_t*, kGridColumns> kHeaderTexts{u8"日", u8"月", u8"火", u8"水",
                                                                u8"木", u8"金", u8"土"};
constexpr int kHeaderWidth = 58;
constexpr int kHeaderHeight = 17;

// The cells as the labels and frames stood that the grid stands for: each day number 55 × 8 in
// the top of its 58 × 44 frame, the text 53 × 31 below it.
constexpr std::array<GridCellTemplate, kGridCells> BuildCells() {
    std::array<GridCellTemplate, kGridCells> cells{};
    for (int cell = 0; cell < kGridCells; ++cell) {
        const auto column = static_cast<std::size_t>(cell % kGridColumns);
        const auto row = static_cast<std::size_t>(cell / kGridColumns);
        // Cell 9 is column 2, row 1: number at (126, 93), text at (127, 100), frame at (125, 91).
        cells[static_cast<std::size_t>(cell)] = {
            {kDayLabelX[column], kDayLabelY[row], 55, 8},
            {kScheduleLabelX[column], kScheduleLabelY[row], 53, 31},
            {kFrameX[column], kFrameY[row], 58, 44},
        };
    }
    return cells;
}

// Headers take their x from the frames, so each stands exactly over its column; they end at 28 +
// 17 = 45, one unit above the first row of frames.
constexpr std::array<GridHeaderTemplate, kGridColumns> BuildHeaders() {
    std::array<GridHeaderTemplate, kGridColumns> headers{};
    for (std::size_t column = 0; column < headers.size(); ++column) {
        headers[column] = {kHeaderTexts[column],
                           {kFrameX[column], kHeaderY, kHeaderWidth, kHeaderHeight}};
    }
    return headers;
}

constexpr std::array<GridCellTemplate, kGridCells> kCells = BuildCells();
constexpr std::array<GridHeaderTemplate, kGridColumns> kHeaders = BuildHeaders();
// kCalendarTemplate keeps this object's address, so it must stay at namespace scope and live as
// long as the program.
constexpr MonthGridTemplate kMonthGrid{kCells, kHeaders};

constexpr std::uint32_t kEditStyle = es::kCenter | ws::kBorder | ws::kTabStop;
// The spin writes its position into the edit it is attached to, and the arrow keys work it from
// there.
constexpr std::uint32_t kSpinStyle =
    uds::kAutoBuddy | uds::kAlignRight | uds::kSetBuddyInt | uds::kArrowKeys;
constexpr std::uint32_t kUnitStyle = ss::kCenter | ss::kCenterImage;
constexpr std::uint32_t kHeaderStyle = ss::kCenter | ss::kCenterImage | ss::kSunken | ws::kBorder;

// Collects the controls at compile time; count is both the number added and the next free index.
// Add has no check of its own: one control too many indexes past the array, which a constant
// expression rejects as a build error.
struct ControlList {
    std::array<ControlTemplate, kControlCount> controls{};
    std::size_t count = 0;

    constexpr void Add(const ControlTemplate& control) { controls[count++] = control; }
};

// The order of the calls is the order of the template. Keep each spin directly behind its edit, or
// it attaches to another control.
constexpr ControlList BuildControls() {
    using K = ControlKind;
    ControlList list;
    list.Add({K::PushButton, IDC_CONFIRM_BUTTON, u8"年月確定", 273, 10, 43, 17, ws::kTabStop});
    list.Add({K::Edit, IDC_MONTH_EDIT, u8"", 196, 10, 42, 16, kEditStyle});
    list.Add({K::UpDown, IDC_MONTH_SPIN, u8"", 235, 12, 10, 14, kSpinStyle});
    list.Add({K::Static, kNoId, u8"月", 238, 14, 11, 10, kUnitStyle});
    list.Add({K::Edit, IDC_YEAR_EDIT, u8"", 341, 10, 42, 16, kEditStyle});
    // Without kNoThousands a year such as 2006 would be written with a thousands separator.
    list.Add({K::UpDown, IDC_YEAR_SPIN, u8"", 381, 10, 10, 14, kSpinStyle | uds::kNoThousands});
    list.Add({K::Static, IDC_TODAY_BANNER, u8"", 45, 12, 96, 11, kUnitStyle});
    // Where the day-number labels stood, first in the stacking order of the grid's controls: the
    // grid's position and size come from its cells.
    list.Add({K::MonthGrid, IDC_MONTH_GRID, u8"", 0, 0, 0, 0, 0});
    list.Add({K::PushButton, IDC_SAVE_BUTTON, u8"月間予定保存", 185, 294, 54, 20, ws::kTabStop});
    list.Add({K::Static, kNoId, u8"年", 386, 14, 11, 10, kUnitStyle});
    // The same texts and rectangles as in kHeaders, here as ordinary static controls; both read
    // the same constants, so a moved column moves in both. Only Sunday and Saturday get an ID.
    for (int column = 0; column < kGridColumns; ++column) {
        list.Add({K::Static, HeaderLabelId(column), kHeaderTexts[column], kFrameX[column], kHeaderY,
                  kHeaderWidth, kHeaderHeight, kHeaderStyle});
    }
    // A static control reports clicks only with ss::kNotify; the labels that carry it here act as
    // small buttons.
    list.Add({K::Static, IDC_HELP_LABEL, u8"ＨＥＬＰ", 351, 0, 23, 8, ss::kNotify});
    list.Add({K::Static, IDC_VERSION_LABEL, u8"Ｖｅｒ", 391, 0, 19, 8, ss::kNotify});
    // Lies right of the last row's cells: with 37 cells that row fills only two columns, up to x =
    // 66 + 58 = 124.
    list.Add({K::Static, IDC_LEAP_YEAR_LABEL, u8"", 149, 275, 140, 12, 0});
    list.Add({K::Static, IDC_DATE_CHECK_LABEL, u8"", 8, 0, 32, 8, ss::kNotify});
    // A box one unit high serves as a rule under the top row of labels, which ends at y = 8.
    list.Add({K::Static, kNoId, u8"", 0, 8, 425, 1, ss::kBlackFrame | ss::kSunken});
    list.Add(
        {K::PushButton, IDC_SCREEN_COPY_BUTTON, u8"画面コピー", 360, 294, 54, 20, ws::kTabStop});
    list.Add({K::Static, IDC_SETTINGS_LABEL, u8"設定", 307, 0, 29, 8, ss::kCenter | ss::kNotify});
    return list;
}

constexpr ControlList kBuilt = BuildControls();
// Catches the opposite mistake to an overfull list: a removed Add would leave a blank control at
// the end.
static_assert(kBuilt.count == kControlCount, "the calendar template lists every control once");
constexpr std::array<ControlTemplate, kControlCount> kControls = kBuilt.controls;

}  // namespace

const DialogTemplate kCalendarTemplate{
    .id = IDD_CALENDAR,
    .caption = u8"Okurimo　Ｖｅｒ　7.01",
    .width = 426,
    .height = 325,
    .fontFace = u8"ＭＳ Ｐゴシック",
    .fontPoints = 9,
    .minimizeBox = true,
    .controls = kControls,
    .monthGrid = &kMonthGrid,
};
