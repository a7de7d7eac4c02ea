// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The session's offline verdict against the stand-in service whose ports close and open
// again: a refused call makes the session offline, the re-check while offline is a plain
// GET that changes nothing, and the service's return ends it; the answer scope follows
// the customer, and sign-out empties the kept answers.
#include "app/connectionwatch.h"
#include "app/settings.h"
#include "app/zeltomobile.h"
#include "platform/answercache.h"
#include "platform/networkmonitor.h"
#include "services/operations.h"
#include "services/soap.h"
#include "servicerun.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Location, CustID and CustPriceLevel are the parts of the answer scope, "1/1001/A" for this
// customer. Each call makes a new object, so a test may change its own.
zeltoUserPtr demoCustomer()
{
    auto customer = std::make_shared<zeltoUser>();
    customer->CustCode = QStringLiteral("ZC1001");
    customer->CustID = 1001;
    customer->Location = 1;
    customer->CustPriceLevel = QStringLiteral("A");
    return customer;
}

/// Waits for a call to end; true when it finished (live or kept).
bool finishes(SoapCall *call)
{
    // 0 is pending, 1 finished, 2 failed. The lambdas share ownership of the number, so a signal
    // arriving after the wait has timed out still writes to live memory.
    auto result = std::make_shared<int>(0);
    QObject::connect(call, &SoapCall::finishedUtf8, call, [result] { *result = 1; });
    QObject::connect(call, &SoapCall::failed, call, [result] { *result = 2; });
    (void)QTest::qWaitFor([result] { return *result != 0; }, 30000);
    // A call still pending after 30 seconds gives false just like a failed one.
    return *result == 1;
}

} // namespace

class TestConnectionWatchService : public QObject
{
    Q_OBJECT
    ServiceRun m_run;
    Settings m_settings;
    QTemporaryDir m_dir;

    // Closes or opens the service's ports; false means that the control request itself did not
    // succeed, hence the QVERIFY around every use.
    bool listen(bool on) { return m_run.control(QStringLiteral("listen"), {{QStringLiteral("on"), on}}); }

private Q_SLOTS:
    void initTestCase()
    {
        // Sends standard paths to test locations, away from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // Control requests have to get through while the service's ports are closed, or
        // listen(true) could not open them again.
        m_run.extraArguments = {QStringLiteral("--control-port"), QStringLiteral("0")};
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        QVERIFY2(m_settings.loadFile(m_run.clientIni(), &error), qPrintable(error));
    }

    // A test that stopped early may have left the ports closed.
    void init() { QVERIFY(listen(true)); }

