// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// This process's memory in KiB, read from /proc/self/status; -1 when it cannot be read. The peak
// is VmHWM, since the exec: getrusage's peak of a child started by QProcess keeps the size of
// the forked test process from before the exec, which would hide what the child itself took.
qint64 ResidentKilobytes();
qint64 PeakKilobytes();
