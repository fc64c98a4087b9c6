// SPDX-License-Identifier: MIT
#include "platform/Announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "core/Text.h"

namespace {

constexpr char kAnnouncerName[] = "okurimo-announcer";

// One object of the window's accessible tree, with no widget of its own: the status line
// (whose notifications a reader speaks without calling them one) and its one notification.
class AnnouncementAccessible : public QAccessibleObject {
  public:
    AnnouncementAccessible(QObject* object, QAccessible::Role role, QAccessibleInterface* parent)
        : QAccessibleObject(object), m_role(role), m_parent(parent) {}

    QAccessibleInterface* parent() const override { return m_parent; }
    int childCount() const override { return m_child != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? m_child : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == m_child ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_text : QString();
    }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override { return {}; }

    void SetChild(QAccessibleInterface* child) { m_child = child; }
    void SetText(const QString& text) { m_text = text; }

  private:
    QAccessible::Role m_role;
    QAccessibleInterface* m_parent;
    QAccessibleInterface* m_child = nullptr;
    QString m_text;
};

// Lives as a child of the window, so that the two objects go with it.
class Announcer : public QObject {
  public:
    explicit Announcer(QWidget* window) : QObject(window), m_notificationObject(this) {
        setObjectName(QString::fromLatin1(kAnnouncerName));
        // The status line hangs from the application, not from the window: a reader would
        // otherwise read the window's title and texts before each notification.
        m_statusLine = new AnnouncementAccessible(this, QAccessible::StatusBar,
                                                  QAccessible::queryAccessibleInterface(qApp));
        m_notification = new AnnouncementAccessible(&m_notificationObject,
                                                    QAccessible::Notification, m_statusLine);
        m_statusLine->SetChild(m_notification);
        QAccessible::registerAccessibleInterface(m_statusLine);
        QAccessible::registerAccessibleInterface(m_notification);
    }

    // On the next turn of the event loop: after the events of the change itself (a month
    // change renames dozens of labels), which a reader skips as a flood, and this with them if
    // it came first.
    void Say(const QString& text) {
        QTimer::singleShot(0, this, [this, text] {
            m_notification->SetText(text);
            QAccessibleEvent shown(m_notification, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        });
    }

  private:
    QObject m_notificationObject;
    AnnouncementAccessible* m_statusLine;
    AnnouncementAccessible* m_notification;
};

}  // namespace

void AnnounceToScreenReader(QWidget* window, const QString& text) {
    if (window == nullptr || !QAccessible::isActive()) {
        return;
    }
    QWidget* top = window->window();
    // Only an Announcer bears the name.
    auto* announcer = static_cast<Announcer*>(
        top->findChild<QObject*>(QString::fromLatin1(kAnnouncerName), Qt::FindDirectChildrenOnly));
    if (announcer == nullptr) {
        announcer = new Announcer(top);
    }
    announcer->Say(text);
}

void AnnounceToScreenReader(QWidget* window, const QByteArray& text) {
    AnnounceToScreenReader(window, FromCp932(text));
}
