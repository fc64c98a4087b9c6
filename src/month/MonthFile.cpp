// SPDX-License-Identifier: MIT
#include <QFile>

#include <array>
#include <optional>

#include "month/MonthFile.h"

#include "core/ChangeTracking.h"
#include "core/FileSaver.h"
#include "core/LeftAloneFiles.h"
#include "core/MonthFileFormat.h"
#include "core/MonthGrid.h"
#include "core/MonthModel.h"
#include "core/Text.h"
#include "month/ChangeTrackingWindow.h"
#include "month/MonthWindow.h"
#include "month/RecoveryKeeping.h"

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

// A month without a file, or whose file cannot be read whole, leaves the texts as they are:
// empty after start-up and after the clearing the confirm does first.
void MonthFile::Load(int year, int month) {
    MonthModel& shown = m_window.Month();
    const QByteArray name = MonthFileName(year, month);
    QFile file;
    DataFileLoad load = OpenDataFile(file, name);
    if (load.seen == FileSeen::TooLarge) {
        NoteFileLeftAlone(name);
    }
    if (load.seen != FileSeen::Read) {
        shown.SetFileLoad(load);
        return;
    }
    const MonthTexts texts = ReadMonthFile(file);
    if (file.error() != QFileDevice::NoError) {
        load.seen = FileSeen::Unreadable;
        shown.SetFileLoad(load);
        return;
    }
    shown.SetFileLoad(load);
    shown.SetTexts(texts);
}

void MonthFile::TellFilesLeftAlone() {
    const QByteArrayList names = TakeFilesLeftAloneToTell();
    if (names.isEmpty()) {
        return;
    }
    m_window.Tell(
        mb(u8"次のファイルは ") + SizeLimitText() +
            mb(u8" より大きいため読み込みませんでした。\nこれらのファイルは上書きしません。"
               u8"\n\n") +
            names.join('\n'),
        {}, MB_OK);
}

// The texts go back to the file of the month they were loaded for, the one the grid shows,
// whatever the edits name meanwhile. The former file stays whole until the new one is complete,
// and the texts count as saved only then. A file the next start would not read is not written.
void MonthFile::Save() {
    if (!AcceptSave(m_window)) {
        return;
    }
    MonthModel& shown = m_window.Month();
    const QByteArray name = MonthFileName(shown.Year(), shown.Month());
    const std::optional<FileIdentity> current = CurrentFileIdentity(name);
    const DataFileLoad& load = shown.FileLoad();
    if (const std::optional<QByteArray> refusal = SaveRefusal(load, current, name)) {
        m_window.Tell(*refusal, {}, MB_OK);
        return;
    }
    const QByteArray contents = FormatMonthFile(shown.Texts());
    if (!FitsDataFileSizeLimit(contents.size())) {
        m_window.Tell(name + mb(u8" は保存すると ") + QByteArray::number(contents.size()) +
                          mb(u8" バイトになり、") + SizeLimitText() +
                          mb(u8" を超えるため保存しません。\n\n予定は保存されていません。"),
                      {}, MB_OK);
        return;
    }
    // Another program, a sync tool or a restored backup may have written the file since it was
    // read: then that is what the question is about.
    if (current) {
        const bool changed = load.seen != FileSeen::Read || !(load.identity == *current);
        const int answer = m_window.Tell(
            changed ? mb(u8"このファイルは読み込んだ後に変更されています。上書きしますか？")
                    : mb(u8" 今月の予定は保存されています。\n\n   上書きしますか？"),
            mb(u8"上書きしますか？"), MB_YESNO);
        if (answer != IDYES) {
            return;
        }
    }
    if (!SaveFileWhole(name, contents)) {
        m_window.Tell(mb(u8"ファイルを作成出来ません。"), {}, MB_OK);
        return;
    }
    shown.SetFileLoad({FileSeen::Read, CurrentFileIdentity(name).value_or(FileIdentity{})});
    MarkMonthSaved(shown.Tracking());
    RemoveRecoveryFile();
    m_window.Tell(mb(u8"予定を保存しました。"), mb(u8"保存完了"), MB_OK);
}
