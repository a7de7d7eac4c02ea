// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/orderdocument.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "testhelpers.h"

#include <QSignalSpy>
#include <QTest>

using namespace TestHelpers;

namespace {
// A Tuesday, the default delivery day of customer(); Other is the Tuesday one week later.
const QString Selected = QStringLiteral("2026-12-22");
const QString Other = QStringLiteral("2026-12-29");
}

// Pins down the money, quantity and order text that a session derives from its shopping cart. Most
// tests give a fresh ZELTO_Mobile a customer and cart lines, then compare calculateSubtotal(),
// calculateNumItems() or assembleOrderXML() with worked results. The totals depend on the selected
// delivery date, while the order document takes its dates from the clock and the customer's
// delivery day, so tests that expect a document pin the clock first. Both read the cart through
// its filter.
class tst_CartArithmetic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and each data row, also after a failed one, so a pinned time
    // cannot leak into the next.
    void cleanup() { Clock::release(); }
    void lineSubtotal_data();
    void lineSubtotal();
    void promotions_data();
    void promotions();
    void subtotalInCents_data();
    void subtotalInCents();
    void numItemsExact();
    void changeInShortestText_data();
    void changeInShortestText();
    void hiddenLinesFilteredOut();
    void numItems();
    void otherDateOnly();
    void orderDocumentBytes();
    void orderDocumentFollowsFilter();
    void noChangeNoDocument();
    void requestedDate_data();
    void requestedDate();
    void variants();
    void rollOverFilters();
};

void tst_CartArithmetic::lineSubtotal_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("regular");
    QTest::addColumn<double>("special");
    QTest::addColumn<double>("discount");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("date");
    QTest::addColumn<double>("subtotal");
    // The lower special price is used and the discount is a percentage: 2 x 4 = 8, less 10% gives
    // 7.2.
    QTest::newRow("special below regular") << 2.0 << 5.0 << 4.0 << 10.0 << 1 << Selected << 7.2;
    // A special price above the regular one is ignored here: 2 x 5 = 10, less 10% gives 9. The
    // order document chooses its price differently, see orderDocumentBytes().
    QTest::newRow("special above regular") << 2.0 << 5.0 << 6.0 << 10.0 << 1 << Selected << 9.0;
    // A special price of 0 means there is none, not that the item is free.
    QTest::newRow("no special") << 2.0 << 5.0 << 0.0 << 0.0 << 1 << Selected << 10.0;
    QTest::newRow("special equal to regular") << 3.0 << 5.0 << 5.0 << 0.0 << 1 << Selected << 15.0;
    // Group 7 lines carry promotions. They add nothing to the subtotal whatever the sign of their
    // price, as this row and the next show.
    QTest::newRow("group 7") << 1.0 << -7.5 << 0.0 << 0.0 << 7 << Selected << 0.0;
    QTest::newRow("group 7 positive") << 1.0 << 10.0 << 0.0 << 0.0 << 7 << Selected << 0.0;
    QTest::newRow("another date") << 2.0 << 5.0 << 0.0 << 0.0 << 1 << Other << 0.0;
}

void tst_CartArithmetic::lineSubtotal()
{
    QFETCH(double, qty);
    QFETCH(double, regular);
    QFETCH(double, special);
    QFETCH(double, discount);
    QFETCH(int, group);
    QFETCH(QString, date);
    QFETCH(double, subtotal);
    ZELTO_Mobile s;
    s.setUser(customer());
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    auto l = line(QStringLiteral("A"), date, 0, qty, regular, special);
    l->OrderDiscount = discount;
    l->Item_SubCatGroupID = group;
    s.shoppingCart.append(l);
    QCOMPARE(s.calculateSubtotal(), subtotal);
}

