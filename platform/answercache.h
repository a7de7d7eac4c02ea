// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

/// A bounded store of answers on disk: one file per key in one folder, the least recently
/// used going first once the files together pass the size bound. Keys are stored only as
/// their SHA-256 digest. A file is checked whole before it is believed (its format, key
/// digest, length and content digest); anything else is a miss, and the file goes.
///
/// Every file operation runs on a worker of its own, one after the other in the order
/// asked, never on the caller's thread; results come back to the caller's thread.
class AnswerCache : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 DefaultMaxBytes = 16LL * 1024 * 1024;

    explicit AnswerCache(QString directory, qint64 maxBytes = DefaultMaxBytes, QObject *parent = nullptr);
    /// Waits for the work asked so far; answers not yet delivered are dropped.
    ~AnswerCache() override;

    [[nodiscard]] QString directory() const { return m_directory; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }

    /// Keeps `value` under `key`, replacing what was there. A value that alone passes the
    /// bound is not kept (and an older one under the key goes).
    void put(const QByteArray &key, const QByteArray &value);

    using Found = std::function<void(const std::optional<QByteArray> &value)>;
    /// Looks `key` up; `found` runs later on this object's thread, unless `context` is gone
    /// by then. A hit counts as a use.
    void find(const QByteArray &key, QObject *context, Found found);

    /// Removes every kept answer.
    void clear();

    /// Blocks until the work asked so far is done (tests, exit).
    void waitForDone();

    /// The file name of a key's answer, inside directory().
    [[nodiscard]] static QString fileNameFor(const QByteArray &key);

private:
    struct Entry
    {
        qint64 size = 0;
        qint64 lastUse = 0;
    };

    // Worker side: only ever touched by the tasks of m_pool, one at a time.
    void scan();
    [[nodiscard]] qint64 nextUse();
    void evict();
    void drop(const QString &name);
    [[nodiscard]] std::optional<QByteArray> read(const QString &name, const QByteArray &key);

    QString m_directory;
    qint64 m_maxBytes;
    QThreadPool m_pool;
    bool m_scanned = false;
    QHash<QString, Entry> m_index;
    qint64 m_total = 0;
    qint64 m_useClock = 0;
};
