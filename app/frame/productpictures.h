// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>
#include <atomic>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QQmlEngine;

/// Decoded pictures by address and size, bounded by their bytes; shared by the image
/// loader's thread and whoever asks, hence the lock.
class DecodedPictureCache
{
public:
    explicit DecodedPictureCache(qsizetype maxBytes) { m_pictures.setMaxCost(maxBytes); }

    /// A null image when `address` at `size` is not kept.
    [[nodiscard]] QImage find(const QString &address, const QSize &size) const;
    /// Keeps `image` unless it alone is above the bound; the least recently used go first.
    void insert(const QString &address, const QSize &size, const QImage &image);

    [[nodiscard]] qsizetype totalBytes() const;
    [[nodiscard]] qsizetype maxBytes() const;
    [[nodiscard]] qsizetype count() const;

private:
    [[nodiscard]] static QString keyOf(const QString &address, const QSize &size);

    mutable QMutex m_lock;
    mutable QCache<QString, QImage> m_pictures;
};

/// Product pictures from the network for QML, as image://productpicture/<address,
/// percent-encoded> (ProductPictures.url() in QML).
///
/// Qt Quick's own loader hands a network picture to QImageReader without a format, and the
/// reader then asks every image format plugin (and loads the libraries behind them) whether
/// it reads the bytes. Here the format comes from the bytes' signature and only its handler
/// is asked. The bytes come through the engine's network access (the picture disk cache);
/// decoding happens on the image loader's thread, at the size asked for (sourceSize). A few
/// decoded pictures are kept here, so that the QML Images can do without Qt's larger cache.
class ProductPictureProvider : public QQuickAsyncImageProvider
{
public:
    static constexpr const char *Name = "productpicture";
    /// Bound of the decoded pictures kept (bytes of their pixels).
    static constexpr qsizetype CacheBytes = 512 * 1024;
    /// A product picture is a few KiB; an answer above this is dropped, not kept in memory.
    static constexpr qint64 MaxAnswerBytes = 4LL * 1024 * 1024;

    /// `engine` gives the network access (its factory) to the loader's thread.
    explicit ProductPictureProvider(QQmlEngine *engine);

    /// Gives `engine` this provider unless it has one. Qt initialises a static plugin for
    /// the first engine of a process only, so whoever makes an engine calls this.
    static void addTo(QQmlEngine *engine);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    [[nodiscard]] const DecodedPictureCache &cache() const { return *m_cache; }

    /// The provider's address for the picture at `address`; empty unless that is http(s).
    [[nodiscard]] static QUrl productPictureUrl(const QString &address);
    /// The picture's address back from the provider's id (the part after the name).
    [[nodiscard]] static QUrl addressOf(const QString &id);

    /// The image format of `bytes` by their signature ("png", "jpeg", "gif", "webp"),
    /// empty when they start like none of them.
    [[nodiscard]] static QByteArray formatOf(const QByteArray &bytes);

    /// The decoded size for `requestedSize` (a zero side follows the other one): inside the
    /// asked box with the picture's aspect ratio, never more than the picture's own size.
    [[nodiscard]] static QSize decodedSize(const QSize &pictureSize, const QSize &requestedSize);

    /// `bytes` decoded at decodedSize(); a null image with `error` set when they are not a
    /// whole picture of a known format.
    [[nodiscard]] static QImage decode(const QByteArray &bytes, const QSize &requestedSize, QString *error);

private:
    QQmlEngine *m_engine;
    std::shared_ptr<DecodedPictureCache> m_cache;
};

/// Where a QML Image finds a product picture (QML singleton `ProductPictures`).
class ProductPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The provider's address for the picture at `address` (http or https); empty for any
    /// other, which leaves the placeholder.
    [[nodiscard]] Q_INVOKABLE static QUrl url(const QString &address)
    {
        return ProductPictureProvider::productPictureUrl(address);
    }
};

/// One picture on its way: from the decoded cache, else fetched and decoded. Lives on the
/// image loader's thread, which cancels it and deletes it once it has finished.
class ProductPictureResponse : public QQuickImageResponse
{
    Q_OBJECT
public:
    ProductPictureResponse(QNetworkAccessManager *network, const QUrl &address, const QSize &requestedSize,
                           std::shared_ptr<DecodedPictureCache> cache);
    ~ProductPictureResponse() override;

    [[nodiscard]] QQuickTextureFactory *textureFactory() const override;
    [[nodiscard]] QString errorString() const override { return m_error; }

    /// Responses made and not deleted yet, in all threads.
    [[nodiscard]] static int liveCount() { return s_live.load(); }

public Q_SLOTS:
    void cancel() override;

private:
    void fetched();
    void progressed(qint64 received, qint64 total);
    /// Stops the fetch; the reply calls back no more.
    void dropReply();
    /// finished() from the event loop, once: the loader connects to it only after this
    /// object is handed over, and must not be called back from within cancel().
    void finishLater();
    void fail(const QString &error);

    QUrl m_address;
    QSize m_requestedSize;
    std::shared_ptr<DecodedPictureCache> m_cache;
    QPointer<QNetworkReply> m_reply;
    QImage m_image;
    QString m_error;
    bool m_finishPosted = false;
    static inline std::atomic<int> s_live {0};
};