void tst_CartArithmetic::promotions_data()
{
    QTest::addColumn<double>("lineTotal");
    QTest::addColumn<QString>("gcPromo");
    QTest::addColumn<QString>("checkoutCode");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<double>("subtotal");
    // MinOrderAmount 10, PromoValue -5, promoCodeCheckoutValue -7.
    QTest::newRow("exactly the minimum") << 10.0 << "P" << "" << false << 10.0;
    // The order must exceed the minimum, not just reach it: 10.01 > 10, so 10.01 - 5 = 5.01, while
    // exactly 10 stays 10.
    QTest::newRow("one cent more") << 10.01 << "P" << "" << false << 5.01;
    QTest::newRow("no code, no promotion") << 20.0 << "" << "" << false << 20.0;
    // The checkout promotion is marked as applied, yet an empty cart must give 0 and not -7.
    QTest::newRow("empty cart keeps 0") << 0.0 << "P" << "" << true << 0.0;
    QTest::newRow("checkout promotion") << 20.0 << "" << "X" << true << 13.0;
    // The code alone takes nothing off; appliedPromoAtCheckout has to be set as well.
    QTest::newRow("checkout promotion not applied") << 20.0 << "" << "X" << false << 20.0;
    // The same code at checkout and on the customer counts once: 20 - 5 = 15, not 8.
    QTest::newRow("checkout code is the customer's") << 20.0 << "P" << "P" << true << 15.0;
    // Two different codes add up, 20 - 5 - 7 = 8. The checkout code is empty here, so the applied
    // flag and the difference from the customer's code decide, not whether a code is present.
    QTest::newRow("both") << 20.0 << "P" << "" << true << 8.0;
}

void tst_CartArithmetic::promotions()
{
    QFETCH(double, lineTotal);
    QFETCH(QString, gcPromo);
    QFETCH(QString, checkoutCode);
    QFETCH(bool, applied);
    QFETCH(double, subtotal);
    ZELTO_Mobile s;
    auto c = customer();
    c->GC_PromoCode = gcPromo;
    c->MinOrderAmount = 10;
    c->PromoValue = -5;
    s.setUser(c);
    s.promoCodeCheckout = checkoutCode;
    s.appliedPromoAtCheckout = applied;
    // The half is dropped on the way in: the checkout row expects 20 - 7 = 13, not 12.5.
    s.setPromoCodeCheckoutValue(-7.5);
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    // For a total of 0 no ordinary line is added, which leaves the promotion line alone in the
    // cart.
    if (lineTotal > 0)
        s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 1, lineTotal));
    // The promotion is also present as a group 7 line at -5. Were that line summed, the customer's
    // promotion would be deducted twice.
    auto promo = line(QStringLiteral("P"), Selected, 1, 1, -5);
    promo->Item_SubCatGroupID = 7;
    s.shoppingCart.append(promo);
    QCOMPARE(s.calculateSubtotal(), subtotal);
}

void tst_CartArithmetic::subtotalInCents_data()
{
    QTest::addColumn<QList<double>>("qtys");
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<double>("minOrder");
    QTest::addColumn<double>("subtotal"); // with PromoValue -1 when above the minimum
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3, which would pass the minimum
    // and trigger the promotion. In cents 10 + 20 = 30 is not above 30, so 0.3 remains.
    QTest::newRow("0.1 + 0.2 equals the minimum 0.3") << QList<double>{ 1, 1 } << QList<double>{ 0.1, 0.2 } << 0.3
                                                      << 0.3;
    // 31 cents exceed 30, so the promotion applies: 0.31 - 1 = -0.69. The subtotal is not held at
    // 0 when a promotion is larger than the order.
    QTest::newRow("one cent more") << QList<double>{ 1, 1, 1 } << QList<double>{ 0.1, 0.2, 0.01 } << 0.3 << -0.69;
    QTest::newRow("quantity 0.1 + 0.2 at 10 equals 3") << QList<double>{ 0.1 + 0.2 } << QList<double>{ 10 } << 3.0
                                                       << 3.0;
    // Adding 0.1 ten times as doubles ends just below 1; as cents it is exactly 100, equal to the
    // minimum, so no promotion applies.
    QTest::newRow("ten times 0.1 equals 1") << QList<double>(10, 1.0) << QList<double>(10, 0.1) << 1.0 << 1.0;
    // 100 cents are above 99, so the promotion of -1 brings the subtotal to exactly 0.
    QTest::newRow("ten times 0.1 above 0.99") << QList<double>(10, 1.0) << QList<double>(10, 0.1) << 0.99 << 0.0;
    // Each line rounds once to the cent, half away from zero.
    QTest::newRow("0.2 kg at 12.99") << QList<double>{ 0.2 } << QList<double>{ 12.99 } << 100.0 << 2.6;
    // 0.5 x 0.01 is half a cent and becomes a whole one.
    QTest::newRow("half a cent rounds up") << QList<double>{ 0.5 } << QList<double>{ 0.01 } << 100.0 << 0.01;
    QTest::newRow("0.333 kg at 3.99") << QList<double>{ 0.333 } << QList<double>{ 3.99 } << 100.0 << 1.33;
    // The double nearest to 1.005 lies slightly below it, so simply rounding 100 times the value
    // would give 1.00. The expected 1.01 needs the amount rounded as it reads in decimal.
    QTest::newRow("1.005 at 1") << QList<double>{ 1.005 } << QList<double>{ 1 } << 100.0 << 1.01;
}

