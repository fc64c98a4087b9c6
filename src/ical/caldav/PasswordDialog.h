// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the login of a calendar server; the password is typed blind and never shown.
class PasswordDialog : public QDialog {
    Q_OBJECT

  public:
    PasswordDialog(const QString& server, const QString& user, QWidget* parent);

    QString User() const;
    QString Password() const;

  private:
    QLineEdit* m_user;
    QLineEdit* m_password;
};
