// SPDX-License-Identifier: MIT
#include <QFile>

#include <array>
#include <optional>

#include "app/CalendarDlg.h"
#include "core/ChangeTracking.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "month/RecoveryKeeping.h"
#include "res/CalendarGridIds.h"

namespace {

QByteArray SizeLimitText() {
    return QByteArray::number(kDataFileSizeLimit / (1024 * 1024)) + " MiB";
}

// Why the save may not replace the month file, or nothing when it may. A file that was not read
// holds texts the user never saw, and one above the size limit is never replaced at all.
std::optional<QByteArray> SaveRefusal(const DataFileLoad& load,
                                      const std::optional<FileIdentity>& current,
                                      const QByteArray& name) {
    if (load.seen == FileSeen::TooLarge || (current && current->size > kDataFileSizeLimit)) {
        return name + mb(u8" は ") + SizeLimitText() +
               mb(u8" より大きいため読み込んでいません。\n\nこのファイルは上書きしません。予定は"
                  u8"保存されていません。");
    }
    if (load.seen == FileSeen::Unreadable) {
        return name + mb(u8" を読み込めなかったため、上書きしません。\n\n予定は保存されていま"
                         u8"せん。");
    }
    return std::nullopt;
}

}  // namespace

// A month without a file, or whose file cannot be read whole, leaves the labels as they are:
// empty after start-up and after the clearing the confirm does first.
void CCalendarDlg::LoadMonthFile(int year, int month) {
    const QByteArray name = MonthFileName(year, month);
    QFile file;
    m_monthFileLoad = OpenDataFile(file, name);
    if (m_monthFileLoad.seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(name);
    }
    if (m_monthFileLoad.seen != FileSeen::Read) {
        return;
    }
    const std::array<QByteArray, kGridCells> texts = ReadMonthFile(file);
    if (file.error() != QFileDevice::NoError) {
        m_monthFileLoad.seen = FileSeen::Unreadable;
        return;
    }
    for (int cell = 0; cell < kGridCells; ++cell) {
        SetDlgItemText(ScheduleLabelId(cell), texts[static_cast<std::size_t>(cell)]);
    }
}

void CCalendarDlg::TellFilesLeftAlone() {
    const QByteArrayList names = TakeFilesLeftAloneToTell();
    if (names.isEmpty()) {
        return;
    }
    MessageBox(mb(u8"次のファイルは ") + SizeLimitText() +
               mb(u8" より大きいため読み込みませんでした。\nこれらのファイルは上書きしません。"
                  u8"\n\n") +
               names.join('\n'));
}

// The texts go back to the file of the month they were loaded for, the one the grid shows,
// whatever the edits name meanwhile. The former file stays whole until the new one is complete,
// and the texts count as saved only then. A file the next start would not read is not written.
void CCalendarDlg::OnSaveMonth() {
    if (!AcceptSave(*this)) {
        return;
    }
    const QByteArray name = MonthFileName(m_shownYear, m_shownMonth);
    const std::optional<FileIdentity> current = CurrentFileIdentity(name);
    if (const std::optional<QByteArray> refusal = SaveRefusal(m_monthFileLoad, current, name)) {
        MessageBox(*refusal);
        return;
    }
    std::array<QByteArray, kGridCells> texts;
    for (int cell = 0; cell < kGridCells; ++cell) {
        texts[static_cast<std::size_t>(cell)] = GetDlgItemText(ScheduleLabelId(cell));
    }
    const QByteArray contents = FormatMonthFile(texts);
    if (!FitsDataFileSizeLimit(contents.size())) {
        MessageBox(name + mb(u8" は保存すると ") + QByteArray::number(contents.size()) +
                   mb(u8" バイトになり、") + SizeLimitText() +
                   mb(u8" を超えるため保存しません。\n\n予定は保存されていません。"));
        return;
    }
    // Another program, a sync tool or a restored backup may have written the file since it was
    // read: then that is what the question is about.
    if (current) {
        const bool changed =
            m_monthFileLoad.seen != FileSeen::Read || !(m_monthFileLoad.identity == *current);
        const int answer = MessageBox(
            changed ? mb(u8"このファイルは読み込んだ後に変更されています。上書きしますか？")
                    : mb(u8" 今月の予定は保存されています。\n\n   上書きしますか？"),
            mb(u8"上書きしますか？"), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    if (!SaveFileWhole(name, contents)) {
        MessageBox(mb(u8"ファイルを作成出来ません。"));
        return;
    }
    m_monthFileLoad = {FileSeen::Read, CurrentFileIdentity(name).value_or(FileIdentity{})};
    MarkMonthSaved();
    RemoveRecoveryFile();
    MessageBox(mb(u8"予定を保存しました。"), mb(u8"保存完了"));
}
