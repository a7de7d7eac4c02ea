// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The app's own pictures in QML: their addresses, the size they are decoded at, and that
// showing them loads no image format plugin.
#include "app/frame/bundledpictures.h"
#include "app/frame/rawpicture.h"
#include "app/frame/tabframe.h"
#include "mappedfiles.h"

#include <QFile>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZeltoPlugin)

class tst_BundledPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty url means the path was refused. The "climbs out" path would lead back to the logo
    // of the first row if its dots were resolved, so that row shows the dots themselves are
    // refused and not a missing file.
    void addresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("bundled") << "assets/zeltoPics/logo.png" << "image://zelto/assets/zeltoPics/logo.png";
        QTest::newRow("tab icon") << "assets/zeltoPics/cart_click.png" << "image://zelto/assets/zeltoPics/cart_click.png";
        QTest::newRow("missing") << "assets/zeltoPics/nothing.png" << "";
        QTest::newRow("climbs out") << "assets/zeltoPics/../zeltoPics/logo.png" << "";
        QTest::newRow("empty") << "" << "";
    }
    void addresses()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(TabFrame::pictureUrl(path).toString(), url);
    }

    void decodedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("decoded");
        // QSize() is (-1, -1) and the next row asks for (0, 0); both mean that no size was asked
        // for, so the picture keeps its own.
        QTest::newRow("nothing asked") << QSize(600, 240) << QSize() << QSize(600, 240);
        QTest::newRow("zero asked") << QSize(600, 240) << QSize(0, 0) << QSize(600, 240);
        // One side given: the other follows the proportions, 150 / 600 = 1/4 and 240 / 4 = 60.
        QTest::newRow("width only") << QSize(600, 240) << QSize(150, 0) << QSize(150, 60);
        QTest::newRow("height only") << QSize(600, 240) << QSize(0, 60) << QSize(150, 60);
        // Both sides: covers the box (a cropped background), the item scales down only.
        QTest::newRow("both, taller box") << QSize(1080, 1920) << QSize(412, 752) << QSize(423, 752);
        // The larger of the two factors wins: 540 / 1080 = 0.5 against 400 / 1920 = 0.21, so the
        // height becomes 960 and overhangs the box of 400. In the row before, the height wins:
        // 1080 * 752 / 1920 = 423.
        QTest::newRow("both, wider box") << QSize(1080, 1920) << QSize(540, 400) << QSize(540, 960);
        // A factor above 1 is not applied, so a small picture is handed over as it is and not
        // blown up to 96.
        QTest::newRow("larger than the picture") << QSize(48, 48) << QSize(96, 96) << QSize(48, 48);
        QTest::newRow("same size") << QSize(48, 48) << QSize(48, 48) << QSize(48, 48);
        // A picture without a size gives an invalid size back, so no factor may be worked out from
        // its sides.
        QTest::newRow("empty picture") << QSize() << QSize(10, 10) << QSize();
    }
    void decodedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, requested);
        QFETCH(QSize, decoded);
        QCOMPARE(BundledPictureProvider::decodedSize(picture, requested), decoded);
    }

    // Two of these ids differ from a good one only in form, by the dots or by the leading slash,
    // and still have to give a null image.
    void unknownPicturesGiveNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("missing") << "assets/zeltoPics/nothing.png";
        QTest::newRow("climbs out") << "assets/../assets/zeltoPics/logo.png";
        QTest::newRow("absolute") << "/assets/zeltoPics/logo.png";
        QTest::newRow("not a picture") << "Zelto/qmldir";
    }
    void unknownPicturesGiveNothing()
    {
        QFETCH(QString, id);
        BundledPictureProvider provider;
        QSize size(-1, -1);
        QVERIFY(provider.requestImage(id, &size, QSize()).isNull());
    }

    // Importing Zelto brings the pictures. A shown picture is decoded at its shown size, and no image format plugin (nor the
    // TIFF, WebP or SVG libraries behind them) is loaded for it.
    void shownAtItsSizeWithoutPlugins_data()
    {
        QTest::addColumn<bool>("asynchronous");
        QTest::newRow("synchronous") << false;
        QTest::newRow("asynchronous") << true;
    }
    void shownAtItsSizeWithoutPlugins()
    {
        QFETCH(bool, asynchronous);
        // mappedFiles() gives an empty list both when nothing matches and when the maps cannot be
        // read, so without this skip the test would pass and prove nothing.
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("needs /proc/self/maps");
        // A plugin already loaded by an earlier test would make the last check fail for a reason
        // that has nothing to do with this picture.
        QVERIFY(mappedFiles(QStringLiteral("/imageformats/")).isEmpty());
        QQmlEngine engine;
        // Lets "import Zelto" find the module in the program's resources.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport Zelto\n"
                                            "Image { source: \"image://zelto/assets/zeltoPics/logo.png\"; sourceSize.width: 150 }"),
                          QUrl(QStringLiteral("qrc:/tst_bundledpictures/Picture.qml")));
        // The property goes in while the object is being created, since the image starts to load
        // once creation completes; set afterwards it would come too late for the first load.
        std::unique_ptr<QObject> image(component.createWithInitialProperties(
            {{QStringLiteral("asynchronous"), asynchronous}}));
        QVERIFY2(image, qPrintable(component.errorString()));
        // An asynchronous image is decoded off the main thread, so its status is polled while
        // events run.
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("implicitWidth").toDouble(), 150.0);
        QCOMPARE(image->property("implicitHeight").toDouble(), 60.0);
        // Compared with an empty list instead of tested with isEmpty(), so that a failure prints
        // the plugin that was loaded.
        QCOMPARE(mappedFiles(QStringLiteral("/imageformats/")), QStringList());
    }

    // The tab icons come as raw pixels too: what the provider gives from those is what the
    // PNG decodes to, at the size asked for. (Last: reading the PNG here loads the plugins.)
    void rawIconsShowThePng_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("requested");
        QTest::newRow("portrait, own size") << "assets/zeltoPics/home.png" << QSize();
        QTest::newRow("portrait, tab bar size") << "assets/zeltoPics/home.png" << QSize(28, 28);
        QTest::newRow("selected, tab bar size") << "assets/zeltoPics/cart_click.png" << QSize(28, 28);
        QTest::newRow("unselected, larger than it") << "assets/zeltoPics/more_2.png" << QSize(128, 128);
    }
    void rawIconsShowThePng()
    {
        QFETCH(QString, id);
        QFETCH(QSize, requested);
        // The last four characters are ".png": home.png must have a home.rgba beside it, or the
        // comparison below would say nothing about raw pixels.
        QVERIFY(QFile::exists(QStringLiteral(":/") + id.chopped(4) + QStringLiteral(".rgba")));
        QImageReader reader(QStringLiteral(":/") + id, "png");
        const QSize own = reader.size();
        const QSize wanted = BundledPictureProvider::decodedSize(own, requested);
        // Converted before scaling, because the comparison at the end is exact and smooth scaling
        // in another pixel format can round differently.
        QImage png = reader.read().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (wanted != own)
            png = png.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        BundledPictureProvider provider;
        QSize size;
        const QImage shown = provider.requestImage(id, &size, requested);
        // The provider reports the picture's own size through the pointer, even when the image it
        // returns is smaller.
        QCOMPARE(size, own);
        QCOMPARE(shown.size(), wanted);
        QCOMPARE(shown.convertToFormat(QImage::Format_RGBA8888_Premultiplied), png);
    }

    // A raw picture that is cut, foreign or of an impossible size is no picture.
    void rawPicturesAreCheckedWhole_data()
    {
        // 3 by 2 pixels of 4 bytes make 24 bytes of pixels after the header.
        QImage image(3, 2, QImage::Format_RGBA8888_Premultiplied);
        image.fill(QColor(10, 200, 30, 128));
        const QByteArray good = RawPicture::encode(image);
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("valid");
        QTest::newRow("whole") << good << true;
        QTest::newRow("one byte short") << good.chopped(1) << false;
        QTest::newRow("one byte more") << good + 'x' << false;
        QTest::newRow("header only") << good.left(12) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QByteArray foreign = good;
        foreign[0] = 'P';
        QTest::newRow("foreign magic") << foreign << false;
        QByteArray zero = good;
        zero[4] = zero[5] = zero[6] = zero[7] = 0;
        QTest::newRow("zero width") << zero << false;
        QByteArray huge = good;
        // The width becomes 0x40000003. Times 2 rows and 4 bytes that is 0x200000018, which cut to
        // 32 bits is 0x18 = 24, exactly the length of the real pixels: a 32-bit check would accept
        // it.
        huge[7] = char(0x40); // a width of about a billion: the length check must not overflow
        QTest::newRow("huge width") << huge << false;
    }
    void rawPicturesAreCheckedWhole()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, valid);
        const QImage image = RawPicture::decode(raw);
        QCOMPARE(!image.isNull(), valid);
        if (valid) {
            QCOMPARE(image.size(), QSize(3, 2));
            // The last pixel, so the whole block was read. Only alpha is compared, since
            // premultiplied colours may come back rounded.
            QCOMPARE(image.pixelColor(2, 1).alpha(), 128);
        }
    }
};

QTEST_MAIN(tst_BundledPictures)
#include "tst_bundledpictures.moc"