void tst_CartArithmetic::subtotalInCents()
{
    QFETCH(QList<double>, qtys);
    QFETCH(QList<double>, prices);
    QFETCH(double, minOrder);
    QFETCH(double, subtotal);
    ZELTO_Mobile s;
    auto c = customer();
    // With a code set, crossing the minimum shifts the result by 1, which makes a wrong comparison
    // visible. Rows with a minimum of 100 keep the promotion out and test rounding alone.
    c->GC_PromoCode = QStringLiteral("P");
    c->MinOrderAmount = minOrder;
    c->PromoValue = -1;
    s.setUser(c);
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    for (int i = 0; i < qtys.size(); ++i)
        s.shoppingCart.append(line(QString::number(i), Selected, 0, qtys.at(i), prices.at(i)));
    const double result = s.calculateSubtotal();
    // QCOMPARE on doubles allows a small relative difference and would let 0.30000000000000004
    // pass for 0.3; comparing the texts does not.
    QCOMPARE(Records::numberText(result), Records::numberText(subtotal)); // exactly, not fuzzily
}

void tst_CartArithmetic::numItemsExact()
{
    ZELTO_Mobile s;
    s.setUser(customer());
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 0.1));
    s.shoppingCart.append(line(QStringLiteral("B"), Selected, 0, 0.2));
    // The plain double sum would print as 0.30000000000000004.
    QCOMPARE(Records::numberText(s.calculateNumItems()), QStringLiteral("0.3"));
    // calculateNumItems() also refreshes the badge, which has to show the same clean text.
    QCOMPARE(s.badgeNumber(), QStringLiteral("0.3"));
}

void tst_CartArithmetic::changeInShortestText_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("orderQty");
    QTest::addColumn<QString>("orderqty"); // "" when no stockline is written
    // Subtracting the doubles gives a value just below 0.2, so the difference has to be cleaned
    // before it is written.
    QTest::newRow("0.3 - 0.1") << 0.3 << 0.1 << "0.2";
    QTest::newRow("0.1 + 0.2 over 0.1") << 0.1 + 0.2 << 0.1 << "0.2";
    // A reduced quantity is sent as a negative change: 0.1 - 0.3 = -0.2.
    QTest::newRow("taken off") << 0.1 << 0.3 << "-0.2";
    // The two quantities differ only in their last binary digits. Treating that as a change would
    // send an order for practically nothing.
    QTest::newRow("binary noise is no change") << 0.1 + 0.2 << 0.3 << "";
    QTest::newRow("whole units") << 1.0 << 3.0 << "-2";
    QTest::newRow("grams") << 1.25 << 0.0 << "1.25";
}

void tst_CartArithmetic::changeInShortestText()
{
    QFETCH(double, qty);
    QFETCH(double, orderQty);
    QFETCH(QString, orderqty);
    // Monday 14:00 is before the cutoff for the customer's Tuesday, so a requested date exists and
    // an empty document can only come from the unchanged line.
    Clock::pin(local(2026, 12, 21, 14, 0));
    ZELTO_Mobile s;
    s.setUser(customer());
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, orderQty, qty, 12.99));
    const QString doc = s.assembleOrderXML();
    if (orderqty.isEmpty()) {
        QVERIFY(doc.isEmpty());
    } else {
        QVERIFY2(doc.contains(QStringLiteral("<orderqty>%1</orderqty><price>12.99</price>").arg(orderqty)),
                 qPrintable(doc));
    }
}

void tst_CartArithmetic::hiddenLinesFilteredOut()
{
    ZELTO_Mobile s;
    s.setUser(customer());
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 1, 5));
    auto hidden = line(QStringLiteral("H"), Selected, 0, 2, 5);
    hidden->Item_HideFromWeb = 1;
    s.shoppingCart.append(hidden);
    // The hide flag by itself has no effect on the totals: 1 x 5 + 2 x 5 = 15.
    QCOMPARE(s.calculateSubtotal(), 15.0);
    QCOMPARE(s.calculateNumItems(), 3.0);
    // Once the filter is set, the totals see only the lines it accepts, which leaves 1 x 5.
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->Item_HideFromWeb == 0; });
    QCOMPARE(s.calculateSubtotal(), 5.0);
    QCOMPARE(s.calculateNumItems(), 1.0);
}

