// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Product pictures decoded by their own provider: the format from the bytes' signature, the
// size they are decoded at, the bound of the decoded pictures kept, and pictures loaded from
// the stand-in service (and, once stored, without it) into a QML Image.
#include "app/frame/picturecache.h"
#include "app/frame/productpictures.h"
#include "mappedfiles.h"
#include "servicerun.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// Tests the product picture provider at two levels. The static steps (format from the signature,
// target size, decoding, address to image URL and back) and the bounded cache of decoded pictures
// are checked without a network. The rest loads pictures into a QML Image through a new engine per
// test row, from a service started once in initTestCase() or a local server that sends too much.
// The disk cache directory is shared by all tests, while decoded pictures go with their engine.
// The last test stops the service, so tests that need it must stand before it.
Q_IMPORT_QML_PLUGIN(ZeltoPlugin)

namespace {
QByteArray encoded(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// A 3 x 2 GIF (Qt writes none).
QByteArray gif3x2()
{
    // The length is passed because the data holds zero bytes, at which a plain C string would end.
    return QByteArray("GIF89a\x03\x00\x02\x00\x80\x00\x00\x00\x80\x00\xff\xff\xff"
                      ",\x00\x00\x00\x00\x03\x00\x02\x00\x00\x02\x03\x84\x8f\x05\x00;",
                      35);
}


/// Answers every request with more than a picture's worth: announced by its length (and
/// then not sent) for /announced.png, else sent without a length.
class OversizedServer : public QTcpServer
{
public:
    OversizedServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffer[socket] += socket->readAll();
                    if (!m_buffer[socket].contains("\r\n\r\n"))
                        return;
                    const QByteArray head = m_buffer.take(socket);
                    // Both answers begin like a PNG, so the first bytes alone do not give them
                    // away.
                    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
                    if (head.startsWith("GET /announced.png ")) {
                        // Announces 100 MiB, sends 1008 bytes and keeps the connection open. The
                        // reply would not finish by itself, so an error at the Image means that
                        // the client gave up on it.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 104857600\r\n\r\n"
                                      + png + QByteArray(1000, 'p'));
                        return;
                    }
                    // Without a length the body lasts until the connection closes, so its size
                    // shows only as the bytes arrive: 8 bytes and 6 MiB, 6291464 in all.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n" + png
                                  + QByteArray(6 * 1024 * 1024, 'p'));
                    socket->disconnectFromHost();
                });
            }
        });
    }
    [[nodiscard]] QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// Values of QML's Image.status, which the tests read as a plain int through property().
constexpr int Ready = 1;
constexpr int Error = 3;
}

class tst_ProductPictures : public QObject
{
    Q_OBJECT

    ServiceRun m_service;
    // Outlives the engine and factory of each test, so pictures stored by one test are still on
    // the disk for the next.
    QTemporaryDir m_diskCache;
    std::unique_ptr<PictureNetworkFactory> m_factory;
    std::unique_ptr<QQmlEngine> m_engine;

    [[nodiscard]] QString picture(const QString &file) const
    {
        return m_service.address(m_service.canServer, false, QStringLiteral("/images/") + file);
    }

