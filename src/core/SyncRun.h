// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

#include "core/CalDavTransport.h"
#include "core/FolderSync.h"
#include "core/Multistatus.h"
#include "core/SyncStateFile.h"

// One sync carried out request by request (see FolderSync.h): the listing, the changed
// resources fetched (calendar-multiget, or one GET each where the server has none), the plan's
// agreements, month files, PUTs and DELETEs, each kept in the state file's journal as it is
// confirmed.
class SyncRun {
  public:
    SyncRun(const QByteArray& folder, const QByteArray& collectionPath, const QByteArray& prefix,
            CalDavTransport& transport, const FolderSyncOptions& options, SyncStateFile& state,
            FolderSyncReport& report);

    void Sync(const QDateTime& stamp);

  private:
    std::optional<CalDavResponse> Send(const QByteArray& method, const QByteArray& resource,
                                       const CalDavHeaders& headers, const QByteArray& body);
    bool Keep(const QByteArray& line);
    bool Stop(const CalDavResponse& response, const QByteArray& resource);
    std::optional<CalDavResponse> ReportChanges(const QByteArray& token);
    std::optional<Listing> List();
    void AddGone(Listing& listing) const;
    bool Fetch(const std::vector<QByteArray>& names);
    bool FetchOne(const QByteArray& name);
    QByteArray ReceivedLine(const QByteArray& name, const QByteArray& etag, const QByteArray& body);
    bool Put(const DayPut& put, const QDateTime& stamp);
    bool Delete(const DayDelete& gone);

    QByteArray m_folder;
    QByteArray m_collectionPath;
    QByteArray m_prefix;
    CalDavTransport& m_transport;
    const FolderSyncOptions& m_options;
    SyncStateFile& m_state;
    FolderSyncReport& m_report;
    bool m_multiget = true;
};
