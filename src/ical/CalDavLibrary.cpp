// SPDX-License-Identifier: MIT
#include "ical/CalDavLibrary.h"

#include "feature/FeatureLibrary.h"

// Looks up the publishing library's entry by its symbol, calls it with the options and takes
// ownership of the transport it returns.
std::unique_ptr<CalDavTransport> OpenCalDavTransport(const CalDavOptions& options, QString* error) {
    const auto open = reinterpret_cast<OpenCalDavFunction>(
        ResolveFeatureSymbol(kCalDavLibrary, kOpenCalDavSymbol, error));
    if (open == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CalDavTransport>(open(options));
}
