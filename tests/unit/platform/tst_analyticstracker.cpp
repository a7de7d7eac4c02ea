// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "loopbackhttpserver.h"
#include "platform/analyticstracker.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// Drives an AnalyticsTracker against a loopback HTTP server and compares what it reports about
// itself with what really arrives over the wire. Page names go in through trackPageView(); the
// tests then read the recorded requests, the lists pageViews() and sentPageViews(), and the
// pageViewTracked signal. Tracker and server share the test's thread, so requests arrive only
// while a QTRY_ macro runs the event loop. The server has to be started before its URL is handed
// to a tracker, because the port is unknown until then.
class TestAnalyticsTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsMatomoPageViews();
    void acceptsTheAppsPageNames_data();
    void acceptsTheAppsPageNames();
    void refusesPersonalData_data();
    void refusesPersonalData();
    void nothingSentWithoutCollector();
};

void TestAnalyticsTracker::sendsMatomoPageViews()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    AnalyticsTracker tracker(server.url(QStringLiteral("/matomo.php")), QStringLiteral("7"));
    QVERIFY(tracker.isSending());

    tracker.trackPageView(QStringLiteral("/Welcome"));
    tracker.trackPageView(QStringLiteral("/ShoppingCart"));
    // Two calls must give two requests; the rest of the test relies on both having arrived.
    QTRY_COMPARE(server.requests.size(), 2);

    QStringList names;
    QSet<QString> visitorIds;
    for (const auto &request : std::as_const(server.requests)) {
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target.path(), QStringLiteral("/matomo.php"));
        const QUrlQuery query(request.target);
        QCOMPARE(query.queryItemValue(QStringLiteral("idsite")), QStringLiteral("7"));
        QCOMPARE(query.queryItemValue(QStringLiteral("rec")), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("apiv")), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("send_image")), QStringLiteral("0"));
        // Fully decoded so that an escaped slash, %2F, compares equal to the plain one in the page
        // name.
        const QString name = query.queryItemValue(QStringLiteral("action_name"),
                                                  QUrl::FullyDecoded);
        QCOMPARE(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded),
                 QStringLiteral("app://zelto-mobile") + name);
        names.append(name);
        // A set, so that equal ids from both requests collapse into one entry and its size counts
        // distinct visitors.
        visitorIds.insert(query.queryItemValue(QStringLiteral("_id")));
        // Nothing but the protocol's own fields.
        for (const auto &item : query.queryItems()) {
            // A list of permitted keys rather than forbidden ones: a field newly added to the
            // tracker fails here until it is listed on purpose. The key is passed as the message
            // so that a failure names it.
            QVERIFY2(QStringList({"idsite", "rec", "action_name", "url", "_id", "rand", "apiv",
                                  "send_image"})
                         .contains(item.first),
                     qPrintable(item.first));
        }
    }
    // The order of arrival is not assumed, so the names are sorted before comparing;
    // "/ShoppingCart" comes before "/Welcome".
    names.sort();
    QCOMPARE(names, (QStringList{"/ShoppingCart", "/Welcome"}));
    QCOMPARE(visitorIds.size(), 1); // one visitor for the whole run
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$"))
                .match(*visitorIds.cbegin()).hasMatch());
    // Unlike the requests, the tracker's own list has to keep the order of the calls.
    QCOMPARE(tracker.sentPageViews(), (QStringList{"/Welcome", "/ShoppingCart"}));
}

void TestAnalyticsTracker::acceptsTheAppsPageNames_data()
{
    QTest::addColumn<QString>("name");
    // Each name serves as both row tag and data, so a failure shows the page concerned. A page the
    // app adds needs its name here to be covered.
    for (const char *name :
         {"/Welcome", "/QuickRegistration", "/UserAgreement", "/Delivery",
          "/CurrentWeekOrderPastDeadline", "/MainCategories", "/SubCategoryGroups",
          "/SubCategory", "/Products", "/Specials", "/ProductDetails", "/ProductDetailsInfo",
          "/ShoppingCart", "/DeliveryDetail", "/PaymentSelection", "/CreditCard",
          "/OrderSuccess", "/StandingOrder", "/Settings", "/EditCustomerInfo", "/AboutUs",
          "/ContactUs", "/CustomerService"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAnalyticsTracker::acceptsTheAppsPageNames()
{
    QFETCH(QString, name);
    QVERIFY(AnalyticsTracker::isAcceptablePageName(name));
}

void TestAnalyticsTracker::refusesPersonalData_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("e-mail") << QStringLiteral("jane.doe@example.com");
    QTest::newRow("e-mail in a path") << QStringLiteral("/Products/jane@example.com");
    QTest::newRow("card number") << QStringLiteral("/CreditCard/4111111111111111");
    QTest::newRow("spaces") << QStringLiteral("/Hello Jane Doe");
    QTest::newRow("no leading slash") << QStringLiteral("Welcome");
    // A null string, which also has no leading slash.
    QTest::newRow("empty") << QString();
    QTest::newRow("query") << QStringLiteral("/Welcome?password=x");
}

void TestAnalyticsTracker::refusesPersonalData()
{
    QFETCH(QString, name);
    LoopbackHttpServer server;
    QVERIFY(server.start());
    AnalyticsTracker tracker(server.url(), QStringLiteral("1"));
    QSignalSpy tracked(&tracker, &AnalyticsTracker::pageViewTracked);

    // The refused name goes first, so if it were sent it would show up beside or ahead of the
    // marker.
    tracker.trackPageView(name);
    tracker.trackPageView(QStringLiteral("/Settings")); // a marker that does get through
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(QUrlQuery(server.requests.at(0).target).queryItemValue(QStringLiteral("action_name"),
                                                                     QUrl::FullyDecoded),
             QStringLiteral("/Settings"));
    // The wait above ends as soon as one request is in, so a second could still be on its way. The
    // tracker's own list and the signal count close that gap: a refused name must appear in
    // neither.
    QCOMPARE(tracker.pageViews(), QStringList{QStringLiteral("/Settings")});
    QCOMPARE(tracked.count(), 1);
}

void TestAnalyticsTracker::nothingSentWithoutCollector()
{
    LoopbackHttpServer server;
    QVERIFY(server.start());
    AnalyticsTracker tracker;
    QVERIFY(!tracker.isSending());
    // Without a collector the view is still recorded in pageViews(), but must not count as sent.
    tracker.trackPageView(QStringLiteral("/Welcome"));
    QCOMPARE(tracker.pageViews(), QStringList{QStringLiteral("/Welcome")});
    QVERIFY(tracker.sentPageViews().isEmpty());

    // Once a collector is configured only later page views reach it: nothing was queued.
    tracker.setCollector(server.url(), QStringLiteral("1"));
    tracker.trackPageView(QStringLiteral("/Delivery"));
    // Had "/Welcome" been queued, it would show as an additional request, as the first action
    // name, or in sentPageViews() below.
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(QUrlQuery(server.requests.at(0).target).queryItemValue(QStringLiteral("action_name"),
                                                                     QUrl::FullyDecoded),
             QStringLiteral("/Delivery"));
    QCOMPARE(tracker.sentPageViews(), QStringList{QStringLiteral("/Delivery")});
}

QTEST_GUILESS_MAIN(TestAnalyticsTracker)
#include "tst_analyticstracker.moc"
