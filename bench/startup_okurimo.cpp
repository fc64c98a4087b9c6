// SPDX-License-Identifier: MIT
// The program's own start-up, unchanged, ended as soon as the calendar window has painted once:
// the time from exec to exit is the time to the first picture plus the teardown. Run it in an
// empty folder, as a first start would.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/CalendarApp.h"
#include "platform/Dialog.h"
#include "platform/Startup.h"
#include "platform/Ui.h"

namespace {

// Runs dialogs and message boxes on the real screen service, and ends the first dialog it runs
// once that dialog's first paint, the paint of every label included, is over.
class EndAfterFirstPaint : public QObject, public Ui {
  public:
    explicit EndAfterFirstPaint(Ui& real) : m_real(real) {}

    int MessageBox(CDialog* owner, const QByteArray& text, const QByteArray& caption,
                   UINT type) override {
        return m_real.MessageBox(owner, text, caption, type);
    }

    void RunModal(CDialog& dialog) override {
        if (m_dialog == nullptr) {
            m_dialog = &dialog;
            dialog.Window()->installEventFilter(this);
        }
        m_real.RunModal(dialog);
    }

  protected:
    // The window and its children paint in one pass; a zero timer runs after that pass and its
    // flush to the screen.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && m_dialog != nullptr &&
            watched == m_dialog->Window()) {
            m_painted = true;
            CDialog* dialog = m_dialog;
            QTimer::singleShot(0, this, [dialog] { dialog->EndDialog(IDCANCEL); });
        }
        return false;
    }

  private:
    Ui& m_real;
    CDialog* m_dialog = nullptr;
    bool m_painted = false;
};

}  // namespace

// As the program's main, with the screen service wrapped.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    PrepareApplication(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.okurimo.Okurimo"));
    EndAfterFirstPaint ui(CurrentUi());
    SetUi(&ui);
    const int result = theApp.Run();
    SetUi(nullptr);
    return result;
}