void tst_CartArithmetic::numItems()
{
    ZELTO_Mobile s;
    s.setUser(customer());
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    // The spies are created after the customer and date are set, so signals from that setup are
    // not counted.
    QSignalSpy badge(&s, &ZELTO_Mobile::badgeNumberChanged);
    QSignalSpy items(&s, &ZELTO_Mobile::itemCountChanged);
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 2, 3));
    s.shoppingCart.append(line(QStringLiteral("B"), Selected, 0, 1.5));
    s.shoppingCart.append(line(QStringLiteral("C"), Other, 0, 4));
    auto promo = line(QStringLiteral("P"), Selected, 1, 1, -5);
    promo->Item_SubCatGroupID = 7;
    s.shoppingCart.append(promo);
    // 3 + 1.5 = 4.5: the quantity now in the cart counts, not the change from OrderQty. The line
    // of the other date and the group 7 line are left out.
    QCOMPARE(s.calculateNumItems(), 4.5);
    QCOMPARE(s.itemCount(), 4.5);
    QCOMPARE(s.badgeNumber(), QStringLiteral("4.5"));
    // One signal of each kind for the three kinds of lines and the calculation together; the
    // getters raise none.
    QCOMPARE(badge.count(), 1);
    QCOMPARE(items.count(), 1);
}

void tst_CartArithmetic::otherDateOnly()
{
    ZELTO_Mobile s;
    s.setUser(customer());
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    // Gives the badge a value first, so the last check proves that a count of 0 clears it to an
    // empty text rather than showing "0".
    s.updateBadge(3);
    s.shoppingCart.append(line(QStringLiteral("C"), Other, 1, 4));
    QCOMPARE(s.calculateSubtotal(), 0.0);
    QCOMPARE(s.calculateNumItems(), 0.0);
    QCOMPARE(s.badgeNumber(), QString());
}

void tst_CartArithmetic::orderDocumentBytes()
{
    Clock::pin(local(2026, 12, 21, 14, 0));
    ZELTO_Mobile s;
    // The ampersand in the code checks that header values are escaped.
    auto c = customer(QStringLiteral("C&1"));
    s.setUser(c);
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 3, 1, 5));                 // -2 at 5
    // The document takes a special price whenever it is above 0, even one higher than the regular
    // price: 6 is written here, where the subtotal would use 5. The line is for another date and
    // is included all the same.
    s.shoppingCart.append(line(QStringLiteral("B<1>"), Other, 0, 2, 5, 6));              // special above 0
    s.shoppingCart.append(line(QStringLiteral("U"), Selected, 2, 2, 5));                 // unchanged
    // Unlike in the subtotal and the item count, a group 7 line is written out here, with its
    // negative price.
    auto promo = line(QStringLiteral("PROMO"), Selected, 0, 1, -7.5);
    promo->Item_SubCatGroupID = 7;                                                        // group 7 included
    s.shoppingCart.append(promo);
    auto d = line(QStringLiteral("D"), Selected, 0, 1, 3.99, 3.5);
    s.shoppingCart.append(d);

    // Compared as a whole, so element order, escaping and number format all matter. The unchanged
    // line U must not appear.
    const QString expected = QStringLiteral(
        "<salesorders><orders><orderheader><custcode>C&amp;1</custcode>"
        "<ConfirmationEmail>pat@example.org</ConfirmationEmail><custid>100</custid>"
        "<orderdate>2026-12-21</orderdate><requestedshipdate>2026-12-22</requestedshipdate>"
        "<linediscpercent1>0</linediscpercent1></orderheader><orderdetails>"
        "<stockline><stockcode>A</stockcode><orderqty>-2</orderqty><price>5</price><linediscpercent1>0</linediscpercent1></stockline>"
        "<stockline><stockcode>B&lt;1&gt;</stockcode><orderqty>2</orderqty><price>6</price><linediscpercent1>0</linediscpercent1></stockline>"
        "<stockline><stockcode>PROMO</stockcode><orderqty>1</orderqty><price>-7.5</price><linediscpercent1>0</linediscpercent1></stockline>"
        "<stockline><stockcode>D</stockcode><orderqty>1</orderqty><price>3.5</price><linediscpercent1>0</linediscpercent1></stockline>"
        "</orderdetails></orders></salesorders>");
    QCOMPARE(s.assembleOrderXML(), expected);
    // Building the document also stores the requested delivery date on the customer, visible here
    // through the shared pointer.
    QCOMPARE(c->NextOrderDay.date(), QDate(2026, 12, 22));
}

