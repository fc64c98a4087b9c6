// SPDX-License-Identifier: MIT
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Builds the command prefixes that set up a fault and runs shell scripts behind them in a child
// process. The wrapper functions only return a program with its leading arguments.
// MissingWrapper() tries such a prefix on a harmless command, and RunScript() puts the shell and
// the script after it without making that check.
bool RunsQuietly(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A program that cannot start, outlasts the default wait, crashes or exits with another status
    // counts as failed.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace

QStringList Unshare() {
    return {"unshare", "-m", "--propagation", "private"};
}

QStringList AsNobody() {
    // Without --clear-groups the child would keep the caller's supplementary groups, and with them
    // access its new user lacks.
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

QStringList WithoutFileCapabilities() {
    const QString caps = QStringLiteral("-dac_override,-dac_read_search,-fowner");
    // Both sets have to lose them: a program run by root gets back on exec whatever either set
    // still holds.
    return {"setpriv", "--inh-caps=" + caps, "--bounding-set=" + caps};
}

QStringList Inject(const QString& fault, const QStringList& options) {
    // -f follows the processes the shell starts, and the trace goes to /dev/null to keep it out of
    // the child's captured errors.
    return QStringList{"strace", "-f", "-qq", "-o", "/dev/null"} + options +
           QStringList{"-e", "inject=" + fault};
}

QStringList AimedFault(const QString& fault, const QString& file) {
    // The sanitizers' runtime is no longer the first library of the process; it works all the
    // same.
    return {"env", QStringLiteral("LD_PRELOAD=") + QStringLiteral(OKURIMO_FAULT_SHIM),
            "OKURIMO_FAULT=" + fault, "OKURIMO_FAULT_FILE=" + file,
            "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
}

QString MissingWrapper(const QStringList& wrapper) {
    if (wrapper.isEmpty()) {
        return {};
    }
    if (QStandardPaths::findExecutable(wrapper.first()).isEmpty()) {
        return wrapper.first() + " is not installed";
    }
    // For Unshare() this runs "unshare -m --propagation private true", which shows whether the
    // machine allows the wrapper's own arguments.
    if (!RunsQuietly(wrapper.first(), wrapper.mid(1) + QStringList{"true"})) {
        return wrapper.first() + " is not permitted here";
    }
    return {};
}

ChildResult RunScript(const QStringList& wrapper, const QString& script, const QString& folder,
                      int timeoutMs) {
    QStringList command =
        wrapper + QStringList{"sh", "-c", script, QCoreApplication::applicationFilePath()};
    QProcess child;
    child.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!wrapper.isEmpty() && wrapper.first() == "strace") {
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    }
    child.setProcessEnvironment(environment);
    child.start(command.first(), command.mid(1));
    ChildResult result;
    result.finished = child.waitForFinished(timeoutMs);
    if (!result.finished) {
        child.kill();
        // Waits for the killed child to end before its status and output are read. finished stays
        // false, and the kill counts as a crash, so exitCode becomes -1.
        child.waitForFinished();
    }
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.output = child.readAllStandardOutput();
    result.errors = child.readAllStandardError();
    return result;
}
