// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "credentialstore.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Jobs have no parent: deleting one mid-flight is not safe in every backend, so each job
// deletes itself when it finishes and reports only while the store still exists.
template<typename Job>
Job *makeJob(const QString &service, const QString &key)
{
    auto *job = new Job(service);
    job->setKey(key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never keep the secret in a plain-text file
    return job;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, const QString &key,
                                                 QObject *parent)
    : CredentialStore(parent)
    , m_service(service)
    , m_key(key)
{
}

void KeychainCredentialStore::finish(quint64 id, Kind kind, bool ok, const QString &secret,
                                     ReadStatus readStatus)
{
    if (!m_pending.remove(id))
        return; // already reported (time-out, then a late answer)
    switch (kind) {
    case Kind::Read:
        Q_EMIT readFinished(readStatus, readStatus == ReadStatus::Found ? secret : QString());
        break;
    case Kind::Write:
        Q_EMIT writeFinished(ok);
        break;
    case Kind::Remove:
        Q_EMIT removeFinished(ok);
        break;
    }
}

void KeychainCredentialStore::read()
{
    const quint64 id = m_nextId++;
    m_pending.insert(id, Kind::Read);
    auto *job = makeJob<QKeychain::ReadPasswordJob>(m_service, m_key);
    connect(job, &QKeychain::Job::finished, this, [this, id, job] {
        // Only the storage's own "no such entry" means nothing is stored; any other error
        // (no Secret Service, locked, refused) leaves open what it holds.
        const auto error = job->error();
        const QString text = error == QKeychain::NoError ? job->textData() : QString();
        ReadStatus status = ReadStatus::Failed;
        if (error == QKeychain::EntryNotFound || (error == QKeychain::NoError && text.isEmpty()))
            status = ReadStatus::NotFound;
        else if (error == QKeychain::NoError)
            status = ReadStatus::Found;
        finish(id, Kind::Read, status != ReadStatus::Failed, text, status);
    });
    QTimer::singleShot(m_timeoutMs, this, [this, id] { finish(id, Kind::Read, false); });
    job->start();
}

void KeychainCredentialStore::write(const QString &secret)
{
    const quint64 id = m_nextId++;
    m_pending.insert(id, Kind::Write);
    auto *job = makeJob<QKeychain::WritePasswordJob>(m_service, m_key);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [this, id, job] {
        finish(id, Kind::Write, job->error() == QKeychain::NoError);
    });
    QTimer::singleShot(m_timeoutMs, this, [this, id] { finish(id, Kind::Write, false); });
    job->start();
}

void KeychainCredentialStore::remove()
{
    const quint64 id = m_nextId++;
    m_pending.insert(id, Kind::Remove);
    auto *job = makeJob<QKeychain::DeletePasswordJob>(m_service, m_key);
    connect(job, &QKeychain::Job::finished, this, [this, id, job] {
        // Nothing stored is as good as removed.
        const auto error = job->error();
        finish(id, Kind::Remove,
               error == QKeychain::NoError || error == QKeychain::EntryNotFound);
    });
    QTimer::singleShot(m_timeoutMs, this, [this, id] { finish(id, Kind::Remove, false); });
    job->start();
}

MemoryCredentialStore::MemoryCredentialStore(QObject *parent)
    : CredentialStore(parent)
{
}

void MemoryCredentialStore::setSecret(const QString &secret)
{
    m_secret = secret;
    m_has = true;
}

void MemoryCredentialStore::clear()
{
    m_secret.clear();
    m_has = false;
}

// Results are queued so that callers see the same asynchronous order as with the real store.
void MemoryCredentialStore::report(std::function<void()> signal)
{
    ++m_pending;
    QMetaObject::invokeMethod(
        this,
        [this, signal = std::move(signal)] {
            --m_pending;
            signal();
        },
        Qt::QueuedConnection);
}

void MemoryCredentialStore::read()
{
    const ReadStatus status = !m_available ? ReadStatus::Failed
        : (m_has && !m_secret.isEmpty())   ? ReadStatus::Found
                                           : ReadStatus::NotFound;
    const QString value = status == ReadStatus::Found ? m_secret : QString();
    report([this, status, value] { Q_EMIT readFinished(status, value); });
}

void MemoryCredentialStore::write(const QString &secret)
{
    const bool ok = m_available;
    if (ok)
        setSecret(secret);
    report([this, ok] { Q_EMIT writeFinished(ok); });
}

void MemoryCredentialStore::remove()
{
    const bool ok = m_available;
    if (ok)
        clear();
    report([this, ok] { Q_EMIT removeFinished(ok); });
}
