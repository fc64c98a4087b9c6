// SPDX-License-Identifier: MIT
#include <QtGlobal>

#include "ical/CalDavModule.h"
#include "ical/caldav/CalDavClient.h"

// The library's one entry, looked up by name when the program first publishes.
extern "C" Q_DECL_EXPORT CalDavTransport* OkurimoOpenCalDav(const CalDavOptions& options) {
    return new CalDavClient(options);
}
