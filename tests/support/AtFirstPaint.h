// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

#include "platform/Dialog.h"
#include "platform/Ui.h"

// The real screen service, and one more thing: once the first dialog it runs (the calendar
// window, when installed before the program starts) has painted, its labels with it, the action
// runs and then ends that dialog. Shared by the start-up benchmark and the test of what the
// first paint has loaded; header-only, so the benchmark needs none of the tests' libraries.
class AtFirstPaint : public QObject, public Ui {
  public:
    AtFirstPaint(Ui& real, std::function<void()> action)
        : m_real(real), m_action(std::move(action)) {}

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
            QTimer::singleShot(0, this, [this] {
                if (m_action) {
                    m_action();
                }
                m_dialog->EndDialog(IDCANCEL);
            });
        }
        return false;
    }

  private:
    Ui& m_real;
    std::function<void()> m_action;
    CDialog* m_dialog = nullptr;
    bool m_painted = false;
};
