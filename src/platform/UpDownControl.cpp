// SPDX-License-Identifier: MIT
#include "platform/UpDownControl.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

#include "core/Atoi.h"
#include "platform/Announcement.h"
#include "platform/Dialog.h"
#include "platform/EditControl.h"

namespace {

// Turns presses on two arrows into steps of a number. A press steps once and starts a timer that
// goes on stepping until the release. Step starts from the buddy's number when the style ties the
// two, moves by one within the range, writes the result back and tells assistive technologies.
// m_position serves when there is no such number to read.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;

// The buddy's text as a position, when it is one: blanks, an optional sign, digits (with
// thousands separators where they were written) and nothing else.
bool ParsePosition(const QByteArray& text, int* value) {
    QByteArray digits = text.trimmed();
    // Commas are dropped wherever they stand: "1,234" and "12,34" both read as 1234.
    digits.replace(',', "");
    if (digits.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const char c = digits.at(i);
        if (!(c >= '0' && c <= '9') && !(i == 0 && (c == '-' || c == '+'))) {
            return false;
        }
    }
    *value = AtoiBytes(digits);
    return true;
}

}  // namespace

UpDownControl::UpDownControl(CDialog* dialog, const ControlTemplate& t, EditControl* buddy,
                             QWidget* parent)
    : QWidget(parent), Control(dialog, t.id), m_style(t.style), m_buddy(buddy) {
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // Only the first wait is the long one set by the press; later steps follow at this shorter
        // interval.
        m_repeat.setInterval(kRepeatMs);
        Step(m_pressedArrow > 0);
    });
    if (m_buddy != nullptr) {
        m_buddy->AttachUpDown(this);
    }
}

bool UpDownControl::TakesArrowKeys() const {
    return (m_style & uds::kArrowKeys) != 0;
}

int UpDownControl::Position() const {
    int value = m_position;
    if (m_buddy != nullptr && (m_style & uds::kSetBuddyInt) != 0) {
        // A failed parse leaves value untouched, so the last stepped position is returned.
        ParsePosition(m_buddy->Text(), &value);
    }
    return value;
}

void UpDownControl::Step(bool up) {
    const int low = std::min(m_minimum, m_maximum);
    const int high = std::max(m_minimum, m_maximum);
    const bool buddyInt = m_buddy != nullptr && (m_style & uds::kSetBuddyInt) != 0;
    int value = m_position;
    const bool parsed = buddyInt && ParsePosition(m_buddy->Text(), &value);
    // A number outside the range is pulled in before the step: with 1 to 12, "20" counts as 12 and
    // a down step gives 11.
    value = std::clamp(value, low, high);
    // A reversed range turns the direction round: with lower 100 and upper 0, the up arrow
    // subtracts one.
    const int towardMaximum = m_maximum >= m_minimum ? 1 : -1;
    const int next = std::clamp(value + (up ? towardMaximum : -towardMaximum), low, high);
    m_position = next;
    // At the end of the range the buddy keeps its text as it stands.
    if (buddyInt && (next != value || !parsed)) {
        // Text that is no number is replaced even when the position stays the same.
        m_buddy->SetText(FormatPosition(next));
    }
    // Told only after the buddy is written, so a reading that draws on its text finds the new
    // number.
    if (next != value) {
        QAccessibleValueChangeEvent changed(this, next);
        QAccessible::updateAccessibility(&changed);
        if (m_stepReading) {
            AnnounceToScreenReader(this, m_stepReading());
        }
    }
}

QByteArray UpDownControl::FormatPosition(int value) const {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    QByteArray digits = QByteArray::number(value < 0 ? -static_cast<long long>(value) : value);
    if ((m_style & uds::kNoThousands) == 0) {
        // Working from the right keeps the remaining places valid: 1234567 gets a comma at 4, then
        // at 1, giving 1,234,567.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
            digits.insert(i, ',');
        }
    }
    return value < 0 ? "-" + digits : digits;
}

void UpDownControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 15 splits into 7 and 8.
    const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool sunken = m_pressedArrow == (i == 0 ? 1 : -1);
        button.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

void UpDownControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_buddy != nullptr) {
        Dialog()->GetDlgItem(m_buddy->Id())->SetFocus();
    }
    m_pressedArrow = event->position().y() < height() / 2.0 ? 1 : -1;
    Step(m_pressedArrow > 0);
    // Passing the interval again matters, since an earlier repeat may have left the timer at the
    // short one.
    m_repeat.start(kFirstRepeatMs);
    update();
}

void UpDownControl::mouseReleaseEvent(QMouseEvent* event) {
    m_repeat.stop();
    m_pressedArrow = 0;
    update();
    QWidget::mouseReleaseEvent(event);
}
