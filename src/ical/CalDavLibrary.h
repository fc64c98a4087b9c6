// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <memory>

#include "ical/CalDavModule.h"

// A transport to the collection from the publishing library, which is loaded by this first
// call; null with the reason in *error when the library cannot be loaded.
std::unique_ptr<CalDavTransport> OpenCalDavTransport(const CalDavOptions& options, QString* error);