void tst_CartArithmetic::orderDocumentFollowsFilter()
{
    Clock::pin(local(2026, 12, 21, 14, 0));
    ZELTO_Mobile s;
    s.setUser(customer());
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 1));
    s.shoppingCart.append(line(QStringLiteral("B"), Other, 0, 1));
    // The filter decides which lines are written, even against the customer's next delivery date:
    // line B is kept although the order requests 2026-12-22.
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Other; });
    const QString doc = s.assembleOrderXML();
    QVERIFY(doc.contains(QStringLiteral("<stockcode>B</stockcode>")));
    QVERIFY(!doc.contains(QStringLiteral("<stockcode>A</stockcode>")));
}

void tst_CartArithmetic::noChangeNoDocument()
{
    // Three cases in turn give an empty text: no customer, an empty cart, and a line whose
    // quantity equals what was ordered. The clock is not pinned because no date can matter without
    // a change.
    ZELTO_Mobile s;
    QVERIFY(s.assembleOrderXML().isEmpty()); // no customer
    s.setUser(customer());
    QVERIFY(s.assembleOrderXML().isEmpty());
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 2, 2));
    QVERIFY(s.assembleOrderXML().isEmpty());
}

void tst_CartArithmetic::requestedDate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDate>("requested");
    QTest::newRow("Monday 14:00") << local(2026, 12, 21, 14, 0) << "Tuesday" << QDate(2026, 12, 22);
    // The cutoff is 15:00 on the day before delivery. From that moment the order moves a full
    // week, from the 22nd to the 29th; one second earlier it still makes the 22nd.
    QTest::newRow("Monday 15:00") << local(2026, 12, 21, 15, 0) << "Tuesday" << QDate(2026, 12, 29);
    QTest::newRow("Monday 14:59:59") << local(2026, 12, 21, 14, 59, 59) << "Tuesday" << QDate(2026, 12, 22);
    // Two days ahead the cutoff is not yet in play, so the coming Sunday is used.
    QTest::newRow("Friday for Sunday") << local(2026, 12, 25, 9, 0) << "Sunday" << QDate(2026, 12, 27);
    QTest::newRow("letter case") << local(2026, 12, 21, 14, 0) << "tuesday" << QDate(2026, 12, 22);
    QTest::newRow("spaces around") << local(2026, 12, 21, 14, 0) << " Tuesday " << QDate(2026, 12, 22);
    // A delivery day that names no weekday requests no date: no document is built.
    QTest::newRow("no weekday") << local(2026, 12, 21, 14, 0) << "" << QDate();
    // Abbreviations are not accepted as weekday names.
    QTest::newRow("unknown weekday") << local(2026, 12, 21, 14, 0) << "Tues" << QDate();
    // Spring forward: 24-hour steps from late Saturday would skip Sunday 2027-03-14.
    QTest::newRow("daylight saving") << local(2027, 3, 12, 14, 30) << "Sunday" << QDate(2027, 3, 14);
}

void tst_CartArithmetic::requestedDate()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, day);
    QFETCH(QDate, requested);
    // The static function takes the time as an argument, so it can be checked without the pinned
    // clock that assembleOrderXML() needs below.
    QCOMPARE(ZELTO_Mobile::requestedDeliveryMoment(now, day).date(), requested);
    QCOMPARE(ZELTO_Mobile::requestedDeliveryMoment(now, day).isValid(), requested.isValid());
    Clock::pin(now);
    ZELTO_Mobile s;
    auto c = customer(QStringLiteral("C1"), 1, day);
    s.setUser(c);
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 1));
    const QString doc = s.assembleOrderXML();
    if (!requested.isValid()) {
        QVERIFY(doc.isEmpty());
        // When no date can be worked out, the customer must not be given a next order day either.
        QVERIFY(!c->NextOrderDay.isValid());
        return;
    }
    // The requested date comes from the clock and the delivery day; the cart line's own date,
    // Selected, plays no part, as the rows expecting other dates show.
    QVERIFY(doc.contains(QStringLiteral("<requestedshipdate>%1</requestedshipdate>").arg(requested.toString(Qt::ISODate))));
    QVERIFY(doc.contains(QStringLiteral("<orderdate>%1</orderdate>").arg(now.date().toString(Qt::ISODate))));
    QCOMPARE(c->NextOrderDay.date(), requested);
}

