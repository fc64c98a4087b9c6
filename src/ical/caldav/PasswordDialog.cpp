// SPDX-License-Identifier: MIT
#include "ical/caldav/PasswordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The fields are children of the dialog, which deletes them. The user name may come filled in; the
// focus then starts in the password field, otherwise in the user field.
PasswordDialog::PasswordDialog(const QString& server, const QString& user, QWidget* parent)
    : QDialog(parent), m_user(new QLineEdit(user, this)), m_password(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("CalDAV サーバーへのログイン"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setObjectName(QStringLiteral("password"));
    m_user->setObjectName(QStringLiteral("user"));

    // Made without a parent; addLayout below hands it to the dialog's layout.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ユーザー名(&U):"), m_user);
    form->addRow(QStringLiteral("パスワード(&P):"), m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // These end exec() with Accepted or Rejected, which is how LoginSource::Ask tells an answer
    // from a cancel.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("%1 のユーザー名とパスワード").arg(server), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
    (user.isEmpty() ? m_user : m_password)->setFocus();
}

// Still valid after exec() returns, as the field lives as long as the dialog. The text is not
// trimmed.
QString PasswordDialog::User() const {
    return m_user->text();
}

QString PasswordDialog::Password() const {
    return m_password->text();
}
