// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "services/utils.h"
#include "testhelpers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace TestHelpers;

// Exercises the application's session object: the service addresses it builds, the customer it
// holds, small text and number conversions, the busy overlay, and the shopping cart with its list
// model. The tests build a fresh ZELTO_Mobile, change it through its methods or public members,
// and compare both the resulting state and the number of signals sent, since bindings rely on
// those signals. Records in the cart are shared pointers, so a change made directly to a record
// has to be announced through the session before the model can follow it.
class tst_ZeltoMobile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and data row, even after a failed check, so that the time pinned by one
    // test does not reach the next.
    void cleanup() { Clock::release(); }
    void initialValues();
    void endpointsAtStart();
    void endpointsAfterSwitch_data();
    void endpointsAfterSwitch();
    void developmentPorts();
    void hostByLocation_data();
    void hostByLocation();
    void isCanadian_data();
    void isCanadian();
    void validLookingEmail_data();
    void validLookingEmail();
    void loggedIn();
    void dateToString();
    void dateSort_data();
    void dateSort();
    void deviceInfo_data();
    void deviceInfo();
    void backButtonText_data();
    void backButtonText();
    void badge_data();
    void badge();
    void promoValueIsWhole_data();
    void promoValueIsWhole();
    void cardHolderTempsFollowCustomer();
    void busyOverlay();
    void busyOverlayClosesByItself();
    void filteredList();
    void modelFollowsCart();
};

void tst_ZeltoMobile::initialValues()
{
    // The clock has to be pinned before the session is built, because weekId is already set by
    // construction.
    Clock::pin(local(2026, 12, 22, 10));
    ZELTO_Mobile s;
    QCOMPARE(s.weekId, Utils::getWeekId(local(2026, 12, 22, 10)));
    QCOMPARE(s.orderWeekId, 0);
    QVERIFY(!s.user());
    QVERIFY(!s.selectedDeliveryDate().isValid());
    QCOMPARE(s.backBtnLbl(), QStringLiteral("Back"));
    // This placeholder is one of the texts IsValidLookingEmail rejects, so a new session does not
    // appear to have an address.
    QCOMPARE(s.g_signInEmail, QStringLiteral("Log In"));
    QCOMPARE(s.version, QStringLiteral("1.1.14"));
    QVERIFY(s.userAgreement());
    QVERIFY(!s.networkConnected());
    // The badge starts as a null string. After the first updateBadge it is never null again, only
    // empty; see badge().
    QVERIFY(s.badgeNumber().isNull());
    // The overlay timer fires once after 20 s, while the cut-off timer repeats every 15 s and is
    // not started by the constructor.
    QCOMPARE(s.busyCloseTimer.interval(), 20000);
    QVERIFY(s.busyCloseTimer.isSingleShot());
    QCOMPARE(s.cutOffTimer.interval(), 15000);
    QVERIFY(!s.cutOffTimer.isSingleShot());
    QVERIFY(!s.cutOffTimer.isActive());
    // The tab numbers are fixed here as plain values, so renumbering the tabs makes this test
    // fail.
    QCOMPARE(ZELTO_Mobile::CART_TAB, 3);
    QCOMPARE(ZELTO_Mobile::MORE_TAB, 5);
    QVERIFY(s.produce.isEmpty()); // credentials come from the settings only
}

// A new session uses the Canadian host before any customer is known. Sign-in, payment and signup
// go over https, the other addresses checked here over http.
void tst_ZeltoMobile::endpointsAtStart()
{
    Settings settings;
    settings.canServer = QStringLiteral("can.test");
    settings.usServer = QStringLiteral("us.test");
    ZELTO_Mobile s(settings);
    // The spelling is GetProductsLtd at the start but GetProductsltd after a switch of servers.
    // The comparison is case-sensitive, so both forms have to stay as they are.
    QCOMPARE(s.wsdlGetProducts, QStringLiteral("http://can.test/api/GetProductsLtd.cfc?wsdl"));
    QCOMPARE(s.wsdlGetSubCategories, QStringLiteral("http://can.test/api/GetSubCategories.cfc?wsdl"));
    QCOMPARE(s.wsdlGetInfoDeviceDays, QStringLiteral("https://can.test/api/GetInfoDeviceDays.cfc?wsdl"));
    QCOMPARE(s.wsdlUpdatePay, QStringLiteral("https://can.test/api/UpdatePay.cfc?wsdl"));
    QCOMPARE(s.wsdlQuickFullSignup, QStringLiteral("https://can.test/api/APISignup.cfc?wsdl"));
    QCOMPARE(s.wsdlSearchProducts, QStringLiteral("http://can.test/api/SearchProductsltd.cfc?wsdl"));
    QCOMPARE(s.wsdlGetCheckVersion, QStringLiteral("http://can.test/api/CheckVersion.cfc?wsdl"));
}

