// SPDX-License-Identifier: MIT
#include "ical/caldav/SecretStore.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>

namespace {

const QString kService = QStringLiteral("Okurimo CalDAV");

// Runs the job to its end. The store is never allowed to fall back to a plain file.
bool Finish(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

}  // namespace

std::optional<QString> ReadStoredPassword(const QString& key) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    if (!Finish(job) || job.textData().isEmpty()) {
        return std::nullopt;
    }
    return job.textData();
}

bool StorePassword(const QString& key, const QString& password) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(password);
    return Finish(job);
}
