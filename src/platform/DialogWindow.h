// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QIcon>
#include <optional>

#include "platform/LabelLayouts.h"

class CDialog;

// The Qt window behind a CDialog. It paints the background the dialog's colour handler asks
// for, turns Enter, Esc, the close box and the window menu into the dialog's events, and leaves
// everything else to the controls.
class DialogWindow : public QDialog {
    Q_OBJECT
  public:
    DialogWindow(CDialog* owner, QWidget* parent);
    CDialog* Owner() const { return m_owner; }

    // Handing an icon to the desktop decodes and sends every picture of it; a window that has
    // not painted yet takes its icon just after its first paint, so that the first picture on
    // the screen does not wait for the icon.
    void SetIconSoon(const QIcon& icon);

    LabelLayouts& Layouts() { return m_layouts; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    CDialog* m_owner;
    bool m_painted = false;
    std::optional<QIcon> m_iconAfterPaint;
    LabelLayouts m_layouts;
};
