// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "core/CalDavTransport.h"
#include "core/PublishPlan.h"

// Carries out a publish plan request by request, recording in the list (and in the journal, at
// once) each one the server confirmed, so that a publish stopped anywhere leaves a list that is
// true of the server and the next publish sends only the rest. A resource changed on the server
// since the list was made is another client's change: it is neither overwritten nor deleted,
// and the day is reported as a conflict. One that differs from the list only as a run that
// stopped before its answer left it (holding the very text sent) is taken as ours.

struct PublishOutcome {
    bool done = false;
    int puts = 0;
    int deletes = 0;
    // When not done: the status of the answer that stopped it (0: none came) and why.
    int status = 0;
    QString error;
    QString resource;
    bool cancelled = false;
    // The journal could not keep a confirmed request: the run stopped there.
    bool listNotSaved = false;
    // The resources left as the server has them, changed there since the last publish.
    std::vector<QByteArray> conflicts;
};

// Called after each confirmed request with the count done and the total; false stops the run.
using PublishProgress = std::function<bool(int done, int total)>;

// Keeps a line of the list's journal (PutJournalLine, DeleteJournalLine) on disk; false when
// it could not.
using PublishJournal = std::function<bool(const QByteArray& line)>;

PublishOutcome RunPublish(CalDavTransport& transport, const PublishPlan& plan, PublishedList& list,
                          const PublishProgress& progress = {}, const PublishJournal& journal = {});
