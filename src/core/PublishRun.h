// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

#include "core/CalDavTransport.h"
#include "core/PublishPlan.h"

// Carries out a publish plan request by request, recording in the list each one the server
// confirmed, so that a publish stopped anywhere leaves a list that is true of the server and
// the next publish sends only the rest. A resource found otherwise than the list says (put by a
// run that stopped before its answer, changed or removed on the server) is looked up and the
// request made again on what is there: the folder's texts are what the collection shows.

struct PublishOutcome {
    bool done = false;
    int puts = 0;
    int deletes = 0;
    // When not done: the status of the answer that stopped it (0: none came) and why.
    int status = 0;
    QString error;
    QString resource;
    bool cancelled = false;
};

// Called after each confirmed request with the count done and the total; false stops the run.
using PublishProgress = std::function<bool(int done, int total)>;

PublishOutcome RunPublish(CalDavTransport& transport, const PublishPlan& plan, PublishedList& list,
                          const PublishProgress& progress = {});
