// SPDX-License-Identifier: MIT
// The plain floor of the start-up comparison, which shares nothing with the program: a QDialog
// holding a QGridLayout of 120 QLabels, each a day, a word and an hour such as 「3日 会議 11:00」
// (twelve words in turn), in the default font, shown at once. It prints the clocks at the end of
// its first paint pass (FirstPaintClock.h) and ends; with --hold it stays one more second and
// prints its peak resident memory at both moments (kB), for the memory comparison:
//   first_paint MONOTONIC_NS CPU_NS / peak_first_paint N / peak_one_second N

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "FirstPaintClock.h"
#include "PeakMemory.h"

namespace {

constexpr int kLabels = 120;
constexpr int kColumns = 10;

class EndAfterFirstPaint : public QObject {
  public:
    EndAfterFirstPaint(QDialog* dialog, bool hold)
        : QObject(dialog), m_dialog(dialog), m_hold(hold) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_dialog && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, m_dialog, [this] { AfterFirstPaint(); });
        }
        return false;
    }

  private:
    void AfterFirstPaint() {
        PrintFirstPaintClock();
        if (!m_hold) {
            m_dialog->reject();
            return;
        }
        std::printf("peak_first_paint %ld\n", PeakKilobytes());
        QTimer::singleShot(1000, m_dialog, [this] {
            std::printf("peak_one_second %ld\n", PeakKilobytes());
            std::fflush(stdout);
            m_dialog->reject();
        });
    }

    QDialog* m_dialog;
    bool m_hold;
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
    const QString words[] = {
        QStringLiteral("会議"), QStringLiteral("打合せ"), QStringLiteral("出張"),
        QStringLiteral("休み"), QStringLiteral("来客"),   QStringLiteral("締切"),
        QStringLiteral("通院"), QStringLiteral("研修"),   QStringLiteral("面談"),
        QStringLiteral("納品"), QStringLiteral("点検"),   QStringLiteral("歓迎会"),
    };
    QDialog dialog;
    auto* grid = new QGridLayout(&dialog);
    for (int i = 0; i < kLabels; ++i) {
        const QString text =
            QStringLiteral("%1日 %2 %3:00").arg(i % 31 + 1).arg(words[i % 12]).arg(9 + i % 9);
        grid->addWidget(new QLabel(text, &dialog), i / kColumns, i % kColumns);
    }
    dialog.installEventFilter(new EndAfterFirstPaint(&dialog, hold));
    dialog.show();
    dialog.exec();
    return 0;
}
