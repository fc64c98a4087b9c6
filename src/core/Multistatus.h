// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <vector>

// A WebDAV multistatus answer as a listing of a collection: a PROPFIND of the entity tags, a
// sync-collection REPORT (RFC 6578), which also gives the new sync-token and the members gone,
// or a calendar-multiget, which also gives each member's data.

struct ListedResource {
    QByteArray name;  // the last segment of the href, as the server wrote it
    QByteArray etag;
    bool gone = false;  // a 404 status: removed since the token
    QByteArray data;    // the calendar-data of a calendar-multiget, as UTF-8
};

struct Listing {
    bool valid = false;  // the answer was a multistatus
    QByteArray token;
    std::vector<ListedResource> resources;  // members only, the collection itself left out
};

Listing ParseListing(const QByteArray& multistatus);
