// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <array>

#include "core/GridCells.h"
#include "core/MonthFolder.h"

// One month file's cell texts as the search and the export read them: the texts and the change
// time ReadMonthFileTexts gives, the file read whole in one go into a buffer kept from file to
// file, and each text a view of it. The file is split into its texts when a text is first asked
// for: most files of a search are passed over on a look at their whole contents.
class ScheduleSearchFile {
  public:
    // Reads the file at path; the contents and the texts are empty unless it was read.
    MonthTextsStatus Read(const QByteArray& path);

    // The file's bytes; valid until the next Read.
    QByteArrayView Contents() const { return {m_contents.constData(), m_size}; }

    // Valid until the next Read.
    QByteArrayView Text(int cell);

    // The file's change time, in UTC.
    const QDateTime& Modified() const { return m_modified; }

  private:
    bool ReadAll(int fd, qint64 sizeSaid);
    void SplitCells();

    QByteArray m_contents;
    qsizetype m_size = 0;
    bool m_split = false;
    QDateTime m_modified;
    std::array<QByteArrayView, kGridCells> m_texts;
};