void tst_CartArithmetic::variants()
{
    // The change is 4 - 1 = 3, the quantity that addChangedLine() writes further down.
    Product p;
    p.Item_Code = QStringLiteral("A");
    p.OrderQty = 1;
    p.Qty = 4;
    p.RegularPrice = 2;

    // With no lines added, the details element is still written, as an empty one. AfterOrders puts
    // the promotion code behind the closing orders tag.
    OrderDocument cart;
    cart.setHeader(QStringLiteral("C1"), QStringLiteral("e@x"), QStringLiteral("7"), QStringLiteral("2026-12-21"),
                   QStringLiteral("2026-12-22"));
    cart.setPromoCode(QStringLiteral("SAVE&5"), OrderDocument::PromoPlacement::AfterOrders);
    QVERIFY(cart.toString().endsWith(
        QStringLiteral("<orderdetails/></orders><GC_PromoCode>SAVE&amp;5</GC_PromoCode></salesorders>")));

    OrderDocument card;
    card.setHeader(QStringLiteral("C1"), QStringLiteral("e@x"), QStringLiteral("7"), QStringLiteral("2026-12-21"),
                   QStringLiteral("2026-12-22"));
    card.addChangedLine(p);
    // This placement keeps the code within the orders element, directly after the details.
    card.setPromoCode(QStringLiteral("P"), OrderDocument::PromoPlacement::InsideOrdersAfterDetails);
    QVERIFY(card.toString().endsWith(QStringLiteral(
        "<orderqty>3</orderqty><price>2</price><linediscpercent1>0</linediscpercent1></stockline></orderdetails>"
        "<GC_PromoCode>P</GC_PromoCode></orders></salesorders>")));

    OrderDocument standing;
    // Drops linediscpercent1 from both the header and the stocklines, as the full text below
    // shows.
    standing.setLineDiscount(false);
    standing.setHeader(QStringLiteral("C1"), QStringLiteral("e@x"), QStringLiteral("7"), QStringLiteral("2026-12-21"),
                       QStringLiteral("2026-12-22"));
    // Takes the quantity as given, with no earlier order subtracted: 2 is written as 2.
    standing.addStockline(QStringLiteral("S"), 2, 1.25);
    QCOMPARE(standing.toString(), QStringLiteral(
        "<salesorders><orders><orderheader><custcode>C1</custcode><ConfirmationEmail>e@x</ConfirmationEmail>"
        "<custid>7</custid><orderdate>2026-12-21</orderdate><requestedshipdate>2026-12-22</requestedshipdate>"
        "</orderheader><orderdetails><stockline><stockcode>S</stockcode><orderqty>2</orderqty><price>1.25</price>"
        "</stockline></orderdetails></orders></salesorders>"));
}

void tst_CartArithmetic::rollOverFilters()
{
    // No customer is set: both filters work from the line, and filterOrderWeekCat7() also from the
    // selected date.
    ZELTO_Mobile s;
    s.setSelectedDeliveryDate(local(2026, 12, 22));
    auto normal = line(QStringLiteral("A"), Selected, 0, 1);
    auto promo = line(QStringLiteral("P"), Selected, 0, 1);
    promo->Item_SubCatGroupID = 7;
    auto zero = line(QStringLiteral("Z"), Selected, 0, 0);
    // Ordered before and now set to 0, in contrast to the zero line, which was never ordered.
    auto removed = line(QStringLiteral("R"), Selected, 2, 0);
    auto other = line(QStringLiteral("O"), Other, 1, 1);
    QVERIFY(ZELTO_Mobile::filterCat7(normal));
    QVERIFY(!ZELTO_Mobile::filterCat7(promo));
    // filterCat7() looks at the group and not at the date, so a line of another week passes.
    QVERIFY(ZELTO_Mobile::filterCat7(other));
    QVERIFY(s.filterOrderWeekCat7(normal));
    QVERIFY(!s.filterOrderWeekCat7(promo));
    QVERIFY(!s.filterOrderWeekCat7(zero));
    // A removed line has to stay in, since its change of 0 - 2 = -2 is still pending; a line with
    // both quantities at 0 has nothing to report and is dropped.
    QVERIFY(s.filterOrderWeekCat7(removed));
    QVERIFY(!s.filterOrderWeekCat7(other));
}

QTEST_GUILESS_MAIN(tst_CartArithmetic)
#include "tst_cartarithmetic.moc"
