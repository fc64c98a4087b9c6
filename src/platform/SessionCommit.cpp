// SPDX-License-Identifier: MIT
#include "platform/SessionCommit.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace {

// Passes Qt's commit-data requests to a handler, wrapped so that the handler's answers go straight
// to the QSessionManager of that request.
class QtSessionCommit : public SessionCommit {
  public:
    explicit QtSessionCommit(QSessionManager& manager) : m_manager(manager) {}
    bool AllowsInteraction() override { return m_manager.allowsInteraction(); }
    void Cancel() override { m_manager.cancel(); }

  private:
    QSessionManager& m_manager;
};

}  // namespace

QMetaObject::Connection OnCommitDataRequest(std::function<void(SessionCommit&)> handler) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        // Without a GUI application there is nothing to connect to; the empty connection tests
        // false.
        return {};
    }
    return QObject::connect(application, &QGuiApplication::commitDataRequest, application,
                            [handler = std::move(handler)](QSessionManager& manager) {
                                // The wrapper lives for this one call, so the handler must not
                                // keep the reference.
                                QtSessionCommit session(manager);
                                handler(session);
                            });
}
