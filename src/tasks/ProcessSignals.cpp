// SPDX-License-Identifier: MIT
#include "tasks/ProcessSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes the signal's number into this pipe (async-signal-safe); the read end
// is watched by the event loop, which ends the program outside any handler.
int g_signalPipe[2] = {-1, -1};

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void NoteEndingSignal(int number) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal to act on: losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void EndAsTheSignalWould() {
    unsigned char byte = 0;
    if (::read(g_signalPipe[0], &byte, 1) != 1) {
        return;
    }
    // The default action ends the process with the signal, so the parent and the session see
    // the usual status; the recovery file stays for the next start to offer.
    const int number = byte;
    std::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void EndOnTerminationSignals() {
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier =
        new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &EndAsTheSignalWould);
    struct sigaction action {};
    action.sa_handler = NoteEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kEndingSignals) {
        struct sigaction former {};
        // A signal ignored when the program was started (nohup) stays ignored.
        if (::sigaction(number, nullptr, &former) == 0 && former.sa_handler != SIG_IGN) {
            ::sigaction(number, &action, nullptr);
        }
    }
}