// Each row names one address and the exact text expected after a switch. The upper-case API in the
// subcategories path differs from the start value, as does the spelling of the products file.
void tst_ZeltoMobile::endpointsAfterSwitch_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("address");
    const QString h = QStringLiteral("h.test");
    QTest::newRow("products") << "GetProducts" << "http://h.test/api/GetProductsltd.cfc?wsdl";
    QTest::newRow("subcategories") << "GetSubCategories" << "http://h.test/API/GetSubCategories.cfc?wsdl";
    QTest::newRow("update") << "UpdateService" << "http://h.test/api/UpdateOrders.cfc?wsdl";
    QTest::newRow("orders") << "GetAllOrders" << "http://h.test/api/GetAllOrdersList.cfc?wsdl";
    QTest::newRow("pay") << "UpdatePay" << "https://h.test/api/UpdatePay.cfc?wsdl";
    QTest::newRow("signup") << "QuickFullSignup" << "https://h.test/api/APISignup.cfc?wsdl";
    QTest::newRow("sign-in") << "GetInfoDeviceDays" << "https://h.test/api/GetInfoDeviceDays.cfc?wsdl";
    QTest::newRow("calendar") << "GetCalendar" << "http://h.test/api/GetCalendar.cfc?wsdl";
    QTest::newRow("contact") << "GetContactUs" << "http://h.test/api/GetContactInfo.cfc?wsdl";
    QTest::newRow("standing") << "UpdateStandingOrders" << "http://h.test/api/UpdateStandingOrders.cfc?wsdl";
}

void tst_ZeltoMobile::endpointsAfterSwitch()
{
    QFETCH(QString, member);
    QFETCH(QString, address);
    ZELTO_Mobile s;
    QSignalSpy changed(&s, &ZELTO_Mobile::endpointsChanged);
    s.switchServers(QStringLiteral("h.test"));
    // One switch rewrites all addresses but sends a single signal.
    QCOMPARE(changed.count(), 1);
    // The hash holds copies of the strings, so it must be filled after the switch. A member name
    // missing from it yields an empty string, and the row then fails instead of passing unnoticed.
    const QHash<QString, QString> table = {
        { "GetProducts", s.wsdlGetProducts },       { "GetSubCategories", s.wsdlGetSubCategories },
        { "UpdateService", s.wsdlUpdateService },   { "GetAllOrders", s.wsdlGetAllOrders },
        { "UpdatePay", s.wsdlUpdatePay },           { "QuickFullSignup", s.wsdlQuickFullSignup },
        { "GetInfoDeviceDays", s.wsdlGetInfoDeviceDays }, { "GetCalendar", s.wsdlGetCalendar },
        { "GetContactUs", s.wsdlGetContactUs },     { "UpdateStandingOrders", s.wsdlUpdateStandingOrders },
    };
    QCOMPARE(table.value(member), address);
}

// Configured ports are added to the host by scheme: 8080 to http addresses, 8443 to https ones.
// The second half checks that they are kept when the location changes the host.
void tst_ZeltoMobile::developmentPorts()
{
    Settings settings;
    settings.canServer = QStringLiteral("127.0.0.1");
    settings.usServer = QStringLiteral("127.0.0.2");
    settings.httpPort = QStringLiteral("8080");
    settings.httpsPort = QStringLiteral("8443");
    ZELTO_Mobile s(settings);
    QCOMPARE(s.wsdlGetProducts, QStringLiteral("http://127.0.0.1:8080/api/GetProductsLtd.cfc?wsdl"));
    QCOMPARE(s.wsdlGetInfoDeviceDays, QStringLiteral("https://127.0.0.1:8443/api/GetInfoDeviceDays.cfc?wsdl"));
    s.setServersByLID(3);
    QCOMPARE(s.wsdlGetSubCategories, QStringLiteral("http://127.0.0.2:8080/API/GetSubCategories.cfc?wsdl"));
    QCOMPARE(s.wsdlUpdatePay, QStringLiteral("https://127.0.0.2:8443/api/UpdatePay.cfc?wsdl"));
}

