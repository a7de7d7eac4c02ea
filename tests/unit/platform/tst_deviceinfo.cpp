// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "platform/deviceinfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descriptionHasTheVersionAsThirdWord();
    void screenInPhysicalPixels();
    void appVersion();
    void noPropertiesOutsideAndroid();
    void fakeDevices_data();
    void fakeDevices();
};

void TestDeviceInfo::descriptionHasTheVersionAsThirdWord()
{
    SystemDeviceInfo info;
    const QStringList words = info.operatingSystem().split(QLatin1Char(' '));
    QCOMPARE(words.size(), 4);
    QCOMPARE(words.at(1), QStringLiteral("OS"));
    QCOMPARE(words.at(2), QSysInfo::productVersion().isEmpty()
                              ? QStringLiteral("unknown")
                              : QSysInfo::productVersion().replace(QLatin1Char(' '), QLatin1Char('_')));
    // Only Android's description carries the word the app takes for Android.
    QVERIFY(!info.operatingSystem().contains(QLatin1String("Linux")));
    QVERIFY(!info.runtimeVersion().startsWith(QLatin1String("AND")));
    QVERIFY(info.runtimeVersion().endsWith(QLatin1String(qVersion())));
#ifdef Q_OS_LINUX
    QVERIFY(info.runtimeVersion().startsWith(QLatin1String("LNX ")));
#endif
}

void TestDeviceInfo::screenInPhysicalPixels()
{
    SystemDeviceInfo info;
    const QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(info.screenWidth(), qRound(screen->size().width() * screen->devicePixelRatio()));
    QCOMPARE(info.screenHeight(), qRound(screen->size().height() * screen->devicePixelRatio()));
    QVERIFY(info.screenWidth() > 0);
}

void TestDeviceInfo::appVersion()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1.14"));
    QCOMPARE(SystemDeviceInfo().appVersion(), QStringLiteral("1.1.14"));
}

void TestDeviceInfo::noPropertiesOutsideAndroid()
{
    SystemDeviceInfo info;
    QSignalSpy parsed(&info, &DeviceInfo::propertiesParsed);
    info.readProperties();
    QCOMPARE(parsed.count(), 0);
    QTRY_COMPARE(parsed.count(), 1);
    QVERIFY(!info.propertiesAvailable());
    QCOMPARE(info.properties(), DeviceProperties());
}

void TestDeviceInfo::fakeDevices_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("android");
    QTest::addColumn<bool>("ipad");
    QTest::newRow("android") << "android" << true << false;
    QTest::newRow("iphone") << "iphone" << false << false;
    QTest::newRow("ipad") << "ipad" << false << true;
}

// The presets have the shapes the real platforms produce.
void TestDeviceInfo::fakeDevices()
{
    QFETCH(QString, device);
    QFETCH(bool, android);
    QFETCH(bool, ipad);
    FakeDeviceInfo info;
    if (device == QLatin1String("android"))
        info.pretendAndroid();
    else if (device == QLatin1String("ipad"))
        info.pretendIPad();
    else
        info.pretendIPhone();

    const QStringList words = info.operatingSystem().split(QLatin1Char(' '));
    QCOMPARE(words.contains(QStringLiteral("Linux")), android);
    QCOMPARE(info.operatingSystem().contains(QLatin1String("iPad")), ipad);
    QCOMPARE(info.runtimeVersion().startsWith(QLatin1String("AND")), android);
    if (!android) {
        bool isNumber = false;
        words.at(2).toDouble(&isNumber);
        QVERIFY(isNumber);
    }

    QSignalSpy parsed(&info, &DeviceInfo::propertiesParsed);
    info.readProperties();
    QTRY_COMPARE(parsed.count(), 1);
    QCOMPARE(info.propertiesAvailable(), android);
    QCOMPARE(info.properties().osName.isEmpty(), !android);
}

QTEST_MAIN(TestDeviceInfo)
#include "tst_deviceinfo.moc"
