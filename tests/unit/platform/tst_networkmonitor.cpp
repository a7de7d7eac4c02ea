// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "../services/closedport.h"
#include "loopbackhttpserver.h"
#include "platform/networkmonitor.h"

#include <QSignalSpy>
#include <QTest>

class TestNetworkMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probeAnswerMeansReachable_data();
    void probeAnswerMeansReachable();
    void probeWithoutAnswerMeansUnreachable();
    void withoutProbeAFirstVerdictArrives();
    void fakeReportsWhatItIsTold_data();
    void fakeReportsWhatItIsTold();
};

void TestNetworkMonitor::probeAnswerMeansReachable_data()
{
    QTest::addColumn<QByteArray>("statusLine");
    QTest::newRow("204") << QByteArray("HTTP/1.1 204 No Content");
    QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found");
    QTest::newRow("503") << QByteArray("HTTP/1.1 503 Service Unavailable");
}

void TestNetworkMonitor::probeAnswerMeansReachable()
{
    QFETCH(QByteArray, statusLine);
    LoopbackHttpServer server;
    server.setStatusLine(statusLine);
    QVERIFY(server.start());

    SystemNetworkMonitor monitor(server.url(QStringLiteral("/probe")));
    QSignalSpy changes(&monitor, &NetworkMonitor::availabilityChanged);
    QVERIFY(!monitor.isAvailable());
    monitor.start();
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QVERIFY(monitor.isAvailable());
    QVERIFY(monitor.property("available").toBool());
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.at(0).method, QByteArray("HEAD"));
    QCOMPARE(server.requests.at(0).target.path(), QStringLiteral("/probe"));

    // The probe host goes away: the next check says so.
    server.close();
    monitor.check();
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    QVERIFY(!monitor.isAvailable());
}

void TestNetworkMonitor::probeWithoutAnswerMeansUnreachable()
{
    const ClosedPort closed;
    const quint16 closedPort = closed.port();
    QVERIFY(closedPort != 0);
    LoopbackHttpServer server;
    QVERIFY(server.start());

    // A failed first probe is a verdict of its own: reported, although "unavailable" is
    // also what the monitor assumed before it, so that a start without a network is known
    // at once rather than after the first service call fails.
    SystemNetworkMonitor failing(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)));
    SystemNetworkMonitor answered(server.url());
    QSignalSpy failingChanges(&failing, &NetworkMonitor::availabilityChanged);
    QSignalSpy answeredChanges(&answered, &NetworkMonitor::availabilityChanged);
    QVERIFY(!failing.hasVerdict());
    failing.start();
    answered.start();
    QTRY_COMPARE(answeredChanges.count(), 1);
    QTRY_VERIFY(server.requests.size() == 1);
    QTRY_COMPARE(failingChanges.count(), 1);
    QCOMPARE(failingChanges.at(0).at(0).toBool(), false);
    QVERIFY(failing.hasVerdict());
    QVERIFY(!failing.isAvailable());
}

void TestNetworkMonitor::withoutProbeAFirstVerdictArrives()
{
    // Whether or not this machine has a reachability backend, start() leads to a verdict
    // (without a backend: unknown, reported as available).
    SystemNetworkMonitor monitor;
    QSignalSpy changes(&monitor, &NetworkMonitor::availabilityChanged);
    monitor.start();
    if (monitor.hasSystemBackend())
        QSKIP("this machine has a reachability backend; its verdict is its own");
    QTRY_COMPARE(changes.count(), 1);
    QVERIFY(monitor.isAvailable());
}

void TestNetworkMonitor::fakeReportsWhatItIsTold_data()
{
    QTest::addColumn<bool>("initial");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

void TestNetworkMonitor::fakeReportsWhatItIsTold()
{
    QFETCH(bool, initial);
    FakeNetworkMonitor monitor(initial);
    QSignalSpy changes(&monitor, &NetworkMonitor::availabilityChanged);
    monitor.start();
    QCOMPARE(changes.count(), 0);
    // The first verdict comes whatever it is.
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toBool(), initial);
    monitor.setReachable(initial);
    QCOMPARE(changes.count(), 1);
    monitor.setReachable(!initial);
    monitor.setReachable(!initial);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toBool(), !initial);
}

QTEST_GUILESS_MAIN(TestNetworkMonitor)
#include "tst_networkmonitor.moc"