void tst_ZeltoMobile::hostByLocation_data()
{
    QTest::addColumn<int>("lid");
    QTest::addColumn<QString>("host");
    // Only these four locations lead to the Canadian server.
    for (int lid : { 1, 2, 4, 8 })
        QTest::addRow("%d", lid) << lid << "can.test";
    // Everything else falls back to the US server, including 0 and negative numbers; -8 must not
    // be treated like 8.
    for (int lid : { 3, 5, 6, 7, 0, -1, -8 })
        QTest::addRow("%d", lid) << lid << "us.test";
}

void tst_ZeltoMobile::hostByLocation()
{
    QFETCH(int, lid);
    QFETCH(QString, host);
    Settings settings;
    settings.canServer = QStringLiteral("can.test");
    settings.usServer = QStringLiteral("us.test");
    ZELTO_Mobile s(settings);
    // Moves away from the start value first. Otherwise a setServersByLID that did nothing would
    // still pass for the Canadian rows, because can.test is also the initial host.
    s.switchServers(QStringLiteral("elsewhere.test"));
    s.setServersByLID(lid);
    QCOMPARE(s.wsdlGetInfoDeviceDays, QStringLiteral("https://%1/api/GetInfoDeviceDays.cfc?wsdl").arg(host));
    QCOMPARE(s.wsdlGetProducts, QStringLiteral("http://%1/api/GetProductsltd.cfc?wsdl").arg(host));
}

// This is a narrower set than the one that selects the server: location 8 uses the Canadian host
// in hostByLocation but is not Canadian here. The two rules must not be merged.
void tst_ZeltoMobile::isCanadian_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<bool>("canadian");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("4") << 4 << true;
    QTest::newRow("8 is served in Canada but not counted") << 8 << false;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("0") << 0 << false;
}

void tst_ZeltoMobile::isCanadian()
{
    QFETCH(int, location);
    QFETCH(bool, canadian);
    ZELTO_Mobile s;
    // Without a user there is no location, and the answer is false.
    QVERIFY(!s.isCanadian());
    s.setUser(customer(QStringLiteral("C1"), location));
    QCOMPARE(s.isCanadian(), canadian);
}

// Only placeholders and empty text are rejected. The check does not look for an at sign, so "pat"
// passes; true means that something was entered, not that it is an address.
void tst_ZeltoMobile::validLookingEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");
    QTest::newRow("placeholder") << "Log In" << false;
    QTest::newRow("sign in") << "sign in" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("null") << QString() << false;
    QTest::newRow("address") << "pat@example.org" << true;
    QTest::newRow("no at sign") << "pat" << true;
}

void tst_ZeltoMobile::validLookingEmail()
{
    QFETCH(QString, email);
    QFETCH(bool, valid);
    ZELTO_Mobile s;
    s.g_signInEmail = email;
    QCOMPARE(s.IsValidLookingEmail(), valid);
}

void tst_ZeltoMobile::loggedIn()
{
    ZELTO_Mobile s;
    // loggedInChanged follows the logged-in state and not each setUser call: replacing no user
    // with an empty record sends nothing, while gaining and losing a customer send one signal
    // each.
    QSignalSpy spy(&s, &ZELTO_Mobile::loggedInChanged);
    QVERIFY(!s.IsLoggedIn());
    s.setUser(std::make_shared<zeltoUser>());
    QVERIFY(!s.IsLoggedIn()); // an empty record is no customer
    QCOMPARE(spy.count(), 0);
    s.setUser(customer());
    QVERIFY(s.IsLoggedIn());
    QCOMPARE(s.property("loggedIn").toBool(), true);
    QCOMPARE(spy.count(), 1);
    s.setUser(nullptr);
    QVERIFY(!s.IsLoggedIn());
    QCOMPARE(spy.count(), 2);
}

