// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "productpictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QThread>
#include <algorithm>

namespace {
// Turns an http(s) picture address into a provider URL for QML and, when the engine asks for that
// URL, back into the address to load. A request gives one response object, which first looks in
// the cache of decoded pictures and otherwise fetches the bytes, checks their amount and
// signature, decodes them at the wanted size and stores the result for the next request. Its end
// is signalled by finished(), with either an image or an error text to collect. The provider and
// its responses hold the cache through a shared_ptr, so a response still running keeps it alive
// after the provider is gone.
constexpr QLatin1StringView UrlPrefix("image://productpicture/");

/// The network access of the calling thread (the engine's image loader has one thread),
/// made by the engine's factory as Qt Quick's own loader does, so that pictures keep going
/// through the disk cache. It goes when that thread ends.
QNetworkAccessManager *networkOfThisThread(QQmlEngine *engine)
{
    // One manager per thread, since a QNetworkAccessManager may be used only on the thread it
    // belongs to. The QPointer turns null when the manager is deleted, so it never dangles.
    static thread_local QPointer<QNetworkAccessManager> network;
    if (!network) {
        QQmlNetworkAccessManagerFactory *factory = engine ? engine->networkAccessManagerFactory() : nullptr;
        network = factory ? factory->create(nullptr) : new QNetworkAccessManager;
        // A thread's last act runs its deferred deletions, after finished.
        QObject::connect(QThread::currentThread(), &QThread::finished, network.data(), &QObject::deleteLater);
    }
    return network;
}
}

// The size is the one asked for, not the decoded one: address A at 64x48 gets the key "64x48 A",
// and the same picture asked for at two sizes takes two entries.
QString DecodedPictureCache::keyOf(const QString &address, const QSize &size)
{
    return QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height()) + address;
}

QImage DecodedPictureCache::find(const QString &address, const QSize &size) const
{
    const QMutexLocker locker(&m_lock);
    // Even a lookup changes the cache, because object() marks the entry as recently used; hence
    // the lock and the mutable member. The copy is made under the lock and shares the pixels, so a
    // later eviction cannot take them from the caller.
    const QImage *image = m_pictures.object(keyOf(address, size));
    return image ? *image : QImage();
}

void DecodedPictureCache::insert(const QString &address, const QSize &size, const QImage &image)
{
    // Never stored, so that a null image from find() can only mean a miss.
    if (image.isNull())
        return;
    const QMutexLocker locker(&m_lock);
    // The cache owns the new QImage and deletes it at once if its cost is above the bound. The
    // cost is its bytes: a 64x64 picture of 4 bytes per pixel costs 16384, so 32 of them fill
    // CacheBytes.
    m_pictures.insert(keyOf(address, size), new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
}

qsizetype DecodedPictureCache::totalBytes() const
{
    const QMutexLocker locker(&m_lock);
    return m_pictures.totalCost();
}

qsizetype DecodedPictureCache::maxBytes() const
{
    const QMutexLocker locker(&m_lock);
    return m_pictures.maxCost();
}

qsizetype DecodedPictureCache::count() const
{
    const QMutexLocker locker(&m_lock);
    return m_pictures.count();
}

ProductPictureProvider::ProductPictureProvider(QQmlEngine *engine)
    : m_engine(engine), m_cache(std::make_shared<DecodedPictureCache>(CacheBytes))
{
}

void ProductPictureProvider::addTo(QQmlEngine *engine)
{
    const QString name = QLatin1String(Name);
    // The engine takes ownership of the provider it is given.
    if (engine && !engine->imageProvider(name))
        engine->addImageProvider(name, new ProductPictureProvider(engine));
}

QQuickImageResponse *ProductPictureProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    return new ProductPictureResponse(networkOfThisThread(m_engine), addressOf(id), requestedSize, m_cache);
}

// An escape in the address is escaped again: "a b.png" becomes "a%20b.png" in toEncoded() and
// "a%2520b.png" in the result. addressOf() takes off the outer layer only.
QUrl ProductPictureProvider::productPictureUrl(const QString &address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    // Wholly percent-encoded, so that the address is one path part of the provider's URL.
    return QUrl(UrlPrefix + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(url.toEncoded()))));
}

QUrl ProductPictureProvider::addressOf(const QString &id)
{
    // The engine hands the id over partly decoded (never "%25"), so decoding all of it is
    // safe.
    const QUrl url = QUrl::fromEncoded(QUrl::fromPercentEncoding(id.toUtf8()).toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return url;
}

QByteArray ProductPictureProvider::formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return QByteArrayLiteral("png");
    if (bytes.startsWith(QByteArrayView("\xff\xd8\xff", 3)))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    // "RIFF" also starts other kinds of file, such as WAV; the kind stands at bytes 8 to 11, after
    // a 4-byte length.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return {};
}

