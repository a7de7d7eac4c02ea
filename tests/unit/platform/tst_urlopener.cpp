// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "platform/urlopener.h"

#include <QSignalSpy>
#include <QTest>

class TestUrlOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyWebAndMailAddresses_data();
    void onlyWebAndMailAddresses();
};

void TestUrlOpener::onlyWebAndMailAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://127.0.0.2/ForgotPassword.cfm" << true;
    QTest::newRow("http") << "http://www.example.com/" << true;
    QTest::newRow("mailto") << "mailto:orders@example.com" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("tel") << "tel:+16045550100" << false;
    QTest::newRow("custom scheme") << "intent://scan/#Intent;end" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("credentials") << "https://user:secret@example.com/" << false;
    QTest::newRow("mailto without address") << "mailto:" << false;
    QTest::newRow("relative") << "/ForgotPassword.cfm" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUrlOpener::onlyWebAndMailAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    RecordingUrlOpener opener;
    QSignalSpy spy(&opener, &RecordingUrlOpener::opened);
    QCOMPARE(opener.open(QUrl(address)), opened);
    QCOMPARE(opener.openedUrls().size(), opened ? 1 : 0);
    QCOMPARE(spy.count(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(opener.openedUrls().at(0), QUrl(address));
}

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