void tst_ZeltoMobile::dateToString()
{
    QCOMPARE(ZELTO_Mobile::dateToString(local(2026, 1, 5, 23, 59)), QStringLiteral("2026-01-05"));
    QCOMPARE(ZELTO_Mobile::dateToString(QDateTime()), QString());
    // A moment given in UTC is written as its local date.
    QCOMPARE(ZELTO_Mobile::dateToString(QDateTime(QDate(2026, 1, 6), QTime(2, 0), Qt::UTC)), QStringLiteral("2026-01-05"));
}

// Text that is not a date sorts after every date, and two such texts count as equal. The result is
// therefore the same ordering from either side, which a sort needs.
void tst_ZeltoMobile::dateSort_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("earlier") << "2026-12-22" << "2026-12-29" << -1;
    QTest::newRow("later") << "2026-12-29" << "2026-12-22" << 1;
    QTest::newRow("equal") << "2026-12-22" << "2026-12-22" << 0;
    QTest::newRow("across year") << "2026-12-31" << "2027-01-01" << -1;
    QTest::newRow("not a date, first") << "soon" << "2026-12-22" << 1;
    QTest::newRow("not a date, second") << "2026-12-22" << "" << -1;
    QTest::newRow("neither a date") << "soon" << "" << 0;
}

void tst_ZeltoMobile::dateSort()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(ZELTO_Mobile::dateSort(a, b), order);
    // The third argument has no influence on the order.
    QCOMPARE(ZELTO_Mobile::dateSort(a, b, QStringLiteral("ignored")), order);
}

// The list holds five values. Outside Android they are "iPhone", the whole system text, the
// version as a number, width and height; on Android the version text and the model take the second
// and third place.
void tst_ZeltoMobile::deviceInfo_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<QVariantList>("expected");
    QTest::newRow("iOS") << "iPhone OS 6.1 build" << QVariantList{ "iPhone", "iPhone OS 6.1 build", 6.1, 640, 960 };
    // The version comes from the third word and keeps only its first two parts, so 17.2.1 becomes
    // 17.2.
    QTest::newRow("iOS three part version") << "iPhone OS 17.2.1" << QVariantList{ "iPhone", "iPhone OS 17.2.1", 17.2, 640, 960 };
    // With only two words there is no version to read, which gives 0.0. Any system not recognised
    // as Android is reported as an iPhone.
    QTest::newRow("no third word") << "Windows 10" << QVariantList{ "iPhone", "Windows 10", 0.0, 640, 960 };
    QTest::newRow("Android") << "Linux 3.4.0 armv7" << QVariantList{ "Android", "4.4", "Nexus", 640, 960 };
    // Linux has to stand as a word of its own to select Android. MyLinux does not, so its third
    // word, 2, is read as the version.
    QTest::newRow("Linux not a word") << "MyLinux 1 2" << QVariantList{ "iPhone", "MyLinux 1 2", 2.0, 640, 960 };
}

void tst_ZeltoMobile::deviceInfo()
{
    QFETCH(QString, os);
    QFETCH(QVariantList, expected);
    ZELTO_Mobile s;
    s.opreatingSys = os;
    s.androidOS_NAME = QStringLiteral("Android");
    s.androidOS_VERSION = QStringLiteral("4.4");
    s.androidPRODUCT_MODEL = QStringLiteral("Nexus");
    s.setScreenSize(QSize(640, 960));
    const QVariantList info = s.getDeviceInfo();
    QCOMPARE(info.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Numbers are compared as doubles, which QCOMPARE does with a small tolerance, so 17.2
        // need not match to the last bit. The rest, including the integer sizes, is compared as
        // text, so the exact variant type does not matter.
        if (expected.at(i).typeId() == QMetaType::Double)
            QCOMPARE(info.at(i).toDouble(), expected.at(i).toDouble());
        else
            QCOMPARE(info.at(i).toString(), expected.at(i).toString());
    }
    QCOMPARE(ZELTO_Mobile::getIPAddress(), QStringLiteral("127.0.0.1"));
}

