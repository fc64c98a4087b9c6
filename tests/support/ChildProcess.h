// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Faults that cannot be made inside the test process (a full disk, a read-only mount, a failing
// system call) are arranged around a child: the test program starts itself again in a helper
// mode, under a wrapper command and a shell script that set the fault up.

// A fault script exits with this when the machine does not offer its mechanism.
inline constexpr int kMechanismMissing = 77;

// Wrappers: a private mount namespace, another user, root without the right to ignore file
// permissions, and a system call made to fail by the tracer.
QStringList Unshare();
QStringList AsNobody();
QStringList WithoutFileCapabilities();
QStringList Inject(const QString& fault, const QStringList& options = {});
// A fault aimed at one data file, by absolute path: its rename or its sync fails (or, once, only
// the first time), or its rename holds for a minute. Nothing else the process renames or syncs
// is touched (tests/faultshim). The fault is one of rename-fails, rename-fails-once,
// rename-holds, sync-fails and sync-fails-once.
QStringList AimedFault(const QString& fault, const QString& file);

// Empty when the wrapper can be used here; otherwise why not, for a skip message.
QString MissingWrapper(const QStringList& wrapper);

struct ChildResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs `wrapper sh -c script PROGRAM` in the folder, PROGRAM being this test program, so that the
// script starts the helper mode as "$0". Under a wrapper that changes the user, PROGRAM is a copy
// in a temporary folder that user reaches, wherever the build is. Under a tracer the leak
// checker, which stops the process through ptrace itself, is turned off.
ChildResult RunScript(const QStringList& wrapper, const QString& script, const QString& folder,
                      int timeoutMs = 120000);
