// SPDX-License-Identifier: MIT
// The floor of the start-up comparison (FloorDialog.h), ended as soon as it has painted once,
// after printing the clocks at that moment (FirstPaintClock.h); with --hold it stays one more
// second and prints its peak resident memory at both moments (kB), as the plain floor does:
//   first_paint MONOTONIC_NS CPU_NS / peak_first_paint N / peak_one_second N

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "FirstPaintClock.h"
#include "FloorDialog.h"
#include "PeakMemory.h"

namespace {

// Ends the dialog once its first paint pass, children included, is over.
class EndAfterFirstPaint : public QObject {
  public:
    EndAfterFirstPaint(QDialog* dialog, bool hold)
        : QObject(dialog), m_dialog(dialog), m_hold(hold) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched == m_dialog) {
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
    QDialog dialog;
    PrepareFloorDialog(&dialog);
    BuildFloorWidgets(&dialog);
    dialog.installEventFilter(new EndAfterFirstPaint(&dialog, hold));
    dialog.exec();
    return 0;
}