// Only the exact lower-case text "null" is replaced by BACK; an empty text is kept and leaves the
// button without a label.
void tst_ZeltoMobile::backButtonText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("null") << "null" << "BACK";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("More") << "More" << "More";
    QTest::newRow("Null is not null") << "Null" << "Null";
}

void tst_ZeltoMobile::backButtonText()
{
    QFETCH(QString, value);
    QFETCH(QString, label);
    ZELTO_Mobile s;
    QSignalSpy spy(&s, &ZELTO_Mobile::backBtnLblChanged);
    s.setBackButtonText(value);
    QCOMPARE(s.backBtnLbl(), label);
    QCOMPARE(s.property("backBtnLbl").toString(), label);
    QCOMPARE(spy.count(), 1);
}

// Zero and negative counts give an empty badge. Fractions are shown as they are, so 2.5 is not
// rounded.
void tst_ZeltoMobile::badge_data()
{
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("negative") << -1.0 << "";
    QTest::newRow("three") << 3.0 << "3";
    QTest::newRow("fraction") << 2.5 << "2.5";
}

void tst_ZeltoMobile::badge()
{
    QFETCH(double, count);
    QFETCH(QString, text);
    ZELTO_Mobile s;
    QSignalSpy spy(&s, &ZELTO_Mobile::badgeNumberChanged);
    s.updateBadge(count);
    QCOMPARE(s.badgeNumber(), text);
    // QCOMPARE treats a null and an empty QString as equal, so the difference needs its own check.
    QVERIFY(!s.badgeNumber().isNull());
    // Also holds for the zero row, where the text goes from null to empty and a signal is still
    // expected.
    QCOMPARE(spy.count(), 1);
}

// The fraction is cut off towards zero: -7.99 becomes -7, where rounding down would give -8. NaN
// must be caught before the conversion, because casting it to int is undefined in C++; it becomes
// 0.
void tst_ZeltoMobile::promoValueIsWhole_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("value");
    QTest::newRow("-7.5") << -7.5 << -7;
    QTest::newRow("-7.99") << -7.99 << -7;
    QTest::newRow("-10") << -10.0 << -10;
    QTest::newRow("2.9") << 2.9 << 2;
    QTest::newRow("nan") << qQNaN() << 0;
}

void tst_ZeltoMobile::promoValueIsWhole()
{
    QFETCH(double, price);
    QFETCH(int, value);
    ZELTO_Mobile s;
    s.setPromoCodeCheckoutValue(price);
    QCOMPARE(s.promoCodeCheckoutValue, value);
}

// The temporary card fields belong to one customer, told apart by CustCode. They survive a new
// record with the same code and are cleared when the code changes or the user is removed, so that
// one customer's card details never show up for another.
void tst_ZeltoMobile::cardHolderTempsFollowCustomer()
{
    ZELTO_Mobile s;
    const auto fill = [&s] {
        s.CCName_temp = s.CCExpiry_temp = s.CCAddress_temp = s.CCCity_temp = QStringLiteral("x");
        s.CCProv_temp = s.CCPostal_temp = s.CCCountry_temp = QStringLiteral("x");
    };
    const auto allEmpty = [&s] {
        return s.CCName_temp.isEmpty() && s.CCExpiry_temp.isEmpty() && s.CCAddress_temp.isEmpty()
            && s.CCCity_temp.isEmpty() && s.CCProv_temp.isEmpty() && s.CCPostal_temp.isEmpty()
            && s.CCCountry_temp.isEmpty();
    };
    s.setUser(customer(QStringLiteral("A")));
    fill();
    s.setUser(customer(QStringLiteral("A"))); // the same customer signs in again
    QVERIFY(!s.CCName_temp.isEmpty());
    QVERIFY(!s.CCCountry_temp.isEmpty());
    s.setUser(customer(QStringLiteral("B")));
    QVERIFY(allEmpty());
    fill();
    // Signing out clears the fields at once, without waiting for the next customer.
    s.setUser(nullptr);
    QVERIFY(allEmpty());
    s.setUser(customer(QStringLiteral("B")));
    fill();
    // The record stays the same object here, so comparing user pointers would miss the change; the
    // code itself has to be compared with the previous one.
    s.user()->CustCode = QStringLiteral("C"); // changed in place, then announced
    s.notifyUserChanged();
    QVERIFY(allEmpty());
}

