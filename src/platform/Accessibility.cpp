// SPDX-License-Identifier: MIT
#include "platform/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QTimer>

#include <algorithm>

#include "core/Text.h"
#include "platform/Dialog.h"
#include "platform/DialogWindow.h"
#include "platform/EditControl.h"
#include "platform/MonthGridAccessible.h"
#include "platform/MonthGridControl.h"
#include "platform/PrefixMarks.h"
#include "platform/RadioButtonControl.h"
#include "platform/StaticControl.h"
#include "platform/UpDownControl.h"

namespace {

// Gives screen readers a radio button's name, its group, its checked state and a press action. The
// group goes into the description, so that two buttons of the same name can be told apart while
// the name stays the button's own text.
class RadioButtonAccessible : public QAccessibleWidget {
  public:
    explicit RadioButtonAccessible(RadioButtonControl* button)
        : QAccessibleWidget(button, QAccessible::RadioButton), m_button(button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return WithoutPrefixMarks(m_button->text());
        }
        if (t == QAccessible::Description) {
            return GroupTitle();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The base class reports only what holds for any widget, such as focus and visibility, so
        // both marks are set here; without them the button would not be announced as checked or
        // unchecked.
        s.checkable = true;
        s.checked = m_button->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        // Press comes first, as the button's main action. The inherited names stay in the list,
        // which is why doAction hands whatever it does not know to the base class.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            m_button->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    // The group box the button stands in: the templates draw a group's frame around its buttons
    // without making it their parent, and two groups may hold a button of the same name.
    QString GroupTitle() const {
        // Membership is judged by position: the first group box whose rectangle holds the button's
        // whole rectangle wins. A group at (10, 10) sized 100 by 60 holds a button at (20, 20)
        // sized 50 by 15, but not one 120 wide. Geometry is relative to the parent widget, so the
        // test needs groups and buttons with the same parent.
        for (QWidget* widget : m_button->Dialog()->ControlWidgets()) {
            const auto* group = qobject_cast<const QGroupBox*>(widget);
            if (group != nullptr && group->geometry().contains(m_button->geometry())) {
                return WithoutPrefixMarks(group->title());
            }
        }
        return {};
    }

    RadioButtonControl* m_button;
};

// The arrows are named after their buddy edit (「月」 gives 「月の増減」); their value is the
// buddy's number.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit UpDownAccessible(UpDownControl* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox), m_spin(spin) {}

    // Qt asks here whether the object has a value. The cast must be explicit: with two base
    // classes the value part lies at its own address, which a plain this passed as void pointer
    // would miss.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const EditControl* buddy = m_spin->Buddy();
            // Without a buddy the name is just the suffix.
            const QString buddyName = buddy != nullptr ? buddy->accessibleName() : QString();
            return buddyName + QStringLiteral("の増減");
        }
        if (t == QAccessible::Value) {
            return currentValue().toString();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override {
        // The up arrow steps toward the maximum, which may be the smaller number.
        const bool upIncreases = m_spin->Maximum() >= m_spin->Minimum();
        if (action == increaseAction()) {
            // Increase and decrease speak of the number, while Step takes the arrow's direction.
            // With minimum 12 and maximum 1 the up arrow counts down, so upIncreases is false and
            // increase presses the down arrow; with 0 and 100 it presses the up arrow.
            m_spin->Step(upIncreases);
        } else if (action == decreaseAction()) {
            m_spin->Step(!upIncreases);
        }
    }
    QVariant currentValue() const override { return m_spin->Position(); }
    // A value set from outside is ignored; through this interface the number moves only by the two
    // step actions.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override {
        // The control's bounds may be reversed, but a screen reader expects them in order: minimum
        // 12 and maximum 1 are reported as the range 1 to 12.
        return std::max(m_spin->Minimum(), m_spin->Maximum());
    }
    QVariant minimumValue() const override {
        return std::min(m_spin->Minimum(), m_spin->Maximum());
    }
    QVariant minimumStepSize() const override { return 1; }

  private:
    UpDownControl* m_spin;
};

// A label that reports clicks: its text is its name, and a press does what a click does.
class NotifyStaticAccessible : public QAccessibleWidget {
  public:
    explicit NotifyStaticAccessible(StaticControl* label)
        : QAccessibleWidget(label, QAccessible::StaticText), m_label(label) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return m_label->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The press may open a modal dialog; the screen reader's call returns first.
        if (action == pressAction()) {
            // The zero timer runs on the next pass of the event loop. The label is its context
            // object, so the press is dropped if the label is destroyed first. The lambda holds
            // the label rather than this, since it may run after this interface is gone.
            QTimer::singleShot(0, m_label,
                               [label = m_label] { label->Dialog()->SendCommand(label->Id()); });
        }
    }

  private:
    StaticControl* m_label;
};

// A dialog lists its controls in template order, the order they are read and tabbed through;
// Qt would list them in their stacking order, which is the reverse.
class DialogAccessible : public QAccessibleWidget {
  public:
    explicit DialogAccessible(DialogWindow* window)
        : QAccessibleWidget(window, QAccessible::Dialog), m_window(window) {}

    int childCount() const override { return static_cast<int>(Controls().size()); }
    // An index outside the list gives null. Otherwise Qt returns the control's interface, creating
    // it through ControlAccessible where that has a class for it.
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> controls = Controls();
        if (index < 0 || index >= static_cast<int>(controls.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(controls[static_cast<std::size_t>(index)]);
    }
    // The inverse of child: the position in the same list, found by comparing the objects
    // themselves, or -1 for an object that is not one of the dialog's controls. The child pointer
    // must not be null.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> controls = Controls();
        const auto at = std::find(controls.begin(), controls.end(), child->object());
        return at == controls.end() ? -1 : static_cast<int>(at - controls.begin());
    }

  private:
    // The list is fetched afresh for each call, so count, child and index all follow the dialog's
    // present controls.
    std::vector<QWidget*> Controls() const { return m_window->Owner()->ControlWidgets(); }
    DialogWindow* m_window;
};

// Qt calls this with the object's class name and then, while the answer is null, with the names of
// its base classes. The match on the name is what makes each static_cast valid. Qt takes ownership
// of the interface returned.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("DialogWindow")) {
        return new DialogAccessible(static_cast<DialogWindow*>(object));
    }
    if (className == QLatin1String("RadioButtonControl")) {
        return new RadioButtonAccessible(static_cast<RadioButtonControl*>(object));
    }
    if (className == QLatin1String("UpDownControl")) {
        return new UpDownAccessible(static_cast<UpDownControl*>(object));
    }
    if (className == QLatin1String("MonthGridControl")) {
        return new MonthGridAccessible(static_cast<MonthGridControl*>(object));
    }
    if (className == QLatin1String("StaticControl")) {
        auto* label = static_cast<StaticControl*>(object);
        // A label that reports no clicks falls through to null and gets Qt's own interface, with
        // no press action offered.
        if (label->ReportsClicks()) {
            return new NotifyStaticAccessible(label);
        }
    }
    return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
    // The static's initializer runs once, so calling this again does not install the factory a
    // second time.
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
