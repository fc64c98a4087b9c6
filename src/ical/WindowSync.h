// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>

#include "core/CalDavTransport.h"

class MonthModel;
class QWidget;

// The window menu's sync: a progress window (Esc or 中止 stops the request under way), the
// conflicts offered in a ConflictDialog and, when the user chose, carried out and sent at once.
// The shown month's server changes wait while it has unsaved texts; once the sync wrote its
// file, its texts go into the model (which the grid follows) unless texts became unsaved
// meanwhile. Returns what to tell the user.
QString RunWindowSync(QWidget* parent, const QUrl& collection, CalDavTransport& transport,
                      MonthModel& shown);