    void offlineWhileNothingListensAndBackWhenItDoes()
    {
        AnswerCache cache(m_dir.filePath(QStringLiteral("a")));
        SoapSession session;
        session.setAnswerCache(&cache);
        ZELTO_Mobile app(m_settings);
        ConnectionWatch watch(&app, &session);
        watch.setRecheckInterval(100);
        app.setUser(demoCustomer());
        SoapClient client(&session, [&app] { return app.wsdlGetcategorygroup; });

        QVERIFY(finishes(Operations::categorygroup(client, {m_run.produce, m_run.grocery})));
        QVERIFY(!app.offline());
        cache.waitForDone();

        QVERIFY(listen(false));
        QSignalSpy offlineChanged(&app, &ZELTO_Mobile::offlineChanged);
        QSignalSpy rechecks(&watch, &ConnectionWatch::recheckFinished);
        QVERIFY(finishes(Operations::categorygroup(client, {m_run.produce, m_run.grocery}))); // the kept answer
        QVERIFY(app.offline());
        QCOMPARE(offlineChanged.count(), 1);
        // Re-checks find nothing while the ports are closed.
        QVERIFY(rechecks.wait(10000));
        QCOMPARE(rechecks.first().first().toBool(), false);
        QVERIFY(app.offline());
        // Each re-check that finds nothing doubles the wait, up to four times the interval.
        QCOMPARE(watch.recheckInterval(), 200);
        QTRY_COMPARE_WITH_TIMEOUT(rechecks.count(), 3, 10000);
        QCOMPARE(watch.recheckInterval(), 400);

        const qsizetype logged = m_run.log().size();
        QVERIFY(listen(true));
        QTRY_VERIFY_WITH_TIMEOUT(!app.offline(), 20000);
        QCOMPARE(offlineChanged.count(), 2);
        // What went meanwhile: re-checks only, each a GET of a WSDL document.
        const QList<QJsonObject> since = m_run.calls(logged);
        QVERIFY(!since.isEmpty());
        for (const QJsonObject &e : since) {
            QCOMPARE(e.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
            QCOMPARE(e.value(QStringLiteral("operation")).toString(), QStringLiteral("wsdl"));
        }
        QVERIFY(!watch.isRechecking());
    }

    void anAnswerOfTheServiceEndsOffline()
    {
        // No answer cache is set here, so the refused call fails instead of finishing with a kept
        // answer.
        SoapSession session;
        ZELTO_Mobile app(m_settings);
        ConnectionWatch watch(&app, &session);
        watch.setRecheckInterval(60000); // only the call below may end it
        app.setUser(demoCustomer());
        SoapClient client(&session, [&app] { return app.wsdlAboutUs; });
        QVERIFY(listen(false));
        QVERIFY(!finishes(Operations::GetAbout(client, {m_run.produce, m_run.grocery})));
        QVERIFY(app.offline());
        QVERIFY(listen(true));
        // Even a fault proves the service is there.
        QVERIFY(m_run.control(QStringLiteral("fail"), {{QStringLiteral("operation"), QStringLiteral("GetAbout")}}));
        // The call fails as before, but this time with an answer from the service, and that is
        // what ends offline.
        QVERIFY(!finishes(Operations::GetAbout(client, {m_run.produce, m_run.grocery})));
        QVERIFY(!app.offline());
    }

    void theMonitorIsAHint()
    {
        SoapSession session;
        ZELTO_Mobile app(m_settings);
        ConnectionWatch watch(&app, &session);
        // Longer than the waits below, so a re-check seen there was started by the monitor and not
        // by the timer.
        watch.setRecheckInterval(60000);
        FakeNetworkMonitor monitor(true);
        watch.setMonitor(&monitor);
        monitor.start();
        QTRY_VERIFY(monitor.isAvailable());
        monitor.setReachable(false);
        // Losing the network counts at once, without a call having to fail first.
        QVERIFY(app.offline());
        // The network is back, but the service decides: its ports are still closed.
        QVERIFY(listen(false));
        QSignalSpy rechecks(&watch, &ConnectionWatch::recheckFinished);
        monitor.setReachable(true);
        QVERIFY(rechecks.wait(10000));
        // takeFirst empties the spy, so that the next result read is that of the second re-check.
        QCOMPARE(rechecks.takeFirst().first().toBool(), false);
        QVERIFY(app.offline());
        QVERIFY(listen(true));
        // The monitor already reports the network as reachable, so it goes down and up once more
        // to bring about a new re-check.
        monitor.setReachable(false);
        monitor.setReachable(true);
        QVERIFY(rechecks.wait(10000));
        QCOMPARE(rechecks.takeFirst().first().toBool(), true);
        QVERIFY(!app.offline());
    }

    void theFirstVerdictCountsAtStart_data()
    {
        QTest::addColumn<bool>("network");
        QTest::newRow("started without a network") << false;
        QTest::newRow("started online") << true;
    }

    // The app's start: the monitor's first verdict, whatever it is, reaches the session
    // at once (no call has to fail first), and an online start never shows offline.
    void theFirstVerdictCountsAtStart()
    {
        QFETCH(bool, network);
        SoapSession session;
        ZELTO_Mobile app(m_settings);
        ConnectionWatch watch(&app, &session);
        watch.setRecheckInterval(60000);
        app.setUser(demoCustomer());
        FakeNetworkMonitor monitor(network);
        connect(&monitor, &NetworkMonitor::availabilityChanged, &app, &ZELTO_Mobile::setNetworkConnected);
        watch.setMonitor(&monitor);
        QSignalSpy offlineChanged(&app, &ZELTO_Mobile::offlineChanged);
        QSignalSpy verdicts(&monitor, &NetworkMonitor::availabilityChanged);
        monitor.start();
        QTRY_COMPARE(verdicts.count(), 1);
        QCOMPARE(app.networkConnected(), network);
        QCOMPARE(app.offline(), !network);
        QCOMPARE(offlineChanged.count(), network ? 0 : 1);
        QCOMPARE(watch.isRechecking(), false);
    }

    void scopeFollowsTheCustomer()
    {
        SoapSession session;
        ZELTO_Mobile app(m_settings);
        ConnectionWatch watch(&app, &session);
        QCOMPARE(session.answerScope(), QString());
        const zeltoUserPtr customer = demoCustomer();
        app.setUser(customer);
        QCOMPARE(session.answerScope(), QStringLiteral("1/1001/A"));
        // The customer is changed in place, without setUser, so notifyUserChanged is what brings
        // the scope up to date.
        customer->CustPriceLevel = QStringLiteral("B");
        app.notifyUserChanged();
        QCOMPARE(session.answerScope(), QStringLiteral("1/1001/B"));
        app.setUser(nullptr);
        QCOMPARE(session.answerScope(), QString());
    }

    void signOutEmptiesTheKeptAnswers()
    {
        AnswerCache cache(m_dir.filePath(QStringLiteral("b")));
        SoapSession session;
        session.setAnswerCache(&cache);
        ZELTO_Mobile app(m_settings);
        // Not used by name below, but it ties the app's customer to the session that holds the
        // cache, so it must live through the sign-out.
        ConnectionWatch watch(&app, &session);
        app.setUser(demoCustomer());
        SoapClient client(&session, [&app] { return app.wsdlGetcategorygroup; });
        QVERIFY(finishes(Operations::categorygroup(client, {m_run.produce, m_run.grocery})));
        cache.waitForDone();
        // Shows that there is something to empty; without it the final count of 0 would prove
        // nothing.
        QCOMPARE(QDir(cache.directory()).entryList(QDir::Files).size(), 1);
        app.setUser(std::make_shared<zeltoUser>()); // sign-out leaves an empty customer
        // The files are counted only after the cache has finished its pending work.
        cache.waitForDone();
        QCOMPARE(QDir(cache.directory()).entryList(QDir::Files).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestConnectionWatchService)
#include "tst_connectionwatch_service.moc"