    /// A QML Image as the product lists make one: its source from the address.
    std::unique_ptr<QQuickItem> image(const QString &address, int side)
    {
        QQmlComponent component(m_engine.get());
        // cache: false keeps the Image out of Qt's own pixmap cache, so that each load asks the
        // provider. The source goes through ProductPictures.url(), which makes the provider's
        // image URL from the address, and sourceSize tells the provider the size to decode at.
        component.setData("import QtQuick\nimport Zelto\nImage { asynchronous: true; cache: false; "
                          "fillMode: Image.PreserveAspectFit; property string address; property int side; "
                          "source: ProductPictures.url(address); sourceSize: Qt.size(side, side) }",
                          QUrl());
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{QStringLiteral("address"), address}, {QStringLiteral("side"), side}}));
        if (!object)
            qWarning() << component.errorString();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(object.release()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_service.start(&error), qPrintable(error));
    }

    void init()
    {
        m_factory = std::make_unique<PictureNetworkFactory>(m_diskCache.filePath(QStringLiteral("pictures")));
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setNetworkAccessManagerFactory(m_factory.get());
        ProductPictureProvider::addTo(m_engine.get());
    }

    void cleanup()
    {
        // Engine first, as it uses the factory without owning it.
        m_engine.reset();
        m_factory.reset();
    }

    void loadsFromTheServiceThenFromTheDisk()
    {
        const QString address = picture(QStringLiteral("P1001.png"));
        auto first = image(address, 76);
        QVERIFY(first);
        QTRY_COMPARE(first->property("status").toInt(), Ready);
        // The service's 160 x 160 picture at the size asked.
        QCOMPARE(first->implicitWidth(), 76.0);
        QCOMPARE(first->implicitHeight(), 76.0);
        // PNG is read without any image format plugin. (First of the tests: writing a JPEG
        // picture, as the tables below do, makes Qt load every plugin.)
        QCOMPARE(mappedFiles(QStringLiteral("imageformats")), QStringList());

        const qsizetype from = m_service.log().size();
        // Another size is decoded anew, from the stored answer: the service is not asked.
        auto second = image(address, 56);
        QTRY_COMPARE(second->property("status").toInt(), Ready);
        QCOMPARE(second->implicitWidth(), 56.0);
        QCOMPARE(m_service.calls(from).size(), 0);
    }

    void formatFromTheSignature_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << encoded(QSize(4, 4), "PNG") << QByteArray("png");
        QTest::newRow("jpeg") << encoded(QSize(4, 4), "JPEG") << QByteArray("jpeg");
        QTest::newRow("gif") << gif3x2() << QByteArray("gif");
        QTest::newRow("gif87a") << QByteArray("GIF87a\x01\x00\x01\x00", 10) << QByteArray("gif");
        // WEBP stands at bytes 8 to 11, behind RIFF and four length bytes, so both words have to
        // match; the next row has the same start with another kind.
        QTest::newRow("webp") << QByteArray("RIFF\x24\x00\x00\x00WEBPVP8 ", 16) << QByteArray("webp");
        QTest::newRow("riff, not webp") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << QByteArray();
        QTest::newRow("html") << QByteArray("<html>no picture</html>") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08", 9) << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("cut signature") << QByteArray("\x89PNG\r\n", 6) << QByteArray();
        // Ends after ten bytes, inside the word that would tell a WebP.
        QTest::newRow("cut riff") << QByteArray("RIFF\x24\x00\x00\x00WE", 10) << QByteArray();
    }
    void formatFromTheSignature()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QCOMPARE(ProductPictureProvider::formatOf(bytes), format);
    }

    void decodedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("nothing asked") << QSize(160, 160) << QSize() << QSize(160, 160);
        QTest::newRow("square in square") << QSize(160, 160) << QSize(76, 76) << QSize(76, 76);
        // Inside the box, with the picture's aspect ratio.
        QTest::newRow("wide in square") << QSize(400, 200) << QSize(76, 76) << QSize(76, 38);
        QTest::newRow("tall in square") << QSize(200, 400) << QSize(76, 76) << QSize(38, 76);
        // A zero side is left open and follows from the ratio: 200 x 100 / 400 = 50.
        QTest::newRow("width only") << QSize(400, 200) << QSize(100, 0) << QSize(100, 50);
        QTest::newRow("height only") << QSize(400, 200) << QSize(0, 50) << QSize(100, 50);
        // A picture smaller than the box keeps its size instead of being enlarged.
        QTest::newRow("larger than the picture") << QSize(48, 48) << QSize(112, 112) << QSize(48, 48);
        // The box allows factors of 2 in width and 0.5 in height; the smaller one counts for both
        // sides.
        QTest::newRow("one side larger") << QSize(100, 40) << QSize(200, 20) << QSize(50, 20);
        // 2 x 50 / 1000 is 0.1, which would round to an empty size, so a side stays at least 1.
        QTest::newRow("thin line") << QSize(1000, 2) << QSize(50, 50) << QSize(50, 1);
        QTest::newRow("empty picture") << QSize() << QSize(10, 10) << QSize();
    }
    void decodedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, requested);
        QFETCH(QSize, decoded);
        QCOMPARE(ProductPictureProvider::decodedSize(picture, requested), decoded);
    }

    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded"); // empty: an error
        const QByteArray png = encoded(QSize(400, 200), "PNG");
        QTest::newRow("png, scaled") << png << QSize(76, 76) << QSize(76, 38);
        QTest::newRow("png, own size") << png << QSize() << QSize(400, 200);
        QTest::newRow("jpeg, scaled") << encoded(QSize(160, 160), "JPEG") << QSize(56, 56) << QSize(56, 56);
        QTest::newRow("gif, never enlarged") << gif3x2() << QSize(48, 48) << QSize(3, 2);
        // Its header still tells a format and a size, but the pixels are cut off; the result must
        // be an error, not half a picture.
        QTest::newRow("cut png") << png.left(png.size() / 2) << QSize(76, 76) << QSize();
        QTest::newRow("png signature only") << png.left(8) << QSize(76, 76) << QSize();
        QTest::newRow("garbage") << QByteArray(600, 'p') << QSize(76, 76) << QSize();
        QTest::newRow("empty") << QByteArray() << QSize(76, 76) << QSize();
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, requested);
        QFETCH(QSize, decoded);
        QString error;
        const QImage image = ProductPictureProvider::decode(bytes, requested, &error);
        // A null QImage reports 0 x 0 while QSize() is -1 x -1, so a failure is mapped to QSize()
        // before comparing.
        QCOMPARE(image.isNull() ? QSize() : image.size(), decoded);
        QCOMPARE(error.isEmpty(), !decoded.isEmpty());
    }

    void decodedCacheIsBounded()
    {
        DecodedPictureCache cache(ProductPictureProvider::CacheBytes);
        QCOMPARE(cache.maxBytes(), ProductPictureProvider::CacheBytes);
        // Four bytes a pixel: 72 x 72 x 4 = 20736 bytes a picture, and 200 of them come to
        // 4147200. That has to stay above CacheBytes, or nothing would be dropped and the checks
        // below would fail.
        QImage row(QSize(72, 72), QImage::Format_ARGB32_Premultiplied);
        row.fill(Qt::red);
        for (int i = 0; i < 200; ++i)
            cache.insert(QStringLiteral("http://h/images/P%1.png").arg(i), row.size(), row);
        QVERIFY2(cache.totalBytes() <= ProductPictureProvider::CacheBytes, qPrintable(QString::number(cache.totalBytes())));
        // Integer division gives the number of whole pictures that fit, so the cache is also shown
        // to fill up and not to drop more than needed.
        QCOMPARE(cache.count(), ProductPictureProvider::CacheBytes / row.sizeInBytes());
        // The latest stay, the oldest went; size is part of the key.
        QVERIFY(!cache.find(QStringLiteral("http://h/images/P199.png"), row.size()).isNull());
        QVERIFY(cache.find(QStringLiteral("http://h/images/P0.png"), row.size()).isNull());
        QVERIFY(cache.find(QStringLiteral("http://h/images/P199.png"), QSize(56, 56)).isNull());
        // One picture above the bound is not kept (nor does it push the others out).
        const qsizetype before = cache.count();
        // 1024 x 1024 x 4 = 4194304 bytes in one picture; its pixels are left unset because only
        // the size matters.
        cache.insert(QStringLiteral("http://h/images/huge.png"), QSize(1024, 1024),
                     QImage(QSize(1024, 1024), QImage::Format_ARGB32_Premultiplied));
        QVERIFY(cache.find(QStringLiteral("http://h/images/huge.png"), QSize(1024, 1024)).isNull());
        QCOMPARE(cache.count(), before);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("served");
        QTest::newRow("http") << "http://127.0.0.1:8080/images/P3501.png" << true;
        QTest::newRow("https") << "https://shop.example/images/P1.png" << true;
        // A space, an ampersand and an escaped percent sign must survive the way into the image
        // URL and back.
        QTest::newRow("query and space") << "http://h/img/a b.png?size=big&x=%25" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file") << "file:///tmp/P1.png" << false;
        QTest::newRow("resource") << "qrc:/assets/zeltoPics/logo.png" << false;
        QTest::newRow("relative") << "images/P1.png" << false;
        QTest::newRow("no host") << "http:///images/P1.png" << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, served);
        const QUrl url = ProductPictureProvider::productPictureUrl(address);
        // An empty URL is the answer for an address the provider does not serve.
        QCOMPARE(!url.isEmpty(), served);
        if (!served)
            return;
        QCOMPARE(url.scheme(), QStringLiteral("image"));
        QCOMPARE(url.host(), QLatin1String(ProductPictureProvider::Name));
        // What the engine hands the provider: the URL without "image://name/", as it shows it.
        const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        // Decoding the id has to give the very address that went in, or the provider would fetch
        // something else.
        QCOMPARE(ProductPictureProvider::addressOf(id), QUrl(address));
    }

    void failuresShowAsErrors_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("not found") << "/images/P0000.png";
        QTest::newRow("not a picture") << "/ForgotPassword.cfm";
        QTest::newRow("nobody listening") << "http://127.0.0.1:1/images/P1001.png";
    }
    void failuresShowAsErrors()
    {
        QFETCH(QString, address);
        // A leading slash marks a path at the service; other rows bring a whole address.
        auto item = image(address.startsWith(u'/') ? m_service.address(m_service.canServer, false, address) : address, 76);
        QVERIFY(item);
        QTRY_COMPARE(item->property("status").toInt(), Error);
    }

    void oversizedAnswersAreDropped_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("announced") << "/announced.png";
        QTest::newRow("sent") << "/sent.png";
    }
    void oversizedAnswersAreDropped()
    {
        QFETCH(QString, path);
        OversizedServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        auto item = image(server.url(path), 76);
        QVERIFY(item);
        QTRY_COMPARE(item->property("status").toInt(), Error);
    }

    // Each Image in the loop is destroyed in the statement that makes it. The pictures run from
    // P1001 to P1020 and again, while the sides go from 60 to 99, so no two of these loads ask for
    // the same picture at the same size.
    void goneRowsCancelTheirLoads()
    {
        // Rows made and dropped before their pictures come, as when a list is swiped.
        for (int i = 0; i < 40; ++i)
            (void)image(picture(QStringLiteral("P10%1.png").arg(i % 20 + 1, 2, 10, QLatin1Char('0'))), 60 + i);
        // P1002 was among the dropped ones, so this also shows that a cancelled load does not
        // spoil a later one of the same picture.
        auto kept = image(picture(QStringLiteral("P1002.png")), 76);
        QTRY_COMPARE(kept->property("status").toInt(), Ready);
        // The cancelled ones went too.
        QTRY_COMPARE(ProductPictureResponse::liveCount(), 0);
    }

    void storedPicturesShowWithoutTheService()
    {
        const QString address = picture(QStringLiteral("P1003.png"));
        {
            // The inner scope drops the item before the engine that made it is replaced.
            auto online = image(address, 76);
            QTRY_COMPARE(online->property("status").toInt(), Ready);
        }
        m_service.stop();
        // A new engine: neither its provider nor Qt has the decoded picture.
        cleanup();
        // The new factory uses the same directory, so the stored answer is the only source left.
        init();
        auto offline = image(address, 76);
        QTRY_COMPARE(offline->property("status").toInt(), Ready);
        // The opposite case: without a stored answer the load fails, which shows that the service
        // is really gone.
        auto never = image(picture(QStringLiteral("P1004.png")), 76);
        QTRY_COMPARE(never->property("status").toInt(), Error);
    }
};

QTEST_MAIN(tst_ProductPictures)
#include "tst_productpictures.moc"
