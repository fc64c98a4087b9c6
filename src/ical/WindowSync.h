// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

#include "core/CalDavTransport.h"

class QWidget;

// What the window's sync needs of the window: the month it shows ("YYYYMM"), whether it has
// unsaved texts, and a way to show that month again from its file once the sync wrote it.
struct ShownMonthView {
    std::function<QByteArray()> month;
    std::function<bool()> unsaved;
    std::function<void()> showAgain;
};

// The window menu's sync: a progress window (Esc or 中止 stops the request under way), the
// conflicts offered in a ConflictDialog and, when the user chose, carried out and sent at once.
// Returns what to tell the user.
QString RunWindowSync(QWidget* parent, const QUrl& collection, CalDavTransport& transport,
                      const ShownMonthView& view);
