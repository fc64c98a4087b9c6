// SPDX-License-Identifier: MIT
// The floor of the start-up comparison (FloorDialog.h), ended as soon as it has painted once,
// after printing the clocks at that moment (FirstPaintClock.h).

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include "FirstPaintClock.h"
#include "FloorDialog.h"

namespace {

// Ends the dialog once its first paint pass, children included, is over.
class EndAfterFirstPaint : public QObject {
  public:
    explicit EndAfterFirstPaint(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched == m_dialog) {
            m_painted = true;
            QTimer::singleShot(0, m_dialog, [this] {
                PrintFirstPaintClock();
                m_dialog->reject();
            });
        }
        return false;
    }

  private:
    QDialog* m_dialog;
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    PrepareFloorDialog(&dialog);
    BuildFloorWidgets(&dialog);
    dialog.installEventFilter(new EndAfterFirstPaint(&dialog));
    dialog.exec();
    return 0;
}
