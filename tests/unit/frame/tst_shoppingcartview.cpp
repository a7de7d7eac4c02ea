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
#include "views/cart/ordersuccessview.h"
#include "views/cart/shoppingcartview.h"
#include "views/home/welcomeview.h"
#include "app/cartintent.h"

#include <QTest>
#include <limits>

using namespace TestHelpers;

namespace {
// D is the date the tests select with local(2026, 3, 10); Other lies one week later. Lines compare
// their DeliveryDate as text, so both constants must stay in the year-month-day form that the app
// gives the selected date.
const QString D = QStringLiteral("2026-03-10");
const QString Other = QStringLiteral("2026-03-17");
} // namespace

// Checks the cart screen at two levels. The rules exposed as static functions are called straight
// with values; the rest runs a real view on an app built inside the test, so no state passes from
// one test to the next. A view gets its app first (and session, frame or navigator where needed),
// then the creation handler fills its rows, and only then is it driven by row index. The app is
// declared before the view because the view keeps a pointer to it and must be destroyed first.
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
        // The smaller limit wins: 50 is cut to min(10, 6) = 6. The next row swaps which limit is
        // the smaller, 10 against 20.
        QTest::newRow("over both limits") << "50" << 10 << 6 << 6;
        QTest::newRow("over the stock") << "12" << 10 << 20 << 10;
        QTest::newRow("trailing text ignored") << "3 kg" << 10 << 6 << 3;
        QTest::newRow("no number") << "abc" << 10 << 6 << 0;
        QTest::newRow("empty") << "" << 10 << 6 << 0;
        // A minus sign must give neither -5 nor 5; the result never falls below 0.
        QTest::newRow("negative") << "-5" << 10 << 6 << 0;
        // The number does not fit an int. A plain QString::toInt would fail and return 0, so this
        // row demands the limit, 99, in place of a lost quantity.
        QTest::newRow("huge") << "99999999999999999999999" << 99 << 99 << 99;
        // With both limits at the largest int there is no headroom: adding to a limit or gathering
        // digits in an int would overflow before the cap is applied.
        QTest::newRow("huge, limits at the maximum") << "99999999999999999999999" << std::numeric_limits<int>::max()
                                                    << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
        // A negative limit counts as nothing allowed: min(3, -1, 6) is -1, and the result is still
        // 0.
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
        // The name "Aaa" would sort first of all, so finding this line last proves that group 7
        // outranks the name.
        auto promo = line(QStringLiteral("SAVE7"), D, 1, 1, -7.5);
        promo->WebName = QStringLiteral("Aaa");
        promo->Item_SubCatGroupID = 7;
        // Same name as the other apples but later in the cart, and with nothing ordered yet. It
        // must follow them and must not be filtered out, because one is wanted.
        auto apples2 = line(QStringLiteral("A2"), D, 0, 1);
        apples2->WebName = QStringLiteral("Apples");
        // Nothing ordered and nothing wanted, so the filter drops it. A line with either number
        // above 0 stays.
        auto gone = line(QStringLiteral("G"), D, 0, 0);
        auto other = line(QStringLiteral("O"), Other, 1, 1);
        const QList<ProductPtr> shown =
            ShoppingCartView::listLines({promo, bread, apples, gone, other, apples2}, D);
        QCOMPARE(shown, (QList<ProductPtr> {apples, apples2, bread, promo}));
        QCOMPARE(ShoppingCartView::regular_cat7_sort(promo, bread), 1);
        QCOMPARE(ShoppingCartView::regular_cat7_sort(bread, promo), -1);
        // The comparison answers -1 even for equal names, so it cannot serve as a strict "less
        // than". lineBefore has to say false both ways for such a pair, which is what the standard
        // sort algorithms require of a predicate.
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
        // The row can take up to min(20, 10) = 10, so the 4 typed below passes unchanged and the
        // 50 is cut.
        const ProductPtr first = line(QStringLiteral("A"), D, 1, 1);
        first->Item_LimitedQty = 20;
        first->Item_LimitPerOrder = 10;
        app.shoppingCart.append(first);
        ShoppingCartView view;
        view.setApp(&app);
        view.ShoppingCartView_creationCompleteHandler();
        QVERIFY(view.showCart());
        QCOMPARE(view.productArray()->count(), 1);

        // The return value is the text the field has to show afterwards. On the selected date the
        // existing record is changed in place and the cart does not grow.
        QCOMPARE(view.updateQuantity(0, QStringLiteral("4")), QStringLiteral("4"));
        QCOMPARE(first->Qty, 4.0);
        QCOMPARE(app.shoppingCart.source().size(), 1);
        QCOMPARE(view.itemCount(), 4.0);

        // Only the app's date moves; the view is not rebuilt, so row 0 still points to the record
        // of the first date when the next number is typed.
        app.setSelectedDeliveryDate(local(2026, 3, 17));
        QCOMPARE(view.updateQuantity(0, QStringLiteral("50")), QStringLiteral("10"));
        const QList<ProductPtr> &all = app.shoppingCart.source();
        QCOMPARE(all.size(), 2);
        QCOMPARE(first->Qty, 4.0); // the other date's line keeps its quantity
        // The cart holds shared pointers. If the same record stood in it twice, a change for one
        // date would change the other as well.
        QVERIFY(all[1] != first);
        QCOMPARE(all[1]->DeliveryDate, Other);
        QCOMPARE(all[1]->Qty, 10.0);
    }

    // Minus, plus and remove change the line through the typed path: the same limits,
    // nothing more of a product out of stock, never below 0, and a promotion line not at all.
    void steps_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("outOfStock");
        QTest::addColumn<bool>("promotion");
        QTest::addColumn<double>("qty");
        QTest::newRow("plus") << "plus" << 2.0 << 10 << false << false << 3.0;
        QTest::newRow("plus at the limit") << "plus" << 6.0 << 6 << false << false << 6.0;
        // Sending 8 + 1 through the typed path alone would cut the line to 6, so pressing plus
        // would take goods away. A line already above its limit must stay at 8.
        QTest::newRow("plus above the limit keeps the line") << "plus" << 8.0 << 6 << false << false << 8.0;
        // The limits (20 and 10) leave room for a third one, so only the stock flag can stop this
        // step. Minus is still allowed in the same state, as a later row shows.
        QTest::newRow("plus out of stock") << "plus" << 2.0 << 10 << true << false << 2.0;
        QTest::newRow("minus") << "minus" << 2.0 << 10 << false << false << 1.0;
        QTest::newRow("minus out of stock") << "minus" << 2.0 << 10 << true << false << 1.0;
        QTest::newRow("minus at 0") << "minus" << 0.0 << 10 << false << false << 0.0;
        QTest::newRow("remove") << "remove" << 5.0 << 10 << false << false << 0.0;
        QTest::newRow("plus on a promotion") << "plus" << 1.0 << 10 << false << true << 1.0;
        // Even remove leaves a promotion line alone: it starts at 1 and ends at 1.
        QTest::newRow("remove a promotion") << "remove" << 1.0 << 10 << false << true << 1.0;
    }
    void steps()
    {
        QFETCH(QString, action);
        QFETCH(double, start);
        QFETCH(int, limit);
        QFETCH(bool, outOfStock);
        QFETCH(bool, promotion);
        QFETCH(double, qty);
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        // The ordered quantity is 1 in every row, so a line that starts at 0 is still listed; with
        // both numbers at 0 it would be filtered out and row 0 would not exist.
        const ProductPtr first = line(QStringLiteral("A"), D, 1, start);
        // The stock of 20 is above every limit in the table, which leaves the limit per order as
        // the only one that can bite.
        first->Item_LimitedQty = 20;
        first->Item_LimitPerOrder = limit;
        first->Item_InStock = outOfStock ? QStringLiteral("0") : QStringLiteral("1");
        if (promotion)
            first->Item_SubCatGroupID = 7;
        app.shoppingCart.append(first);
        ShoppingCartView view;
        view.setApp(&app);
        view.ShoppingCartView_creationCompleteHandler();
        QCOMPARE(view.productArray()->count(), 1);
        if (action == u"plus")
            view.stepQuantity(0, 1);
        else if (action == u"minus")
            view.stepQuantity(0, -1);
        else
            view.removeLine(0);
        QCOMPARE(first->Qty, qty);
        // The quantity lives in two places, the line's record and the app's cart intent. A step
        // that updated just one of them would let the screen and the order disagree.
        QCOMPARE(app.cartIntent()->wanted(first), qty);
        QCOMPARE(app.shoppingCart.source().size(), 1);
        // The count of items leaves promotion lines out: it is 0 although the promotion's own
        // quantity is still 1.
        QCOMPARE(view.itemCount(), promotion ? 0.0 : qty);
    }

    // A promotion line says whether the total takes it off, by the total's own rule
    // (strictly above the minimum), or what is missing.
    void promotionNote_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("customerCode");
        QTest::addColumn<QString>("checkoutCode");
        QTest::addColumn<qint64>("itemsCents");
        QTest::addColumn<QString>("note");
        QTest::newRow("over the minimum") << "SAVE7" << "SAVE7" << "" << qint64(3501) << "Taken off your total.";
        // Exactly 3500 cents is not enough, because the rule is strictly above. The missing amount
        // is therefore counted to 3501: 3501 - 3500 = 1 cent.
        QTest::newRow("at the minimum") << "SAVE7" << "SAVE7" << "" << qint64(3500)
                                        << "For orders over $35.00: add $0.01 more to get it.";
        // 3501 - 2970 = 531 cents, shown as $5.31.
        QTest::newRow("under the minimum") << "SAVE7" << "SAVE7" << "" << qint64(2970)
                                           << "For orders over $35.00: add $5.31 more to get it.";
        QTest::newRow("empty cart") << "SAVE7" << "SAVE7" << "" << qint64(0)
                                    << "For orders over $35.00: add $35.01 more to get it.";
        // A code typed at check-out has no minimum to pass: 100 cents is far below the customer's
        // 3500 and it is still taken off.
        QTest::newRow("typed at check-out") << "FREEDEL" << "" << "FREEDEL" << qint64(100) << "Taken off your total.";
        // 5000 cents is above the minimum, so the amount is not the obstacle; the code matches
        // neither the customer's nor the one from check-out.
        QTest::newRow("not the customer's") << "SAVE7" << "" << "" << qint64(5000) << "Not included in this subtotal.";
    }
    void promotionNote()
    {
        QFETCH(QString, code);
        QFETCH(QString, customerCode);
        QFETCH(QString, checkoutCode);
        QFETCH(qint64, itemsCents);
        QFETCH(QString, note);
        auto promo = line(code, D, 1, 1, -7.5);
        promo->Item_SubCatGroupID = 7;
        auto who = customer();
        who->GC_PromoCode = customerCode;
        // The minimum is in whole dollars while itemsCents is in cents, so 35 is compared as 3500.
        who->MinOrderAmount = 35;
        who->PromoValue = -7.5;
        QCOMPARE(ShoppingCartView::promotionNote(*promo, who.get(), checkoutCode, !checkoutCode.isEmpty(), itemsCents, 1),
                 note);
        // An ordinary line gets no note, even with the check-out promotion flag set to true.
        QCOMPARE(ShoppingCartView::promotionNote(*line(QStringLiteral("A"), D, 1, 1), who.get(), checkoutCode, true,
                                                 itemsCents, 1),
                 QString());
    }

    // The screen's totals: the products, the total with the customer's promotion taken
    // off once the minimum is passed, the delivery date and until when it can change.
    void totalsDatesAndPromotion()
    {
        ZELTO_Mobile app;
        auto who = customer();
        who->GC_PromoCode = QStringLiteral("SAVE7");
        who->MinOrderAmount = 35;
        who->PromoValue = -7.5;
        app.setUser(who);
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        app.setSelectedDeadline(local(2026, 3, 9, 15, 10));
        const ProductPtr apples = line(QStringLiteral("A"), D, 0, 3, 10);
        // Both limits are well above 3, so the plus further down is not stopped and the total can
        // cross the minimum.
        apples->Item_LimitedQty = 20;
        apples->Item_LimitPerOrder = 20;
        app.shoppingCart.append(apples);
        auto promo = line(QStringLiteral("SAVE7"), D, 1, 1, -7.5);
        promo->Item_SubCatGroupID = 7;
        app.shoppingCart.append(promo);
        ShoppingCartView view;
        view.setApp(&app);
        view.ShoppingCartView_creationCompleteHandler();
        // 3 × $10 = $30 is below the minimum of $35, so the two totals are equal and the note asks
        // for 3501 - 3000 = 501 cents.
        QCOMPARE(view.itemsSubtotal(), 30.0);
        QCOMPARE(view.subtotal(), 30.0);
        QCOMPARE(view.promotionNotes().value(QStringLiteral("SAVE7")).toString(),
                 QStringLiteral("For orders over $35.00: add $5.01 more to get it."));
        // Row 0 is the apples, since promotions sort last. The fourth one makes $40, above $35, so
        // the total becomes 40 - 7.50 = 32.50 and the note changes with it.
        view.stepQuantity(0, 1);
        QCOMPARE(view.itemsSubtotal(), 40.0);
        QCOMPARE(view.subtotal(), 32.5);
        QCOMPARE(view.promotionNotes().value(QStringLiteral("SAVE7")).toString(), QStringLiteral("Taken off your total."));
        QVERIFY(view.deliveryDateText().contains(QStringLiteral("2026")));
        // The expected text comes from the welcome screen's own formatter, so the two screens
        // cannot word the same deadline differently.
        QCOMPARE(view.deadlineText(), WelcomeView::deadlineDisplayText(app.selectedDeadline()));
        QVERIFY(!view.deadlineText().isEmpty());
    }

    // The confirmation lists the date's lines the service holds, with their amounts, and
    // the total, the delivery date and until when the order can change.
    void confirmationShowsTheOrder()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        app.setSelectedDeadline(local(2026, 3, 9, 15, 10));
        auto apples = line(QStringLiteral("A"), D, 2, 2, 3);
        apples->WebName = QStringLiteral("Apples");
        auto promo = line(QStringLiteral("SAVE7"), D, 1, 1, -7.5);
        promo->WebName = QStringLiteral("Promotion: $7.50 off");
        promo->Item_SubCatGroupID = 7;
        // The list price is 4 and the order price 3.5. The confirmation has to show the price the
        // order was placed at, $3.50.
        auto bread = line(QStringLiteral("B"), D, 1, 1, 4, 3.5);
        bread->WebName = QStringLiteral("Bread");
        auto notSent = line(QStringLiteral("C"), D, 0, 4);
        auto otherDate = line(QStringLiteral("O"), Other, 1, 1);
        // The lines go in unsorted, so the order found below is the work of orderLines: ordinary
        // lines by name, then the promotion.
        for (const ProductPtr &p : {promo, bread, apples, notSent, otherDate})
            app.shoppingCart.append(p);
        QCOMPARE(OrderSuccessView::orderLines(app.shoppingCart.source(), D), (QList<ProductPtr> {apples, bread, promo}));

        OrderSuccessView view;
        view.setApp(&app);
        view.OrderSuccessView_creationCompleteHandler();
        const QVariantList items = view.items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Apples"));
        QCOMPARE(items[0].toMap().value(QStringLiteral("quantity")).toString(), QStringLiteral("2"));
        QCOMPARE(items[0].toMap().value(QStringLiteral("amount")).toString(), QStringLiteral("$6.00"));
        QCOMPARE(items[1].toMap().value(QStringLiteral("amount")).toString(), QStringLiteral("$3.50"));
        QCOMPARE(items[2].toMap().value(QStringLiteral("quantity")).toString(), QString());
        // 2 × $3.00 + $3.50 = $9.50. The promotion is listed, but its 7.50 is not subtracted here.
        QCOMPARE(view.totalText(), QStringLiteral("$9.50")); // what was sent: the 4 not sent yet stay out
        QVERIFY(view.deliveryDateText().contains(QStringLiteral("2026")));
        QCOMPARE(view.deadlineText(), WelcomeView::deadlineDisplayText(app.selectedDeadline()));
    }

    // Check-out is refused until the app is told that the orders are loaded, which this test never
    // does. The line differs from its order (1 ordered, 3 wanted), so the refusal cannot come from
    // having nothing to send.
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

    // Orders are loaded, an address is set and the line has a change to send, so being offline is
    // the only thing that can hold the first tap back. The refused tap must leave no state behind,
    // or the second one would be blocked too.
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
        // Calls are looked for as children of the session, so this also catches one that was
        // created but has not finished.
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
        // 1 ordered and 3 wanted gives the order something to send. The limits of 10 would accept
        // a 7, so the "3" returned below can only come from the running order.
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
        // This view never saw the tap. It has to learn of the order through the app, which
        // outlives any one cart page.
        QVERIFY(again.orderUnderWay());
        QCOMPARE(again.updateQuantity(0, QStringLiteral("7")), QStringLiteral("3"));
        QCOMPARE(app.cartIntent()->wanted(a), 3.0);

        // The failed send is reported through the event loop, so the alert has to be waited for; a
        // plain check here would run too early.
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
        // 2 ordered and 2 wanted: the line exists but holds no change, unlike the empty cart of
        // the other row.
        if (anyLine)
            app.shoppingCart.append(line(QStringLiteral("A"), D, 2, 2));
        SoapSession session;
        TabFrame frame(&app);
        frame.createFirstScreens();
        Navigator *cart = frame.carttab();
        // The depth is taken before the tap, so the comparison does not rely on how many screens
        // the tab starts with. The check of topType also covers a screen that was replaced without
        // the depth changing.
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

    // No user is set, so the view shows its prompt in place of the cart. It has no session or
    // navigator either: the tap has to return before it needs one.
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

// Runs on a core application without a GUI, so no display is needed, while the event loop that the
// waiting checks depend on is still there.
QTEST_GUILESS_MAIN(TestShoppingCartView)
#include "tst_shoppingcartview.moc"