void tst_ZeltoMobile::busyOverlay()
{
    ZELTO_Mobile s;
    BusyIndicatorPopup *popup = s.property("busyIndicatorAlert").value<BusyIndicatorPopup *>();
    // The property and the member must give the same popup, otherwise the spy below would watch
    // the wrong object.
    QCOMPARE(popup, s.busyIndicatorAlert);
    QSignalSpy opened(popup, &BusyIndicatorPopup::openedChanged);
    s.openBusy();
    QVERIFY(popup->isOpened());
    QVERIFY(popup->isEnabled());
    QVERIFY(s.busyCloseTimer.isActive());
    s.openBusy(); // a second call changes nothing
    // openedChanged is sent on real changes only: once for the two openBusy calls, and a second
    // time when the overlay closes.
    QCOMPARE(opened.count(), 1);
    s.closeBusy();
    QVERIFY(!popup->isOpened());
    QVERIFY(!popup->isEnabled());
    QVERIFY(!s.busyCloseTimer.isActive());
    QCOMPARE(opened.count(), 2);
}

void tst_ZeltoMobile::busyOverlayClosesByItself()
{
    ZELTO_Mobile s;
    // Works only as long as openBusy starts the timer with the interval already set on it and does
    // not pass its own.
    s.busyCloseTimer.setInterval(20); // the 20 s of the app, shortened
    s.openBusy();
    // The timer can fire only while events are processed. QTRY_VERIFY keeps the event loop running
    // until the condition holds or its own timeout ends.
    QTRY_VERIFY(!s.busyIndicatorAlert->isOpened());
    QVERIFY(!s.busyIndicatorAlert->isEnabled());
    QVERIFY(!s.busyCloseTimer.isActive());
}

// The cart keeps all items in source() and shows those its filter accepts. Size, index access and
// iteration refer to the visible items, while append always adds to the full list.
void tst_ZeltoMobile::filteredList()
{
    ZELTO_Mobile s;
    QSignalSpy spy(&s, &ZELTO_Mobile::shoppingCartChanged);
    const auto a = line(QStringLiteral("A"), QStringLiteral("2026-12-22"), 1, 1);
    const auto b = line(QStringLiteral("B"), QStringLiteral("2026-12-29"), 1, 1);
    const auto c = line(QStringLiteral("C"), QStringLiteral("2026-12-22"), 0, 2);
    s.shoppingCart.append(a);
    s.shoppingCart.append(b);
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == u"2026-12-22"; });
    s.shoppingCart.append(c); // appended to the list, seen because it passes
    QCOMPARE(s.shoppingCart.size(), 2);
    QCOMPARE(s.shoppingCart.toList(), (QList<ProductPtr>{ a, c }));
    // Index 1 is c, although c is third in the full list, because b is filtered out.
    QCOMPARE(s.shoppingCart.at(1), c);
    QList<ProductPtr> seen;
    for (const ProductPtr &p : s.shoppingCart)
        seen << p;
    QCOMPARE(seen, (QList<ProductPtr>{ a, c }));
    QCOMPARE(s.shoppingCart.source().size(), 3);
    s.shoppingCart.clearFilter();
    QCOMPARE(s.shoppingCart.size(), 3);
    s.shoppingCart.setFilter([](const ProductPtr &) { return false; });
    QVERIFY(s.shoppingCart.isEmpty());
    s.shoppingCart.reset(); // a new empty list drops the filter too
    QVERIFY(!s.shoppingCart.hasFilter());
    s.shoppingCart.append(b);
    QCOMPARE(s.shoppingCart.size(), 1);
    // Eight changes so far, each announced once: four appends, two setFilter calls, clearFilter
    // and reset. Changing a filter counts as a change even though the source stays the same.
    QCOMPARE(spy.count(), 8);

    // A copy is a snapshot; assigning a new list replaces content and filter and notifies.
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->Item_Code == u"B"; });
    FilteredList<ProductPtr> copy = s.shoppingCart;
    copy.append(a);
    QCOMPARE(s.shoppingCart.source().size(), 1);
    // The copy took the filter along. It now holds a and b, but a is hidden because only item B
    // passes.
    QCOMPARE(copy.size(), 1);
    const int before = spy.count();
    s.shoppingCart = FilteredList<ProductPtr>();
    QCOMPARE(spy.count(), before + 1);
    QVERIFY(!s.shoppingCart.hasFilter());
    QVERIFY(s.shoppingCart.isEmpty());

    // Appending inside a loop over the list leaves the loop's element intact.
    s.shoppingCart.append(a);
    int seenInLoop = 0;
    for (const ProductPtr &p : s.shoppingCart) {
        // 64 appends are enough to make the underlying storage grow and move, which would leave a
        // reference into the live list dangling.
        for (int i = 0; i < 64; ++i)
            s.shoppingCart.append(b);
        QCOMPARE(p, a);
        ++seenInLoop;
    }
    QCOMPARE(seenInLoop, 1); // the loop runs over the items there were when it began
    // One a and 64 b.
    QCOMPARE(s.shoppingCart.size(), 65);
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->Item_Code == u"A"; });
    seenInLoop = 0;
    for (const ProductPtr &p : s.shoppingCart) {
        QCOMPARE(p, a);
        // The live list changes twice here but is the same length afterwards. An end test against
        // the changing source could go wrong, while a loop over the visible items seen at its
        // start runs once, for a.
        s.shoppingCart.append(b); // rejected by the filter: the loop still ends
        s.shoppingCart.removeOne(b);
        ++seenInLoop;
    }
    QCOMPARE(seenInLoop, 1);
}

