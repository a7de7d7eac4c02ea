// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// A product's picture as the lists show it: placeholder while loading and when the
// picture cannot be had, the picture decoded at the size shown once it arrives.
#include "app/frame/picturecache.h"
#include "app/frame/productpictures.h"

#include <QBuffer>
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

// Loads the ProductPicture component through a QML engine from a small local HTTP server and
// checks whether the picture or its placeholder is visible. init() gives each test row a new
// engine, with the network access factory and the product picture provider installed before
// anything loads; picture() then creates the item, which fetches from the server. Loading is
// asynchronous, so the tests wait for the Image's status before they look at visibility. cleanup()
// drops the engine before the factory it uses.
Q_IMPORT_QML_PLUGIN(ZeltoPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_ViewsPlugin)

namespace {
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// Serves one picture at /images/P1.png, text as a picture at /images/junk.png and 404
/// for anything else.
class PictureServer : public QTcpServer
{
public:
    explicit PictureServer(QByteArray picture) : m_picture(std::move(picture))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Collected per socket until the blank line, since one request may come in
                    // several pieces.
                    m_buffer[socket] += socket->readAll();
                    if (!m_buffer[socket].contains("\r\n\r\n"))
                        return;
                    const QByteArray head = m_buffer.take(socket);
                    // The space after the path makes the match cover the whole path, not just its
                    // beginning.
                    const bool junk = head.startsWith("GET /images/junk.png ");
                    const bool known = junk || head.startsWith("GET /images/P1.png ");
                    // Junk goes out with status 200 and as image/png, so only the bytes themselves
                    // show that it is no picture.
                    const QByteArray body = junk ? QByteArray("<html>no picture</html>")
                                                 : known ? m_picture : QByteArray("not here");
                    socket->write((known ? "HTTP/1.1 200 OK\r\nContent-Type: image/png" : "HTTP/1.1 404 Not Found")
                                  + QByteArray("\r\nContent-Length: ") + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }

private:
    QByteArray m_picture;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// Depth-first, the root included; the first item with the name wins, and null means none has it.
QQuickItem *child(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *c : root->childItems())
        if (QQuickItem *found = child(c, name))
            return found;
    return nullptr;
}
}

class tst_ProductPicture : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;
    // Declared before the engine, which does not own it, so that the engine is destroyed first.
    std::unique_ptr<PictureNetworkFactory> m_factory;
    std::unique_ptr<QQmlEngine> m_engine;

    // Gives null, with the component's errors logged, if the item cannot be created. The caller
    // owns the item and must drop it before cleanup() resets the engine.
    std::unique_ptr<QQuickItem> picture(const QString &source)
    {
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Zelto/Views/ProductPicture.qml")));
        // The properties are set before creation completes, so the item never starts out with an
        // empty source.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("source"), source}, {QStringLiteral("size"), 76}, {QStringLiteral("fallbackText"), QStringLiteral("pears")}}));
        if (!object)
            qWarning() << component.errorString();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(object.release()));
    }

private Q_SLOTS:
    void init()
    {
        m_factory = std::make_unique<PictureNetworkFactory>(m_cache.path());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_engine->setNetworkAccessManagerFactory(m_factory.get());
        ProductPictureProvider::addTo(m_engine.get());
    }
    void cleanup()
    {
        // The engine holds a plain pointer to the factory.
        m_engine.reset();
        m_factory.reset();
    }

    void loadsAtTheSizeShown()
    {
        // Much larger than the 76 asked for, so that a picture decoded at its own size would be
        // noticed.
        PictureServer server(pngOf(QSize(400, 400)));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        auto item = picture(server.url(QStringLiteral("/images/P1.png")));
        QVERIFY(item);
        QQuickItem *img = child(item.get(), QStringLiteral("productPicture"));
        QQuickItem *placeholder = child(item.get(), QStringLiteral("picturePlaceholder"));
        QVERIFY(img && placeholder);
        QVERIFY(img->property("asynchronous").toBool());
        QTRY_COMPARE(img->property("status").toInt(), 1); // Image.Ready
        QVERIFY(img->isVisible());
        QVERIFY(!placeholder->isVisible());
        // Decoded at 76 x 76, not at the 400 x 400 the service sends.
        QCOMPARE(img->implicitWidth(), 76.0);
        QCOMPARE(img->implicitHeight(), 76.0);
    }

    void placeholderWhenThePictureFails_data()
    {
        QTest::addColumn<QString>("path"); // "-": no address at all
        QTest::newRow("not found") << "/images/P404.png";
        QTest::newRow("not a picture") << "/images/junk.png";
        QTest::newRow("no address") << "-";
    }
    void placeholderWhenThePictureFails()
    {
        QFETCH(QString, path);
        PictureServer server(pngOf(QSize(10, 10)));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // The dash keeps the row readable; the item itself gets an empty address.
        auto item = picture(path == u"-" ? QString() : server.url(path));
        QVERIFY(item);
        QQuickItem *img = child(item.get(), QStringLiteral("productPicture"));
        QQuickItem *placeholder = child(item.get(), QStringLiteral("picturePlaceholder"));
        QVERIFY(img && placeholder);
        // An empty address starts no load, so there is no error to wait for and the placeholder
        // has to be there at once.
        if (path != u"-")
            QTRY_COMPARE(img->property("status").toInt(), 3); // Image.Error
        QVERIFY(!img->isVisible());
        QVERIFY(placeholder->isVisible());
    }
};

QTEST_MAIN(tst_ProductPicture)
#include "tst_productpicture.moc"
