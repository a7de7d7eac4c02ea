// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

/// One named secret in the platform's protected credential storage.
///
/// Every call returns at once; its result arrives later as the matching signal, on the
/// thread that owns the store (never from inside the call). Each call produces exactly one
/// signal, even when the storage is missing, locked or never answers (a time-out then
/// reports failure). Calls may overlap; their signals come in the order they complete.
///
/// A read tells "no entry" (the storage answered that it holds none) apart from "not
/// readable" (no storage, locked, time-out): only the first means there is no secret.
/// removeFinished(true) also when there was nothing to remove.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    enum class ReadStatus { Found, NotFound, Failed };
    Q_ENUM(ReadStatus)

    using QObject::QObject;

    virtual void read() = 0;
    virtual void write(const QString &secret) = 0;
    virtual void remove() = 0;
    /// Some call has not reported yet.
    [[nodiscard]] virtual bool hasPendingCalls() const = 0;

Q_SIGNALS:
    /// secret is empty unless status is Found.
    void readFinished(CredentialStore::ReadStatus status, const QString &secret);
    void writeFinished(bool ok);
    void removeFinished(bool ok);
};

/// The platform's store through QtKeychain: Secret Service on Linux, Keystore on Android,
/// Keychain on iOS/macOS. Never falls back to storing the secret in plain text.
///
/// The storage is spoken to from a thread of its own, so that its round trips go on while
/// the UI thread is busy (loading the QML at launch); results come back to the store's thread.
class KeychainCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 20000;

    /// service: the app's name in the store; key: the entry name of the secret.
    explicit KeychainCredentialStore(const QString &service, const QString &key,
                                     QObject *parent = nullptr);
    ~KeychainCredentialStore() override;

    [[nodiscard]] QString service() const { return m_service; }
    [[nodiscard]] QString key() const { return m_key; }
    /// How long a call may wait for the storage (a locked keyring may prompt forever).
    void setTimeout(int msecs) { m_timeoutMs = msecs; }
    [[nodiscard]] int timeout() const { return m_timeoutMs; }

    /// Starts reading the secret now, before anyone asks: the next read() takes this
    /// result, unless a write() or remove() comes first or the storage could not be read
    /// (then read() asks the storage afresh). Reports nothing by itself.
    void prefetchRead();
    /// The read-ahead's answer is in and waits for the next read().
    [[nodiscard]] bool holdsReadAhead() const { return m_prefetch == Prefetch::Done; }

    void read() override;
    void write(const QString &secret) override;
    void remove() override;
    [[nodiscard]] bool hasPendingCalls() const override { return !m_pending.isEmpty(); }

private:
    enum class Kind { Read, Write, Remove };
    enum class Prefetch { None, Running, Done, Spent };
    /// Runs one job on the store's thread; its outcome comes back through landed().
    void startJob(quint64 id, Kind kind, const QString &secret = {});
    void landed(quint64 id, Kind kind, bool ok, const QString &secret, ReadStatus readStatus);
    void dropPrefetch();
    void finish(quint64 id, Kind kind, bool ok, const QString &secret = {},
                ReadStatus readStatus = ReadStatus::Failed);

    QString m_service;
    QString m_key;
    int m_timeoutMs = DefaultTimeoutMs;
    quint64 m_nextId = 1;
    QHash<quint64, Kind> m_pending;
    struct Link;
    std::shared_ptr<Link> m_link;
    Prefetch m_prefetch = Prefetch::None;
    quint64 m_prefetchReader = 0; // the read() that waits for the prefetch, if any
    ReadStatus m_prefetchStatus = ReadStatus::Failed;
    QString m_prefetchSecret;
};

/// In-memory store for tests and for platforms without protected storage.
/// With setAvailable(false) it is the "unavailable" store: every call fails.
class MemoryCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    explicit MemoryCredentialStore(QObject *parent = nullptr);

    void setAvailable(bool available) { m_available = available; }
    [[nodiscard]] bool isAvailable() const { return m_available; }
    /// Direct access for tests: the stored secret, if any.
    [[nodiscard]] bool hasSecret() const { return m_has; }
    [[nodiscard]] QString secret() const { return m_secret; }
    void setSecret(const QString &secret);
    void clear();

    void read() override;
    void write(const QString &secret) override;
    void remove() override;
    [[nodiscard]] bool hasPendingCalls() const override { return m_pending > 0; }

private:
    void report(std::function<void()> signal);

    int m_pending = 0;
    bool m_available = true;
    bool m_has = false;
    QString m_secret;
};
