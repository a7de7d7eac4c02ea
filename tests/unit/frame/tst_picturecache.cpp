// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The QML engine's network access: pictures come from the network once, then from the
// bounded disk cache, also for a manager made later (the image loader's thread).
#include "app/frame/picturecache.h"

#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
/// Answers every request with the same small picture and no caching headers, as the
/// service does, and counts the requests.
class PictureServer : public QTcpServer
{
public:
    // Counts answered requests, so a picture taken from the disk leaves it unchanged.
    int requests = 0;
    PictureServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection may stand for several waiting sockets, so the loop takes them all.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces; nothing is answered until the blank line
                    // that ends its head.
                    m_buffer[socket] += socket->readAll();
                    if (!m_buffer[socket].contains("\r\n\r\n"))
                        return;
                    m_buffer.remove(socket);
                    ++requests;
                    // Only the signature is a PNG's. The body is 8 + 600 = 608 bytes, which no
                    // test here decodes.
                    const QByteArray body = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, 'p');
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes only after the pending bytes have been written.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path)); }

private:
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// The default value, an empty body not from the cache, is also what a timeout gives.
struct Fetched
{
    QByteArray body;
    bool fromCache = false;
};

Fetched fetch(QNetworkAccessManager *manager, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    // A reply may be finished before the spy exists, and its signal would then never come again;
    // hence the check before the wait of at most 10 seconds.
    if (!reply->isFinished() && !done.wait(10000))
        return {};
    return {reply->readAll(), reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool()};
}
}

class tst_PictureCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void boundedCacheWhereTheStorageIs()
    {
        QCOMPARE(PictureNetworkFactory::directoryFor(QStringLiteral("/tmp/flow-storage")),
                 QStringLiteral("/tmp/flow-storage/picture-cache"));
        QTemporaryDir dir;
        PictureNetworkFactory factory(dir.filePath(QStringLiteral("pictures")));
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        auto *cache = qobject_cast<QNetworkDiskCache *>(manager->cache());
        QVERIFY(cache);
        QCOMPARE(cache->maximumCacheSize(), PictureNetworkFactory::DefaultMaxBytes);
        // Both sides go through QDir because the disk cache appends a slash to its directory.
        QCOMPARE(QDir(cache->cacheDirectory()).absolutePath(), QDir(dir.filePath(QStringLiteral("pictures"))).absolutePath());
    }

    void secondLoadComesFromTheDisk()
    {
        PictureServer server;
        // Port 0 lets the system pick a free port.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTemporaryDir dir;
        PictureNetworkFactory factory(dir.filePath(QStringLiteral("pictures")));
        const QUrl url = server.url(QStringLiteral("/images/P1001.png"));

        std::unique_ptr<QNetworkAccessManager> first(factory.create(nullptr));
        const Fetched a = fetch(first.get(), url);
        QVERIFY(a.body.startsWith("\x89PNG"));
        QVERIFY(!a.fromCache);
        const Fetched b = fetch(first.get(), url);
        QCOMPARE(b.body, a.body);
        QVERIFY(b.fromCache);

        // A second manager from the same factory: what it finds in the cache was put there by the
        // first one.
        std::unique_ptr<QNetworkAccessManager> later(factory.create(nullptr));
        const Fetched c = fetch(later.get(), url);
        QCOMPARE(c.body, a.body);
        QVERIFY(c.fromCache);
        // Three fetches, one request: the second and third were answered from the disk.
        QCOMPARE(server.requests, 1);

        // An address not seen before still reaches the server.
        fetch(later.get(), server.url(QStringLiteral("/images/P1002.png")));
        QCOMPARE(server.requests, 2);
    }

    void sizeBoundHolds()
    {
        PictureServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QTemporaryDir dir;
        // 60 bodies of 608 bytes come to 36480 bytes, well above the bound of 8192, so the cache
        // has to drop old entries while it fills.
        constexpr qint64 Bound = 8 * 1024;
        PictureNetworkFactory factory(dir.filePath(QStringLiteral("pictures")), Bound);
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        for (int i = 0; i < 60; ++i)
            fetch(manager.get(), server.url(QStringLiteral("/images/P%1.png").arg(i)));
        auto *cache = qobject_cast<QNetworkDiskCache *>(manager->cache());
        QVERIFY(cache);
        QVERIFY2(cache->cacheSize() <= Bound, qPrintable(QString::number(cache->cacheSize())));
    }
};

// No picture is decoded here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_PictureCache)
#include "tst_picturecache.moc"
