// SPDX-License-Identifier: MIT
#include "core/Multistatus.h"

#include <QXmlStreamReader>

namespace {

constexpr QLatin1StringView kDav("DAV:");
constexpr QLatin1StringView kCalDav("urn:ietf:params:xml:ns:caldav");

}  // namespace

// Makes a single forward pass: what a response says is gathered in `current` and `pendingEtag`,
// and is judged when its end tag arrives. Elements are matched by namespace URI, so whatever
// prefixes the server chose don't matter.
Listing ParseListing(const QByteArray& multistatus) {
    Listing listing;
    QXmlStreamReader xml(multistatus);
    ListedResource current;
    bool inResponse = false;
    bool okProps = true;
    // The tag waits here because its propstat's status comes after the properties and decides
    // whether it counts.
    QByteArray pendingEtag;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && inResponse && xml.namespaceUri() == kCalDav &&
            xml.name() == QLatin1String("calendar-data")) {
            current.data = xml.readElementText().toUtf8();
        } else if (xml.isStartElement() && xml.namespaceUri() == kDav) {
            const auto name = xml.name();
            if (name == QLatin1String("multistatus")) {
                listing.valid = true;
            } else if (name == QLatin1String("response")) {
                inResponse = true;
                current = {};
                pendingEtag.clear();
            } else if (name == QLatin1String("propstat")) {
                okProps = true;
            } else if (inResponse && name == QLatin1String("href")) {
                QByteArray href = xml.readElementText().trimmed().toUtf8();
                // "/cal/a.ics" gives "a.ics"; "/cal/" gives an empty name, which keeps the
                // collection itself out of the list below. An href without a slash is kept whole,
                // since lastIndexOf then gives -1.
                current.name =
                    href.endsWith('/') ? QByteArray() : href.mid(href.lastIndexOf('/') + 1);
            } else if (inResponse && name == QLatin1String("getetag")) {
                pendingEtag = xml.readElementText().trimmed().toUtf8();
            } else if (inResponse && name == QLatin1String("status")) {
                const QString status = xml.readElementText();
                // Matches a status line such as "HTTP/1.1 404 Not Found".
                const bool notFound = status.contains(QLatin1String(" 404"));
                if (pendingEtag.isEmpty() && notFound) {
                    // A response status (gone), or a propstat that lacks the tag.
                    current.gone = true;
                }
                okProps = !notFound;
                if (okProps && !pendingEtag.isEmpty()) {
                    current.etag = pendingEtag;
                    // Undoes the mark left by an earlier 404 propstat that covered other
                    // properties of the same member.
                    current.gone = false;
                }
            } else if (!inResponse && name == QLatin1String("sync-token")) {
                // Taken only outside a response, where it belongs to the whole answer rather than
                // to one resource.
                listing.token = xml.readElementText().trimmed().toUtf8();
            }
        } else if (xml.isEndElement() && xml.namespaceUri() == kDav &&
                   xml.name() == QLatin1String("response")) {
            inResponse = false;
            // Covers a response that gave a tag but no status after it.
            if (current.etag.isEmpty() && !pendingEtag.isEmpty() && okProps) {
                current.etag = pendingEtag;
            }
            // A member with neither a tag nor a 404 is dropped, even if it carried data.
            if (!current.name.isEmpty() && (current.gone || !current.etag.isEmpty())) {
                if (!current.etag.isEmpty()) {
                    current.gone = false;
                }
                listing.resources.push_back(current);
            }
        }
    }
    // Malformed or cut-off XML ends the loop early; resources read until then stay in the listing,
    // so callers must check `valid` first.
    if (xml.hasError()) {
        listing.valid = false;
    }
    return listing;
}
