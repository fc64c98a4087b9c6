#include <QFile>

#include <array>

#include "app/CalendarDlg.h"
#include "core/FileSaver.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "res/CalendarGridIds.h"

// A month without a file, or whose file cannot be read, leaves the labels as they are: empty
// after start-up and after the clearing the confirm does first.
void CCalendarDlg::LoadMonthFile(int year, int month) {
    QFile file;
    if (!OpenRegularFileForReading(file, MonthFileName(year, month))) {
        return;
    }
    const std::array<QByteArray, kGridCells> texts = ReadMonthFile(file);
    for (int cell = 0; cell < kGridCells; ++cell) {
        SetDlgItemText(ScheduleLabelId(cell), texts[static_cast<std::size_t>(cell)]);
    }
}

// The texts go back to the file of the month they were loaded for, the one the grid shows,
// whatever the edits name meanwhile. The former file stays whole until the new one is complete,
// and the texts count as saved only then.
void CCalendarDlg::OnSaveMonth() {
    if (!AcceptSave(*this)) {
        return;
    }
    const QByteArray name = MonthFileName(m_shownYear, m_shownMonth);
    // A file that cannot be read counts as absent: there is nothing to ask about keeping.
    QFile existing;
    if (OpenRegularFileForReading(existing, name)) {
        existing.close();
        const int answer =
            MessageBox(mb(u8" 今月の予定は保存されています。\n\n   上書きしますか？"),
                       mb(u8"上書きしますか？"), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    std::array<QByteArray, kGridCells> texts;
    for (int cell = 0; cell < kGridCells; ++cell) {
        texts[static_cast<std::size_t>(cell)] = GetDlgItemText(ScheduleLabelId(cell));
    }
    if (!SaveFileWhole(name, FormatMonthFile(texts))) {
        MessageBox(mb(u8"ファイルを作成出来ません。"));
        return;
    }
    MarkMonthSaved();
    MessageBox(mb(u8"予定を保存しました。"), mb(u8"保存完了"));
}
