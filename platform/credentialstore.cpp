// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "credentialstore.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <utility>
#include <qt6keychain/keychain.h>

namespace {

// The prefetch's own job id: calls count from 1.
constexpr quint64 PrefetchId = 0;

// Jobs have no parent: deleting one mid-flight is not safe in every backend, so each job
// deletes itself when it finishes.
template<typename Job>
Job *makeJob(const QString &service, const QString &key)
{
    auto *job = new Job(service);
    job->setKey(key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never keep the secret in a plain-text file
    return job;
}

/// QtKeychain runs jobs one at a time through a queue that lives, for the whole process, on
/// the thread of the first job: every store's jobs run on this one thread, which ends with
/// the application (a thread still running at exit would abort the process).
struct KeyringThread
{
    QMutex mutex;
    QThread *thread = nullptr;
    QObject *context = nullptr; // lives on thread: the jobs' context there
};

KeyringThread &keyringThread()
{
    static KeyringThread k;
    return k;
}

QObject *keyringContext()
{
    KeyringThread &k = keyringThread();
    const QMutexLocker lock(&k.mutex);
    if (!k.thread) {
        k.thread = new QThread;
        k.thread->setObjectName(QStringLiteral("credential store"));
        k.context = new QObject;
        k.context->moveToThread(k.thread);
        k.thread->start();
        qAddPostRoutine([] {
            KeyringThread &t = keyringThread();
            const QMutexLocker end(&t.mutex);
            // Jobs wait for the storage without blocking the thread, so it ends at once; a
            // job still waiting is left behind.
            t.thread->quit();
            t.thread->wait();
            delete t.context;
            delete t.thread;
            t.context = nullptr;
            t.thread = nullptr;
        });
    }
    return k.context;
}

} // namespace

/// How the keyring thread reaches a store: only while it exists.
struct KeychainCredentialStore::Link
{
    QMutex mutex;
    KeychainCredentialStore *store = nullptr;
};

KeychainCredentialStore::KeychainCredentialStore(const QString &service, const QString &key,
                                                 QObject *parent)
    : CredentialStore(parent)
    , m_service(service)
    , m_key(key)
    , m_link(std::make_shared<Link>())
{
    m_link->store = this;
}

KeychainCredentialStore::~KeychainCredentialStore()
{
    // Once this is done nothing posts to this store; what was posted goes with it.
    const QMutexLocker lock(&m_link->mutex);
    m_link->store = nullptr;
}

void KeychainCredentialStore::startJob(quint64 id, Kind kind, const QString &secret)
{
    QMetaObject::invokeMethod(
        keyringContext(),
        [link = m_link, id, kind, secret, service = m_service, key = m_key] {
            // On the keyring thread. The outcome is taken from the job here, before it
            // deletes itself, and handed to the store's own thread.
            auto report = [link, id, kind](bool ok, const QString &text, ReadStatus status) {
                const QMutexLocker lock(&link->mutex);
                if (KeychainCredentialStore *store = link->store) {
                    QMetaObject::invokeMethod(
                        store, [store, id, kind, ok, text, status] { store->landed(id, kind, ok, text, status); },
                        Qt::QueuedConnection);
                }
            };
            QKeychain::Job *job = nullptr;
            switch (kind) {
            case Kind::Read: {
                auto *read = makeJob<QKeychain::ReadPasswordJob>(service, key);
                QObject::connect(read, &QKeychain::Job::finished, read, [read, report] {
                    // Only the storage's own "no such entry" means nothing is stored; any
                    // other error (no Secret Service, locked, refused) leaves open what it holds.
                    const auto error = read->error();
                    const QString text = error == QKeychain::NoError ? read->textData() : QString();
                    ReadStatus status = ReadStatus::Failed;
                    if (error == QKeychain::EntryNotFound || (error == QKeychain::NoError && text.isEmpty()))
                        status = ReadStatus::NotFound;
                    else if (error == QKeychain::NoError)
                        status = ReadStatus::Found;
                    report(status != ReadStatus::Failed, text, status);
                });
                job = read;
                break;
            }
            case Kind::Write: {
                auto *write = makeJob<QKeychain::WritePasswordJob>(service, key);
                write->setTextData(secret);
                QObject::connect(write, &QKeychain::Job::finished, write, [write, report] {
                    report(write->error() == QKeychain::NoError, {}, ReadStatus::Failed);
                });
                job = write;
                break;
            }
            case Kind::Remove: {
                auto *remove = makeJob<QKeychain::DeletePasswordJob>(service, key);
                QObject::connect(remove, &QKeychain::Job::finished, remove, [remove, report] {
                    // Nothing stored is as good as removed.
                    const auto error = remove->error();
                    report(error == QKeychain::NoError || error == QKeychain::EntryNotFound, {},
                           ReadStatus::Failed);
                });
                job = remove;
                break;
            }
            }
            job->start();
        },
        Qt::QueuedConnection);
}

void KeychainCredentialStore::landed(quint64 id, Kind kind, bool ok, const QString &secret,
                                     ReadStatus readStatus)
{
    if (id != PrefetchId) {
        finish(id, kind, ok, secret, readStatus);
        return;
    }
    if (m_prefetch != Prefetch::Running)
        return; // a write or remove came first: this result is out of date
    m_prefetch = Prefetch::Done;
    m_prefetchStatus = readStatus;
    m_prefetchSecret = secret;
    if (const quint64 reader = std::exchange(m_prefetchReader, 0)) {
        if (readStatus == ReadStatus::Failed) {
            // The storage may well answer now (a keyring that was still starting).
            dropPrefetch();
            startJob(reader, Kind::Read);
            return;
        }
        const QString found = m_prefetchSecret;
        dropPrefetch();
        finish(reader, Kind::Read, true, found, readStatus);
    }
}

void KeychainCredentialStore::dropPrefetch()
{
    if (m_prefetch != Prefetch::None)
        m_prefetch = Prefetch::Spent;
    m_prefetchReader = 0;
    m_prefetchSecret.clear();
}

void KeychainCredentialStore::finish(quint64 id, Kind kind, bool ok, const QString &secret,
                                     ReadStatus readStatus)
{
    if (!m_pending.remove(id))
        return; // already reported (time-out, then a late answer)
    if (id == m_prefetchReader)
        m_prefetchReader = 0; // timed out while waiting for the prefetch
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

void KeychainCredentialStore::prefetchRead()
{
    if (m_prefetch != Prefetch::None)
        return;
    m_prefetch = Prefetch::Running;
    startJob(PrefetchId, Kind::Read);
}

void KeychainCredentialStore::read()
{
    const quint64 id = m_nextId++;
    m_pending.insert(id, Kind::Read);
    QTimer::singleShot(m_timeoutMs, this, [this, id] { finish(id, Kind::Read, false); });
    if (m_prefetch == Prefetch::Running && !m_prefetchReader) {
        m_prefetchReader = id;
        return;
    }
    if (m_prefetch == Prefetch::Done && m_prefetchStatus != ReadStatus::Failed) {
        const ReadStatus status = m_prefetchStatus;
        const QString found = m_prefetchSecret;
        dropPrefetch();
        // Never from inside the call.
        QMetaObject::invokeMethod(
            this, [this, id, status, found] { finish(id, Kind::Read, true, found, status); },
            Qt::QueuedConnection);
        return;
    }
    if (m_prefetch == Prefetch::Done)
        dropPrefetch();
    startJob(id, Kind::Read);
}

void KeychainCredentialStore::write(const QString &secret)
{
    // What was read ahead no longer tells what the storage holds.
    if (!m_prefetchReader)
        dropPrefetch();
    const quint64 id = m_nextId++;
    m_pending.insert(id, Kind::Write);
    QTimer::singleShot(m_timeoutMs, this, [this, id] { finish(id, Kind::Write, false); });
    startJob(id, Kind::Write, secret);
}

void KeychainCredentialStore::remove()
{
    if (!m_prefetchReader)
        dropPrefetch();
    const quint64 id = m_nextId++;
    m_pending.insert(id, Kind::Remove);
    QTimer::singleShot(m_timeoutMs, this, [this, id] { finish(id, Kind::Remove, false); });
    startJob(id, Kind::Remove);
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
