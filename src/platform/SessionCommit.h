// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

// The desktop's session manager asking the program to commit its data before a logout
// (QSessionManager behind it; tests script their own).
class SessionCommit {
  public:
    virtual ~SessionCommit() = default;
    // True when the program may ask the user now; the session manager waits meanwhile.
    virtual bool AllowsInteraction() = 0;
    // Asks the session manager to stop the logout; only after the user was asked.
    virtual void Cancel() = 0;
};

// Calls the handler for every request of the session manager to commit the program's data.
// Needs the application object; disconnect the result before the handler's objects go.
QMetaObject::Connection OnCommitDataRequest(std::function<void(SessionCommit&)> handler);
