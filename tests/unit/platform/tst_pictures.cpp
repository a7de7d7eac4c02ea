// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The rendered pictures, reached the way the app reaches them: as resources
// "assets/zeltoPics/<name>.png" added with the documented qt_add_resources call.
#include <QColor>
#include <QImage>
#include <QTest>

namespace {

// The most common fully opaque colour of a picture.
QColor dominantOpaqueColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (const QRgb p = argb.pixel(x, y); qAlpha(p) == 255)
                ++counts[p];
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount)
            best = it.key(), bestCount = it.value();
    return QColor::fromRgb(best);
}

QImage picture(const QString &name)
{
    return QImage(QStringLiteral(":/assets/zeltoPics/") + name);
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPicture_data();
    void everyPicture();
    void tabStatesAreGreyAndBrand_data();
    void tabStatesAreGreyAndBrand();
};

void TestPictures::everyPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    for (const char *icon : {"home", "shopping", "cart", "delivery", "more"}) {
        const QString n = QLatin1String(icon);
        QTest::newRow(icon) << n + ".png" << QSize(48, 48) << true;
        QTest::newRow(qPrintable(n + "_2")) << n + "_2.png" << QSize(64, 64) << true;
        QTest::newRow(qPrintable(n + "_click")) << n + "_click.png" << QSize(64, 64) << true;
    }
    for (const char *landscape : {"home_64", "shopping_64", "cart64", "delivery64", "more64"})
        QTest::newRow(landscape) << QLatin1String(landscape) + ".png" << QSize(64, 64) << true;
    QTest::newRow("add") << "button_add_to_cart.png" << QSize(120, 40) << true;
    QTest::newRow("in cart") << "button_incart.png" << QSize(120, 40) << true;
    QTest::newRow("background") << "signin_background.png" << QSize(1080, 1920) << false;
    QTest::newRow("background landscape")
        << "signin_background_landscape.png" << QSize(1920, 1080) << false;
    QTest::newRow("logo") << "logo.png" << QSize(600, 240) << true;
}

void TestPictures::everyPicture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    const QImage image = picture(name);
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), size);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(argb.pixel(0, 0)) < 255, transparent); // corners: clear, or a full picture
    QVERIFY(dominantOpaqueColour(image).isValid());
}

void TestPictures::tabStatesAreGreyAndBrand_data()
{
    QTest::addColumn<QString>("icon");
    for (const char *icon : {"home", "shopping", "cart", "delivery", "more"})
        QTest::newRow(icon) << QString::fromLatin1(icon);
}

void TestPictures::tabStatesAreGreyAndBrand()
{
    QFETCH(QString, icon);
    const QColor unselected = dominantOpaqueColour(picture(icon + "_2.png"));
    const QColor selected = dominantOpaqueColour(picture(icon + "_click.png"));
    QVERIFY2(qAbs(unselected.red() - unselected.blue()) < 20, qPrintable(unselected.name()));
    QVERIFY2(selected.green() > selected.red() + 60 && selected.green() > selected.blue() + 60,
             qPrintable(selected.name()));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
