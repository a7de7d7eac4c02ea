// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "answercache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr char Magic[] = "ZLTANS1\n";
constexpr qsizetype MagicSize = sizeof(Magic) - 1;
constexpr qsizetype DigestSize = 32;
// A file is 8 bytes of magic, 32 of key digest, 8 of value length and 32 of value digest, 80 in
// all, followed by the value. put() and read() both rely on this order, and a change to it needs a
// new Magic so that older files become misses.
constexpr qsizetype HeaderSize = MagicSize + DigestSize + 8 + DigestSize;
const QString Suffix = QStringLiteral(".answer");

QByteArray digest(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// Accepts just the shape fileNameFor() produces: 64 lower-case hex digits and the suffix. Other
// files in the folder are thus never indexed, counted or evicted by scan().
bool isEntryName(const QString &name)
{
    if (name.size() != 2 * DigestSize + Suffix.size() || !name.endsWith(Suffix))
        return false;
    return std::all_of(name.cbegin(), name.cbegin() + 2 * DigestSize, [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

} // namespace

AnswerCache::AnswerCache(QString directory, qint64 maxBytes, QObject *parent)
    : QObject(parent), m_directory(std::move(directory)), m_maxBytes(maxBytes)
{
    // One worker: the tasks run in the order they were asked, never two at once.
    m_pool.setMaxThreadCount(1);
}

AnswerCache::~AnswerCache()
{
    // Queued tasks use this object's members, so they must end before those are destroyed. Results
    // already posted to this object are discarded along with it.
    m_pool.waitForDone();
}

QString AnswerCache::fileNameFor(const QByteArray &key)
{
    return QString::fromLatin1(digest(key).toHex()) + Suffix;
}

void AnswerCache::put(const QByteArray &key, const QByteArray &value)
{
    if (m_directory.isEmpty())
        return;
    m_pool.start([this, key, value] {
        scan();
        const QString name = fileNameFor(key);
        // The old answer goes first, so its size leaves m_total before the new one is added, and a
        // put that fails further down leaves a miss rather than an outdated value.
        drop(name);
        const qint64 size = HeaderSize + value.size();
        // The header counts towards the bound: with a bound of 1000 bytes, a value of 920 fits and
        // one of 921 does not.
        if (size > m_maxBytes)
            return;
        QByteArray file;
        file.reserve(size);
        file.append(Magic, MagicSize);
        file.append(digest(key));
        char length[8];
        qToBigEndian<qint64>(value.size(), length);
        file.append(length, 8);
        file.append(digest(value));
        file.append(value);
        if (!QDir().mkpath(m_directory))
            return;
        // QSaveFile writes to a temporary file and renames it in commit(), so an interrupted write
        // leaves no partial file under the entry's name.
        QSaveFile out(QDir(m_directory).filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            out.cancelWriting();
            return;
        }
        if (!out.commit())
            return;
        m_index.insert(name, {size, nextUse()});
        m_total += size;
        // The new entry has the latest use and fits the bound by itself, so older entries are
        // evicted before it.
        evict();
    });
}

void AnswerCache::find(const QByteArray &key, QObject *context, Found found)
{
    QPointer<QObject> receiver(context);
    if (m_directory.isEmpty()) {
        // The miss is queued too, so found never runs inside find(), whether or not there is a
        // directory.
        QMetaObject::invokeMethod(this, [receiver, found] {
            if (receiver)
                found(std::nullopt);
        }, Qt::QueuedConnection);
        return;
    }
    m_pool.start([this, key, receiver, found] {
        scan();
        std::optional<QByteArray> value = read(fileNameFor(key), key);
        // Delivered through this object, which outlives the worker's tasks; the
        // receiver is looked at on its own thread only.
        QMetaObject::invokeMethod(this, [receiver, found, value = std::move(value)] {
            if (receiver)
                found(value);
        }, Qt::QueuedConnection);
    });
}

void AnswerCache::clear()
{
    if (m_directory.isEmpty())
        return;
    m_pool.start([this] {
        scan();
        // A copy of the names, because drop() changes the index during the loop.
        const QStringList names = m_index.keys();
        for (const QString &name : names)
            drop(name);
    });
}

void AnswerCache::waitForDone()
{
    m_pool.waitForDone();
}

void AnswerCache::scan()
{
    // Runs at the start of each task but reads the folder once. From then on the index alone
    // decides what exists, and put() and drop() keep it in step with the disk.
    if (m_scanned)
        return;
    m_scanned = true;
    const QDir dir(m_directory);
    // Files of earlier runs count in the order they were last used (their times).
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &info : files) {
        if (!isEntryName(info.fileName()))
            continue;
        // The list comes oldest first, so the oldest file gets the lowest use number and is the
        // first to be evicted.
        m_index.insert(info.fileName(), {info.size(), nextUse()});
        m_total += info.size();
    }
    // The folder may hold more than this run's bound allows, for instance after the bound was
    // lowered.
    evict();
}

qint64 AnswerCache::nextUse()
{
    return ++m_useClock;
}

// Each round searches the whole index for the lowest lastUse. With a bound of 100 and sizes 40, 50
// and 30 from oldest to newest, the total of 120 drops to 80 after one removal.
void AnswerCache::evict()
{
    while (m_total > m_maxBytes && !m_index.isEmpty()) {
        auto oldest = m_index.cbegin();
        for (auto it = m_index.cbegin(); it != m_index.cend(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        const QString name = oldest.key(); // a copy: drop() erases the entry
        drop(name);
    }
}

// Keeps m_total equal to the sum of the indexed sizes. The file is removed even when the name is
// not indexed, and a name with no file does no harm.
void AnswerCache::drop(const QString &name)
{
    if (auto it = m_index.find(name); it != m_index.end()) {
        m_total -= it->size;
        m_index.erase(it);
    }
    QFile::remove(QDir(m_directory).filePath(name));
}

std::optional<QByteArray> AnswerCache::read(const QString &name, const QByteArray &key)
{
    if (!m_index.contains(name))
        return std::nullopt;
    const QString path = QDir(m_directory).filePath(name);
    QFile file(path);
    // The size is checked before readAll(), so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > m_maxBytes) {
        drop(name);
        return std::nullopt;
    }
    const QByteArray data = file.readAll();
    file.close();
    const QByteArrayView view(data);
    // The length test must stay first: it stops the evaluation before first() and sliced() could
    // reach past the end of a short file.
    bool sound = data.size() >= HeaderSize && view.first(MagicSize) == QByteArrayView(Magic, MagicSize)
        && view.sliced(MagicSize, DigestSize) == digest(key);
    QByteArray value;
    if (sound) {
        const qint64 length = qFromBigEndian<qint64>(data.constData() + MagicSize + DigestSize);
        // The stored length must match what follows the header exactly, so both a truncated file
        // and one with extra bytes are rejected.
        sound = length == data.size() - HeaderSize;
        if (sound) {
            value = data.sliced(HeaderSize);
            sound = view.sliced(MagicSize + DigestSize + 8, DigestSize) == digest(value);
        }
    }
    if (!sound) {
        drop(name);
        return std::nullopt;
    }
    m_index[name].lastUse = nextUse();
    // The file's time keeps the order of use for the next run (the file system's time,
    // not the app's clock: a pinned clock would make every use look alike).
    if (QFile touch(path); touch.open(QIODevice::ReadWrite))
        touch.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return value;
}
