// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>

// The address of the calendar collection a folder is published to. Credentials go only over
// TLS, so plain http is taken for this machine alone; a password never stands in the address,
// where it would end in the settings file, the shell's history and the process list.

enum class CollectionUrlProblem {
    None,
    NotHttp,
    PlainHttpToAnotherHost,
    PasswordInUrl,
    NoHost,
    QueryOrFragment
};

struct CheckedCollectionUrl {
    CollectionUrlProblem problem = CollectionUrlProblem::None;
    // The collection's address ending in '/', so that a resource name goes inside it.
    QUrl url;
};

CheckedCollectionUrl CheckCollectionUrl(const QString& text);

// The address as the list of what was published keeps it: without the user name.
QByteArray CollectionKey(const QUrl& url);

// The name of a file kept for one collection: the stem and a digest of the collection's key,
// so that each collection has its own and a name never carries the address.
QByteArray CollectionFileName(const char* stem, const QByteArray& key);

// Beside a file kept whole, the lines of the requests confirmed since it was last written.
inline constexpr char kJournalSuffix[] = ".journal";
