#pragma once

#include <QDialog>

class CDialog;

// The Qt window behind a CDialog. It paints the background the dialog's colour handler asks
// for, turns Enter, Esc, the close box and the window menu into the dialog's events, and leaves
// everything else to the controls.
class DialogWindow : public QDialog {
    Q_OBJECT
  public:
    DialogWindow(CDialog* owner, QWidget* parent);
    CDialog* Owner() const { return m_owner; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    CDialog* m_owner;
};