QSize ProductPictureProvider::decodedSize(const QSize &pictureSize, const QSize &requestedSize)
{
    if (pictureSize.isEmpty())
        return pictureSize;
    const double w = requestedSize.width() > 0 ? double(requestedSize.width()) / pictureSize.width() : 0.0;
    const double h = requestedSize.height() > 0 ? double(requestedSize.height()) / pictureSize.height() : 0.0;
    const double scale = w > 0.0 && h > 0.0 ? std::min(w, h) : std::max(w, h);
    if (scale <= 0.0 || scale >= 1.0)
        return pictureSize;
    // A very flat picture must not lose a side: 1000x2 at scale 0.1 would round to 100x0, an empty
    // size.
    return QSize(std::max(1, qRound(pictureSize.width() * scale)), std::max(1, qRound(pictureSize.height() * scale)));
}

QImage ProductPictureProvider::decode(const QByteArray &bytes, const QSize &requestedSize, QString *error)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty()) {
        if (error)
            *error = bytes.isEmpty() ? QStringLiteral("no picture data") : QStringLiteral("not a picture");
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Told the format, the reader would still ask every plugin whether it reads it.
    reader.setAutoDetectImageFormat(false);
    const QSize own = reader.size();
    // A handler that can't tell the size before decoding leaves it invalid; the picture is then
    // decoded unscaled.
    if (own.isValid()) {
        const QSize wanted = decodedSize(own, requestedSize);
        if (wanted != own)
            reader.setScaledSize(wanted);
    }
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

ProductPictureResponse::ProductPictureResponse(QNetworkAccessManager *network, const QUrl &address,
                                               const QSize &requestedSize, std::shared_ptr<DecodedPictureCache> cache)
    : m_address(address), m_requestedSize(requestedSize), m_cache(std::move(cache))
{
    ++s_live;
    if (!m_address.isValid()) {
        m_error = QStringLiteral("no picture address");
    } else {
        m_image = m_cache->find(m_address.toString(), m_requestedSize);
        if (m_image.isNull()) {
            // Only a valid address missing from the cache gets here; the two other cases have
            // their result already and finish through the event loop.
            m_reply = network->get(QNetworkRequest(m_address));
            connect(m_reply.data(), &QNetworkReply::finished, this, &ProductPictureResponse::fetched);
            connect(m_reply.data(), &QNetworkReply::downloadProgress, this, &ProductPictureResponse::progressed);
            // The announced length is checked as soon as the headers are in, before the body has
            // to arrive. Without that header the value is 0, which passes, and downloadProgress
            // keeps watch instead.
            connect(m_reply.data(), &QNetworkReply::metaDataChanged, this, [this] {
                if (m_reply)
                    progressed(0, m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
            });
            return;
        }
    }
    finishLater();
}

void ProductPictureResponse::finishLater()
{
    if (m_finishPosted)
        return;
    m_finishPosted = true;
    QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
}

ProductPictureResponse::~ProductPictureResponse()
{
    // The reply's parent is the manager, so it would live on and keep loading if it were not
    // dropped here.
    --s_live;
    dropReply();
}

QQuickTextureFactory *ProductPictureResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(m_image);
}

void ProductPictureResponse::cancel()
{
    // Even a cancelled response finishes, which is when the loader deletes it. Should the
    // loader's thread end before that, its last deferred deletions still take this one.
    dropReply();
    m_image = {};
    m_error = QStringLiteral("cancelled");
    // Posted ahead of the deferred deletion, so that finished() still goes out first.
    finishLater();
    deleteLater();
}

void ProductPictureResponse::dropReply()
{
    if (QNetworkReply *reply = m_reply.data()) {
        // Cleared and disconnected before abort(), which emits finished() at once and would
        // otherwise enter fetched(). The deletion is deferred because progressed() comes here from
        // within one of the reply's own signals.
        m_reply.clear();
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void ProductPictureResponse::fetched()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    m_reply.clear();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // HTTP errors from 400 up were caught as reply errors above; a redirect that was not followed
    // is no error to QNetworkReply and stops here.
    if (status >= 300) {
        fail(QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    QString error;
    m_image = ProductPictureProvider::decode(reply->readAll(), m_requestedSize, &error);
    if (m_image.isNull()) {
        fail(error.isEmpty() ? QStringLiteral("not a picture") : error);
        return;
    }
    // Stored under the requested size, the same key the constructor looks up.
    m_cache->insert(m_address.toString(), m_requestedSize, m_image);
    Q_EMIT finished();
}

void ProductPictureResponse::progressed(qint64 received, qint64 total)
{
    // An unknown total is -1 and passes, so the received count alone then decides.
    if (received <= ProductPictureProvider::MaxAnswerBytes && total <= ProductPictureProvider::MaxAnswerBytes)
        return;
    // Dropped first, so that fetched() can't follow and finish this response a second time.
    dropReply();
    fail(QStringLiteral("more than %1 bytes").arg(ProductPictureProvider::MaxAnswerBytes));
}

void ProductPictureResponse::fail(const QString &error)
{
    m_image = {};
    // User info and query are left out, so that neither ends up where the error text is shown or
    // logged.
    m_error = QStringLiteral("%1: %2").arg(m_address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), error);
    Q_EMIT finished();
}
