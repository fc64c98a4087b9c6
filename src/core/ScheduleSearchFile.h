// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

#include "core/GridCells.h"
#include "core/MonthFolder.h"

// One month file's cell texts as the search reads them: the texts ReadMonthFileTexts gives, the
// file read whole in one go into a buffer kept from file to file, and each text a view of it.
class ScheduleSearchFile {
  public:
    // Reads the file at path; the texts are empty unless it was read.
    MonthTextsStatus Read(const QByteArray& path);

    // Valid until the next Read.
    QByteArrayView Text(int cell) const { return m_texts[static_cast<std::size_t>(cell)]; }

  private:
    bool ReadAll(int fd, qint64 sizeSaid);
    void SplitCells();

    QByteArray m_contents;
    qsizetype m_size = 0;
    std::array<QByteArrayView, kGridCells> m_texts;
};