void tst_ZeltoMobile::modelFollowsCart()
{
    ZELTO_Mobile s;
    ProductListModel *model = s.shoppingCartModel();
    // Listens to the model and checks its rows, indexes and signals on each change, reporting
    // problems as test failures. It is created before the first append so that all changes below
    // are covered.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->roleNames().value(ProductListModel::ItemCodeRole), QByteArray("Item_Code"));
    // Fixes the number of this role; a role placed ahead of it would shift the value.
    QCOMPARE(int(ProductListModel::ItemCodeRole), Qt::UserRole + 1);

    const auto a = line(QStringLiteral("A"), QStringLiteral("2026-12-22"), 0, 1);
    const auto b = line(QStringLiteral("B"), QStringLiteral("2026-12-22"), 0, 0);
    s.shoppingCart.append(a);
    s.shoppingCart.append(b);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(0), ProductListModel::ItemCodeRole).toString(), QStringLiteral("A"));
    QCOMPARE(model->data(model->index(1), ProductListModel::WebNameRole).toString(), QStringLiteral("Product B"));

    QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
    // Writing to the record sends no signal by itself. notifyProductChanged finds its row, here 0,
    // and makes the model send dataChanged once.
    a->Qty = 4;
    s.notifyProductChanged(a);
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(dataChanged.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(model->data(model->index(0), ProductListModel::QtyRole).toDouble(), 4.0);

    // With a filter on quantities, a changed record moves in or out.
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->Qty > 0; });
    QCOMPARE(model->rowCount(), 1);
    // The filter result for b depends on a value that has just changed, so the notification has to
    // evaluate the filter again and insert a row, not merely refresh one.
    b->Qty = 2;
    s.notifyProductChanged(b);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->product(1), b);
    a->Qty = 0;
    // The form without an argument covers all records: a now has quantity 0 and drops out, and b
    // moves up to row 0.
    s.notifyProductsChanged();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->product(0), b);
    s.shoppingCart.reset();
    QCOMPARE(model->rowCount(), 0);

    ProductListModel own;
    QAbstractItemModelTester ownTester(&own, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // In OwnList mode the model shows the products handed to it and not the cart. The cart is
    // empty at this point and a has quantity 0, yet both rows appear.
    own.setSession(&s, ProductListModel::OwnList);
    own.setProducts({ a, b });
    QCOMPARE(own.rowCount(), 2);
    // The role returns the shared pointer itself, so the caller reaches the same record and not a
    // copy.
    QCOMPARE(own.data(own.index(0), ProductListModel::ProductRole).value<ProductPtr>(), a);
}

QTEST_GUILESS_MAIN(tst_ZeltoMobile)
#include "tst_zeltomobile.moc"
