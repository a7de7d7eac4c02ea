// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The cart screen's own rules: typed quantities, the list's order and filter, and the
// line a typed quantity lands on.
#include "../core/testhelpers.h"
#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/cartintent.h"
#include "app/ordersubmission.h"
#include "services/soap.h"
#include "views/cart/shoppingcartview.h"

#include <QTest>
#include <limits>

using namespace TestHelpers;

namespace {
const QString D = QStringLiteral("2026-03-10");
const QString Other = QStringLiteral("2026-03-17");
} // namespace

class TestShoppingCartView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typedQuantity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limitedQty");
        QTest::addColumn<int>("limitPerOrder");
        QTest::addColumn<int>("qty");
        QTest::newRow("within the limits") << "4" << 10 << 6 << 4;
        QTest::newRow("over both limits") << "50" << 10 << 6 << 6;
        QTest::newRow("over the stock") << "12" << 10 << 20 << 10;
        QTest::newRow("trailing text ignored") << "3 kg" << 10 << 6 << 3;
        QTest::newRow("no number") << "abc" << 10 << 6 << 0;
        QTest::newRow("empty") << "" << 10 << 6 << 0;
        QTest::newRow("negative") << "-5" << 10 << 6 << 0;
        QTest::newRow("huge") << "99999999999999999999999" << 99 << 99 << 99;
        QTest::newRow("huge, limits at the maximum") << "99999999999999999999999" << std::numeric_limits<int>::max()
                                                    << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
        QTest::newRow("negative limit") << "3" << -1 << 6 << 0;
    }
    void typedQuantity()
    {
        QFETCH(QString, text);
        QFETCH(int, limitedQty);
        QFETCH(int, limitPerOrder);
        QFETCH(int, qty);
        QCOMPARE(ShoppingCartView::typedQuantity(text, limitedQty, limitPerOrder), qty);
    }

    // Ordinary lines by name, then promotion lines by name; equal names keep the cart's
    // order (a strict ordering, so the sort is well defined).
    void listOrderAndFilter()
    {
        auto bread = line(QStringLiteral("B"), D, 1, 1);
        bread->WebName = QStringLiteral("Bread");
        auto apples = line(QStringLiteral("A"), D, 1, 2);
        apples->WebName = QStringLiteral("Apples");
        auto promo = line(QStringLiteral("SAVE7"), D, 1, 1, -7.5);
        promo->WebName = QStringLiteral("Aaa");
        promo->Item_SubCatGroupID = 7;
        auto apples2 = line(QStringLiteral("A2"), D, 0, 1);
        apples2->WebName = QStringLiteral("Apples");
        auto gone = line(QStringLiteral("G"), D, 0, 0);
        auto other = line(QStringLiteral("O"), Other, 1, 1);
        const QList<ProductPtr> shown =
            ShoppingCartView::listLines({promo, bread, apples, gone, other, apples2}, D);
        QCOMPARE(shown, (QList<ProductPtr> {apples, apples2, bread, promo}));
        QCOMPARE(ShoppingCartView::regular_cat7_sort(promo, bread), 1);
        QCOMPARE(ShoppingCartView::regular_cat7_sort(bread, promo), -1);
        QCOMPARE(ShoppingCartView::regular_cat7_sort(apples, apples2), -1);
        QVERIFY(!ShoppingCartView::lineBefore(apples, apples2));
        QVERIFY(!ShoppingCartView::lineBefore(apples2, apples));
    }

    // A row whose line belongs to another date (the date moved on while the screen was
    // open) gets a new line of the selected date with the typed number; the row's own
    // record is never appended a second time.
    void typedQuantityOnAMovedDate()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        const ProductPtr first = line(QStringLiteral("A"), D, 1, 1);
        first->Item_LimitedQty = 20;
        first->Item_LimitPerOrder = 10;
        app.shoppingCart.append(first);
        ShoppingCartView view;
        view.setApp(&app);
        view.ShoppingCartView_creationCompleteHandler();
        QVERIFY(view.showCart());
        QCOMPARE(view.productArray()->count(), 1);

        QCOMPARE(view.updateQuantity(0, QStringLiteral("4")), QStringLiteral("4"));
        QCOMPARE(first->Qty, 4.0);
        QCOMPARE(app.shoppingCart.source().size(), 1);
        QCOMPARE(view.itemCount(), 4.0);

        app.setSelectedDeliveryDate(local(2026, 3, 17));
        QCOMPARE(view.updateQuantity(0, QStringLiteral("50")), QStringLiteral("10"));
        const QList<ProductPtr> &all = app.shoppingCart.source();
        QCOMPARE(all.size(), 2);
        QCOMPARE(first->Qty, 4.0); // the other date's line keeps its quantity
        QVERIFY(all[1] != first);
        QCOMPARE(all[1]->DeliveryDate, Other);
        QCOMPARE(all[1]->Qty, 10.0);
    }

    void checkOutWaitsForTheOrders()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        app.shoppingCart.append(line(QStringLiteral("A"), D, 1, 3));
        ShoppingCartView view;
        view.setApp(&app);
        view.ShoppingCartView_creationCompleteHandler();
        view.btnCheckOut_clickHandler();
        QCOMPARE(view.orderMessage(), ShoppingCartView::OrdersNotLoadedText);
        QVERIFY(!view.orderUnderWay());
    }

    void offlineCheckOutSendsNothing()
    {
        ZELTO_Mobile app;
        auto who = customer();
        who->Address = QStringLiteral("12 Main St");
        app.setUser(who);
        app.setOrdersLoaded(true);
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        app.shoppingCart.append(line(QStringLiteral("A"), D, 1, 3));
        SoapSession session; // nothing is reached: the address table is empty
        ShoppingCartView view;
        view.setApp(&app);
        view.setSession(&session);
        view.ShoppingCartView_creationCompleteHandler();
        app.setOffline(true);
        view.btnCheckOut_clickHandler();
        QVERIFY(!view.orderUnderWay());
        QVERIFY(!OrderSubmission::running(&app));
        QCOMPARE(session.findChildren<SoapCall *>().size(), 0);
        // Back online, the customer's own tap sends it.
        app.setOffline(false);
        view.btnCheckOut_clickHandler();
        QVERIFY(view.orderUnderWay());
    }

    // A quantity typed while an order is under way (after the busy overlay gave up, or on
    // the cart made again after a tab change) is refused and shows the quantity that went:
    // the reload that ends the order rebuilds the list. Once the order has ended, typing
    // works again.
    void typedQuantityWaitsForTheOrder()
    {
        ZELTO_Mobile app;
        auto who = customer();
        who->Address = QStringLiteral("12 Main St");
        app.setUser(who);
        app.setOrdersLoaded(true);
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        auto apples = line(QStringLiteral("A"), D, 1, 3);
        apples->Item_LimitedQty = 10;
        apples->Item_LimitPerOrder = 10;
        app.shoppingCart.append(apples);
        SoapSession session; // the address table is empty: every send fails
        ShoppingCartView view;
        view.setApp(&app);
        view.setSession(&session);
        view.ShoppingCartView_creationCompleteHandler();
        view.btnCheckOut_clickHandler();
        QVERIFY(view.orderUnderWay());
        const ProductPtr a = view.productArray()->product(0);
        QVERIFY(a);
        QCOMPARE(view.updateQuantity(0, QStringLiteral("7")), QStringLiteral("3"));
        QCOMPARE(app.cartIntent()->wanted(a), 3.0);
        ShoppingCartView again; // the cart page made again while the order runs
        again.setApp(&app);
        again.setSession(&session);
        again.ShoppingCartView_creationCompleteHandler();
        QVERIFY(again.orderUnderWay());
        QCOMPARE(again.updateQuantity(0, QStringLiteral("7")), QStringLiteral("3"));
        QCOMPARE(app.cartIntent()->wanted(a), 3.0);

        QTRY_VERIFY(view.alertUpdateOrderFailedOpen());
        view.closeAlertUpdateOrderFailed();
        QVERIFY(!view.orderUnderWay());
        QVERIFY(!OrderSubmission::running(&app));
        QCOMPARE(view.updateQuantity(0, QStringLiteral("7")), QStringLiteral("7"));
        QCOMPARE(app.cartIntent()->wanted(a), 7.0);
    }

    // Check-out with nothing to send sends nothing and confirms nothing: the customer
    // stays on the cart and is told.
    void checkOutWithNothingToSend_data()
    {
        QTest::addColumn<bool>("anyLine");
        QTest::newRow("unchanged cart") << true;
        QTest::newRow("empty cart") << false;
    }
    void checkOutWithNothingToSend()
    {
        QFETCH(bool, anyLine);
        ZELTO_Mobile app;
        auto who = customer();
        who->Address = QStringLiteral("12 Main St");
        app.setUser(who);
        app.setOrdersLoaded(true);
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        if (anyLine)
            app.shoppingCart.append(line(QStringLiteral("A"), D, 2, 2));
        SoapSession session;
        TabFrame frame(&app);
        frame.createFirstScreens();
        Navigator *cart = frame.carttab();
        const int depth = cart->depth();
        ShoppingCartView view;
        view.setApp(&app);
        view.setSession(&session);
        view.setFrame(&frame);
        view.setNavigator(cart);
        view.ShoppingCartView_creationCompleteHandler();
        view.btnCheckOut_clickHandler();
        QCOMPARE(cart->depth(), depth);
        QVERIFY(cart->topType() != QLatin1String("OrderSuccessView"));
        QCOMPARE(view.orderMessage(), ShoppingCartView::NothingToSendText);
        QVERIFY(!view.orderUnderWay());
        QCOMPARE(session.findChildren<SoapCall *>().size(), 0);
    }

    void signedOutShowsThePrompt()
    {
        ZELTO_Mobile app;
        ShoppingCartView view;
        view.setApp(&app);
        view.ShoppingCartView_creationCompleteHandler();
        QVERIFY(!view.showCart());
        view.btnCheckOut_clickHandler(); // inert
        QVERIFY(!view.orderUnderWay());
    }
};

QTEST_GUILESS_MAIN(TestShoppingCartView)
#include "tst_shoppingcartview.moc"
