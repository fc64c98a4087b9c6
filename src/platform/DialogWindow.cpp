// SPDX-License-Identifier: MIT
#include "platform/DialogWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include "platform/Dialog.h"
#include "platform/FreedMemory.h"
#include "platform/PushButtonControl.h"

// Turns what Qt reports to a dialog's window into messages for the CDialog that owns it, and
// leaves the decision to that dialog. A paint event first asks for the background brush, then
// sends Paint. Enter, Escape and a request to close become commands or a Close message, so the
// window accepts a close only once the dialog has ended. An icon set before the first paint is
// held back until after it.
DialogWindow::DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {
    // Desktops often keep Alt+Space for their own window menu, so the keys that open a context
    // menu open this one too.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10),
          QKeySequence(Qt::Key_Menu)}) {
        auto* windowMenu = new QShortcut(keys, this);
        connect(windowMenu, &QShortcut::activated, this, [this] { m_owner->ShowSystemMenu(); });
    }
}

void DialogWindow::SetIconSoon(const QIcon& icon) {
    if (m_painted) {
        setWindowIcon(icon);
    } else {
        m_iconAfterPaint = icon;
    }
}

void DialogWindow::paintEvent(QPaintEvent*) {
    {
        // The inner block ends this painter before Paint is sent, since Qt allows only one active
        // painter on a widget and a handler may open its own.
        QPainter painter(this);
        CDC dc(&painter);
        HBRUSH brush = m_owner->SendCtlColor(&dc, m_owner, CTLCOLOR_DLG);
        if (brush != nullptr && brush->IsValid()) {
            painter.fillRect(rect(), brush->ToQColor());
        }
    }
    Message paint(Msg::Paint);
    m_owner->Send(paint);
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(0, &NoteFirstWindowMappings);
        if (m_iconAfterPaint) {
            QTimer::singleShot(0, this, [this] {
                if (m_iconAfterPaint) {
                    setWindowIcon(*m_iconAfterPaint);
                    m_iconAfterPaint.reset();
                }
            });
        }
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the numeric keypad arrives with KeypadModifier, so that counts as unmodified too.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter clicks the push button that has the focus; elsewhere it means IDOK.
            if (auto* button = qobject_cast<PushButtonControl*>(focusWidget())) {
                button->click();
            } else {
                m_owner->SendCommand(IDOK);
            }
            return;
        }
        if (key == Qt::Key_Escape) {
            m_owner->SendCommand(IDCANCEL);
            return;
        }
    }
    // QDialog's own handler is passed over, because it would act on Enter and Escape without
    // asking the owner.
    QWidget::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    if (m_owner->IsEnded()) {
        event->accept();
        return;
    }
    // The close is refused first; by default the message leads to OnCancel, and EndDialog then
    // ends the window through done.
    event->ignore();
    Message close(Msg::Close);
    m_owner->Send(close);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    m_owner->ShowSystemMenu(event->globalPos());
}

void DialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        Message query(Msg::QueryDragIcon);
        m_owner->Send(query);
        if (!query.icon.isNull()) {
            setWindowIcon(query.icon);
        }
    }
}
