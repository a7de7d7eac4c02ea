// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The check-out and delivery screens' own rules: the customer document, the card checks
// and their messages, the card document, the deliveries comparison and the read-only
// order's lines.
#include "../core/testhelpers.h"
#include "views/cart/creditcardview.h"
#include "views/cart/currentweekorderviewreadonly.h"
#include "views/cart/deliveryview.h"
#include "views/cart/deliverydetailview.h"

#include <QTest>

using namespace TestHelpers;

// Drives the views without showing them: a test fills a view's input fields or calls one of its
// static functions, then compares the returned text, list or count. Qt Test runs each private slot
// as a test, and where a slot has a partner ending in _data, that one runs first and supplies the
// rows. QFETCH finds a column by its name, so names and types must agree between the two. The
// class has no data members; each test builds its own app, view and product lines, so the tests
// can run singly or in another order.
class TestCheckOutScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void province_data()
    {
        // The type given here must match the one in QFETCH, since Qt Test stops on a mismatch
        // instead of converting.
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("code");
        QTest::newRow("1") << 1 << "BC";
        QTest::newRow("2") << 2 << "BC";
        QTest::newRow("3") << 3 << "WA";
        // Several locations share one code: 4 and 8 both give AB, as 1 and 2 both give BC.
        QTest::newRow("4") << 4 << "AB";
        QTest::newRow("8") << 8 << "AB";
        QTest::newRow("5") << 5 << "CA";
        QTest::newRow("7") << 7 << "CA";
    }
    void province()
    {
        QFETCH(int, location);
        QFETCH(QString, code);
        QCOMPARE(DeliveryDetailView::provinceFor(location), code);
    }

    // Existing children get the new text in place, missing ones are added at the end,
    // and the same phone goes into both phone elements.
    void customerDocument()
    {
        // The view is handed the app's bare address, so the app is declared first; locals are
        // destroyed in reverse order and it outlives the view.
        ZELTO_Mobile app;
        app.setUser(customer());
        DeliveryDetailView view;
        view.setApp(&app);
        // The ampersand and angle brackets would break the XML if they were copied in unescaped.
        view.addressInput = QStringLiteral("12 Main & Co <St>");
        view.phoneInput = QString();
        view.aptInput = QStringLiteral("4");
        const QString doc = view.assembleOrderXML();
        QVERIFY(doc.contains(QLatin1String("<HomeAddress>12 Main &amp; Co &lt;St&gt;</HomeAddress>")));
        // An empty element may be written in either form; both mean that the phone was cleared.
        QVERIFY(doc.contains(QLatin1String("<PhoneEve></PhoneEve>")) || doc.contains(QLatin1String("<PhoneEve/>")));
        // A single occurrence shows that the old address was replaced and not followed by a second
        // one.
        QCOMPARE(doc.count(QLatin1String("<HomeAddress>")), 1);
        // A missing HomeUnit fails here too: indexOf would give -1, and no position is below that.
        QVERIFY(doc.indexOf(QLatin1String("<custcode>")) < doc.indexOf(QLatin1String("<HomeUnit>4</HomeUnit>")));
        // The pairs come in the order b, a, yet the result is a, b: a keeps its place and only its
        // text changes from 1 to 3, while b has no element yet and goes after it.
        const QString added = DeliveryDetailView::setChildren(QStringLiteral("<Customer><a>1</a></Customer>"),
                                                              {{QStringLiteral("b"), QStringLiteral("2")},
                                                               {QStringLiteral("a"), QStringLiteral("3")}});
        QCOMPARE(added, QStringLiteral("<Customer><a>3</a><b>2</b></Customer>"));
    }

    void cardChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("type");
        const QString visa = QStringLiteral("4111 1111 1111 1111");
        // The list comparison is order-sensitive, so the messages must come as number, name,
        // expiry.
        QTest::newRow("all empty") << QString() << QString() << QString()
                                   << QStringList {CreditCardView::NumberRequired, CreditCardView::NameRequired,
                                                   CreditCardView::ExpiryRequired}
                                   << -1;
        // The number is a valid Visa, yet the type stays -1: a failed entry check leaves the card
        // type unset.
        QTest::newRow("name starts with a digit") << visa << "9 Lives" << "7/2030"
                                                  << QStringList {CreditCardView::NameRequired} << -1;
        QTest::newRow("number is text") << "card" << "Pat Lee" << "7/2030"
                                        << QStringList {CreditCardView::NumberRequired} << -1;
        QTest::newRow("visa with blanks") << visa << "Pat Lee" << "7/2030" << QStringList {} << 3;
        // By the Luhn rule the Visa number above sums to 30, a multiple of 10; a last digit of 2
        // makes it 31. The type is still reported as 3, so a type alone does not mean that the
        // card was accepted.
        QTest::newRow("checksum fails") << "4111 1111 1111 1112" << "Pat Lee" << "7/2030"
                                        << QStringList {CreditCardView::CardNotAccepted} << 3;
        // This number passes the Luhn sum (30), so it is the card type that gets it refused.
        QTest::newRow("other type") << "6011 1111 1111 1117" << "Pat Lee" << "7/2030"
                                    << QStringList {CreditCardView::CardNotAccepted} << -1;
        // A two-digit year is accepted as well as a four-digit one.
        QTest::newRow("mastercard") << "5555 5555 5555 4444" << "Pat Lee" << "12/16" << QStringList {} << 1;
        QTest::newRow("amex") << "3782 822463 10005" << "Pat Lee" << "12/16" << QStringList {} << 9;
    }
    void cardChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, expiry);
        QFETCH(QStringList, messages);
        QFETCH(int, type);
        // Starting at -1 lets the rows that expect -1 hold whether check writes that value or
        // leaves the variable alone.
        qint32 t = -1;
        QCOMPARE(CreditCardView::check(number, name, expiry, &t), messages);
        QCOMPARE(t, type);
    }

    void parts()
    {
        // A one-digit month is padded to two, while the year is passed on as typed, with two
        // digits or four.
        QCOMPARE(CreditCardView::expiryParts(QStringLiteral("7/2016")), qMakePair(QStringLiteral("07"), QStringLiteral("2016")));
        QCOMPARE(CreditCardView::expiryParts(QStringLiteral("12/16")), qMakePair(QStringLiteral("12"), QStringLiteral("16")));
        // Without a slash nothing is taken as the month, and the whole text lands in the second
        // part.
        QCOMPARE(CreditCardView::expiryParts(QStringLiteral("1216")), qMakePair(QString(), QStringLiteral("1216")));
        // The split is at the first blank, so "Lee Jr" stays together; a single word counts as the
        // last part and leaves the first empty.
        QCOMPARE(CreditCardView::nameParts(QStringLiteral("Pat Lee Jr")), qMakePair(QStringLiteral("Pat"), QStringLiteral("Lee Jr")));
        QCOMPARE(CreditCardView::nameParts(QStringLiteral("Cher")), qMakePair(QString(), QStringLiteral("Cher")));
        // The trailing blank must not count, or the result would be "234 " with one digit lost.
        QCOMPARE(CreditCardView::lastFour(QStringLiteral("4111 1111 1111 1234 ")), QStringLiteral("1234"));
        QCOMPARE(CreditCardView::lastFour(QStringLiteral("3782 822463 1 0005")), QStringLiteral("0005"));
    }

    void cardDocument_data()
    {
        QTest::addColumn<bool>("no");
        QTest::addColumn<QString>("billing");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("address");
        // The text before the hyphen becomes the unit: "12-345 Main Street" gives 12 and 345 Main
        // Street.
        QTest::newRow("billing with a unit") << true << "12-345 Main Street" << "12" << "345 Main Street";
        QTest::newRow("billing without a unit") << true << "345 Main Street" << "" << "345 Main Street";
        // With noSelected false the typed billing text is ignored, and the unit and address come
        // from the signed-in customer.
        QTest::newRow("delivery address") << false << "12-345 Main Street" << "3" << "1 Home Road";
    }
    void cardDocument()
    {
        QFETCH(bool, no);
        QFETCH(QString, billing);
        QFETCH(QString, unit);
        QFETCH(QString, address);
        ZELTO_Mobile app;
        auto c = customer();
        c->Unit_ = QStringLiteral("3");
        c->Address = QStringLiteral("1 Home Road");
        app.setUser(c);
        CreditCardView view;
        view.setApp(&app);
        view.noSelected = no;
        view.billingAddressInput = billing;
        view.nameInput = QStringLiteral("Pat Lee");
        view.expiryInput = QStringLiteral("7/2030");
        view.creditCardType = 3;
        const QString doc = view.assembleOrderXML(QStringLiteral("4111 1111 1111 1111"));
        // Matching the start as one string fixes the order of these elements and lets nothing come
        // between them. The card number keeps the blanks it was passed with.
        QVERIFY(doc.startsWith(QLatin1String("<Customer><custcode>C100</custcode><custid>100</custid>"
                                             "<CC_Holder>Pat Lee</CC_Holder><CC_Number>4111 1111 1111 1111</CC_Number>"
                                             "<CC_Month>07</CC_Month><CC_Year>2030</CC_Year>")));
        QVERIFY(doc.contains(QStringLiteral("<BAddress>%1</BAddress>").arg(address)));
        QVERIFY(doc.contains(QStringLiteral("<BUnit_>%1</BUnit_>").arg(unit)) || (unit.isEmpty() && doc.contains(QLatin1String("<BUnit_/>"))));
        // PreferredPayment carries the creditCardType set above.
        QVERIFY(doc.endsWith(QLatin1String("<PreferredPayment>3</PreferredPayment><EFTAgreed>1</EFTAgreed></Customer>")));
        QVERIFY(!doc.contains(QLatin1String("Country")));
    }

    void deliveriesComparison_data()
    {
        QTest::addColumn<double>("cartQty");
        QTest::addColumn<bool>("duplicateOrderLine");
        QTest::addColumn<bool>("emptyLine"); // a line added and removed again (0/0)
        QTest::addColumn<int>("agreeing");
        QTest::addColumn<int>("shown");
        QTest::newRow("complete") << 2.0 << false << false << 2 << 2;
        // A is 2/3 in the cart but 2/2 in the order, so only B agrees: 1 of 2.
        QTest::newRow("a change not sent") << 3.0 << false << false << 1 << 2;
        // Counting matches from the order's side would give 3 here, more than the two lines shown.
        QTest::newRow("order line twice: the cart line counts once") << 2.0 << true << false << 2 << 2;
        // The line still adds to the number shown, which gives 2 of 3.
        QTest::newRow("a 0/0 line matches nothing") << 2.0 << false << true << 2 << 3;
    }
    void deliveriesComparison()
    {
        QFETCH(double, cartQty);
        QFETCH(bool, duplicateOrderLine);
        QFETCH(bool, emptyLine);
        QFETCH(int, agreeing);
        QFETCH(int, shown);
        const QString d = QStringLiteral("2026-03-10");
        // C belongs to another date and must enter neither count.
        QList<ProductPtr> cart {line(QStringLiteral("A"), d, 2, cartQty), line(QStringLiteral("B"), d, 1, 1),
                                line(QStringLiteral("C"), QStringLiteral("2026-03-17"), 5, 5)};
        if (emptyLine)
            cart.append(line(QStringLiteral("E"), d, 0, 0));
        QList<ProductPtr> orders {line(QStringLiteral("A"), d, 2, 2), line(QStringLiteral("B"), d, 1, 1)};
        if (duplicateOrderLine)
            orders.append(line(QStringLiteral("A"), d, 2, 2));
        qint32 n = 0;
        QCOMPARE(DeliveryView::countAgreeing(cart, orders, d, &n), agreeing);
        QCOMPARE(n, shown);
    }

    void readOnlyWeekLines()
    {
        auto apples = line(QStringLiteral("A"), QStringLiteral("2026-03-10"), 1, 1);
        apples->WebName = QStringLiteral("Apples");
        apples->OrderWeekID = 1363;
        auto bread = line(QStringLiteral("B"), QStringLiteral("2026-03-11"), 1, 1);
        bread->WebName = QStringLiteral("Bread");
        bread->OrderWeekID = 1363;
        // Its name would sort first and its date ties with the earliest, so its last place in the
        // result shows that a promotion line goes after the products.
        auto promo = line(QStringLiteral("SAVE7"), QStringLiteral("2026-03-10"), 1, 1, -7.5);
        promo->WebName = QStringLiteral("Aaa");
        promo->Item_SubCatGroupID = 7;
        promo->OrderWeekID = 1363;
        auto next = line(QStringLiteral("N"), QStringLiteral("2026-03-17"), 1, 1);
        next->OrderWeekID = 1364;
        // The input is deliberately out of order, and the line of week 1364 has to drop out.
        QCOMPARE(CurrentWeekOrderViewReadOnly::weekLines({promo, next, bread, apples}, 1363),
                 (QList<ProductPtr> {apples, bread, promo}));
        // A second price of zero means no saving, and neither does an equal one; only the lower
        // 3.49 earns the label.
        QVERIFY(!CurrentWeekOrderViewReadOnly::checkSaveLabel(3.99, 0));
        QVERIFY(!CurrentWeekOrderViewReadOnly::checkSaveLabel(3.99, 3.99));
        QVERIFY(CurrentWeekOrderViewReadOnly::checkSaveLabel(3.99, 3.49));
    }

    // Another screen's filter does not hide the week's lines, and the cart is left
    // without a filter.
    void readOnlyStartsFromTheWholeCart()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.weekId = 1363;
        auto thisWeek = line(QStringLiteral("A"), QStringLiteral("2026-03-10"), 1, 1);
        thisWeek->OrderWeekID = 1363;
        app.shoppingCart.append(thisWeek);
        // This filter accepts only the 17th and so hides the one line, dated the 10th, before the
        // view starts.
        app.shoppingCart.setFilter([](const ProductPtr &l) { return l->DeliveryDate == QLatin1String("2026-03-17"); });
        CurrentWeekOrderViewReadOnly view;
        view.setApp(&app);
        view.OrdersView_creationCompleteHandler();
        QCOMPARE(view.productArray()->count(), 1);
        QVERIFY(!app.shoppingCart.hasFilter());
    }

    void cardScreenKeepsTheWindowSecure()
    {
        // The count is compared with its value beforehand, so the test does not depend on it
        // starting at zero.
        const int before = SecureWindow::holders();
        {
            // The inner braces end the view's life before the last comparison, so its destructor
            // must have given up the hold.
            CreditCardView view;
            QCOMPARE(SecureWindow::holders(), before + 1);
        }
        QCOMPARE(SecureWindow::holders(), before);
    }
};

// Starts a QCoreApplication rather than a GUI one, so no display is needed. The moc include after
// it is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCheckOutScreens)
#include "tst_checkoutscreens.moc"
