// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The rules of an order's check-out: which lines a document carries, which answers mean
// the order was applied, what is left to send after a reload, and what the reload after
// an accepted order keeps.
#include "app/cartfile.h"
#include "app/ordersubmission.h"
#include "app/zeltomobile.h"
#include "platform/privatestorage.h"
#include "services/resultdocument.h"
#include "testhelpers.h"

#include <QStandardPaths>
#include <QTest>

using namespace TestHelpers;

namespace {
// Runs small hand-made carts through OrderSubmission. A line holds OrderQty, what is already
// ordered, and Qty, what is wanted; the document carries the difference for the selected date.
// Control goes from build, through the reading of the answer, to markApplied or reconcile, which
// correct OrderQty, and a second build shows what is left to send. D is the selected date
// throughout, and Other supplies lines that must stay out of its order.
const QString D = QStringLiteral("2026-03-10");
const QString Other = QStringLiteral("2026-03-17");

// Narrowed to the int that the stocklines column holds.
int count(const QString &text, const QString &what)
{
    return int(text.count(what));
}
} // namespace

class TestOrderSubmission : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Test mode points QStandardPaths at separate locations, apart from a real user's data. It has
    // to be on before a test asks for a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The roads part where a promotion code is all there is: Cart sends a document without a
    // stockline, Card sends nothing. The road travels through the table as an int and is cast back
    // in build().
    void build_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("promo");
        QTest::addColumn<bool>("changed"); // the date's line differs from its order
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("stocklines");
        QTest::newRow("cart, a changed line") << int(OrderSubmission::Road::Cart) << QString() << true << true << 1;
        QTest::newRow("cart, only a promotion code") << int(OrderSubmission::Road::Cart) << QStringLiteral("SAVE7") << false << true << 0;
        QTest::newRow("cart, nothing") << int(OrderSubmission::Road::Cart) << QString() << false << false << 0;
        QTest::newRow("card, a changed line") << int(OrderSubmission::Road::Card) << QStringLiteral("SAVE7") << true << true << 1;
        QTest::newRow("card, only a promotion code") << int(OrderSubmission::Road::Card) << QStringLiteral("SAVE7") << false << false << 0;
    }
    void build()
    {
        QFETCH(int, road);
        QFETCH(QString, promo);
        QFETCH(bool, changed);
        QFETCH(bool, sent);
        QFETCH(int, stocklines);
        // Lines of another date, changed too, are never part of the selected date's order.
        const QList<ProductPtr> cart {line(QStringLiteral("A"), D, 1, changed ? 3 : 1),
                                      line(QStringLiteral("B"), Other, 0, 4), line(QStringLiteral("C"), D, 2, 2)};
        // A is the one line that can be sent, going from 1 to 3 when changed. B differs by 4 but
        // belongs to the other date, and C has the date but 2 on both sides, so one stockline is
        // the most to expect.
        const auto built = OrderSubmission::build(*customer(), cart, OrderSubmission::Road(road), D, promo,
                                                  local(2026, 3, 8, 12));
        // An empty document is the sign that there is nothing to send.
        QCOMPARE(!built.document.isEmpty(), sent);
        QCOMPARE(count(built.document, QStringLiteral("<stockline>")), stocklines);
        // The carried list must match the stocklines in number, since it is what markApplied gets
        // once the order is accepted.
        QCOMPARE(built.carried.size(), stocklines);
        QVERIFY(!built.document.contains(QLatin1String("<stockcode>B<")));
        if (sent) {
            QVERIFY(built.document.contains(QLatin1String("<requestedshipdate>2026-03-10</requestedshipdate>")));
            // Checks both ways: the element is there with a code and absent without one.
            QCOMPARE(built.document.contains(QLatin1String("<GC_PromoCode>SAVE7</GC_PromoCode>")), !promo.isEmpty());
        }
        // The quantity sent is the change, 3 - 1 = 2, not the new total of 3.
        if (changed && sent)
            QVERIFY(built.document.contains(QLatin1String("<orderqty>2</orderqty>")));
    }

    // The root's name alone does not decide. An ERROR root whose DATA is OK counts as accepted,
    // while an OK root with other text does not.
    void accepted_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("OK root") << "<OK>OK</OK>" << true << "";
        QTest::newRow("ERROR with DATA OK") << "<ERROR><DATA>OK</DATA></ERROR>" << true << "";
        QTest::newRow("plain OK") << "OK" << true << "";
        // The one row with a refusal text: the message inside DATA is passed on word for word.
        QTest::newRow("ERROR with a message") << "<ERROR><DATA>The order deadline has passed.</DATA></ERROR>" << false
                                              << "The order deadline has passed.";
        QTest::newRow("OK root with other text") << "<OK>NO</OK>" << false << "";
        // The letters OK are in the text, but a document cut short must not pass as an accepted
        // order.
        QTest::newRow("malformed") << "<OK>OK" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void accepted()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, refusal);
        const ResultDocument doc = ResultDocument::parse(answer);
        QCOMPARE(OrderSubmission::isAccepted(doc), accepted);
        QCOMPARE(OrderSubmission::refusalText(doc), refusal);
    }

    // Once accepted, the carried lines have nothing left to send, even when the reload
    // that should follow never comes.
    void appliedLinesHaveNothingToSend()
    {
        const QList<ProductPtr> cart {line(QStringLiteral("A"), D, 1, 3), line(QStringLiteral("B"), D, 3, 1)};
        const auto built = OrderSubmission::build(*customer(), cart, OrderSubmission::Road::Cart, D, {}, local(2026, 3, 8));
        // A goes up from 1 to 3 and B down from 3 to 1, so the changes are 2 and -2. The carried
        // entries point to the cart's own lines, which is why the new OrderQty shows in cart.
        OrderSubmission::markApplied(built.carried);
        QCOMPARE(cart[0]->OrderQty, 3.0);
        QCOMPARE(cart[1]->OrderQty, 1.0);
        // Same date and no promotion code, so a leftover difference in a line would be the one
        // reason for a document.
        const auto again = OrderSubmission::build(*customer(), cart, OrderSubmission::Road::Cart, D, {}, local(2026, 3, 8));
        QVERIFY(again.document.isEmpty());
    }

    // What is still missing is the wanted 5 less the service's quantity: 5 - 2 = 3, 5 - 5 = 0, 5 -
    // 8 = -3, and 5 - 0 = 5 when the service has no line. An empty stillMissing means that no
    // document may be built.
    void reconcile_data()
    {
        QTest::addColumn<double>("serviceQty"); // -1: the service has no such line
        QTest::addColumn<QString>("stillMissing");
        // Ordered 2, wanted 5: the service's quantity says how much of the change arrived.
        QTest::newRow("not applied") << 2.0 << "<orderqty>3</orderqty>";
        QTest::newRow("applied") << 5.0 << "";
        QTest::newRow("applied twice elsewhere") << 8.0 << "<orderqty>-3</orderqty>";
        QTest::newRow("line gone") << -1.0 << "<orderqty>5</orderqty>";
    }
    void reconcile()
    {
        QFETCH(double, serviceQty);
        QFETCH(QString, stillMissing);
        // The same item code stands under both dates, so lines have to be matched by code and date
        // together. Matching by code alone could give D's line the 4 that the service has for
        // Other.
        const QList<ProductPtr> cart {line(QStringLiteral("A"), D, 2, 5), line(QStringLiteral("A"), Other, 1, 1)};
        QList<ProductPtr> service {line(QStringLiteral("A"), Other, 4, 4)};
        if (serviceQty >= 0)
            service.append(line(QStringLiteral("A"), D, serviceQty, serviceQty));
        // The result tells whether the promotion was found, not whether the lines agree, so
        // without a code it is false in each row.
        QVERIFY(!OrderSubmission::reconcile(cart, service, D, {}));
        QCOMPARE(cart[1]->OrderQty, 1.0); // other dates are not touched
        const auto built = OrderSubmission::build(*customer(), cart, OrderSubmission::Road::Cart, D, {}, local(2026, 3, 8));
        if (stillMissing.isEmpty())
            QVERIFY(built.document.isEmpty());
        else
            QVERIFY2(built.document.contains(stillMissing), qPrintable(built.document));
    }

    void reconcileSeesTheAppliedPromotion()
    {
        auto promo = line(QStringLiteral("SAVE7"), D, 1, 1, -7.5);
        promo->Item_SubCatGroupID = 7;
        // The code is typed in lower case and still finds SAVE7. The next check asks for the same
        // promotion on another date, where it does not count as applied.
        QVERIFY(OrderSubmission::reconcile({}, {promo}, D, QStringLiteral("save7")));
        QVERIFY(!OrderSubmission::reconcile({}, {promo}, Other, QStringLiteral("SAVE7")));
    }

    // The reload after an accepted order: the service's lines, and the unsent changes of
    // other dates applied again to them; cart.xml stays while such changes remain.
    void reloadKeepsOtherDatesChanges()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        // A file left by an earlier run would make the exists check below pass for the wrong
        // reason.
        PrivateStorage::remove(QString::fromLatin1(CartFile::FileName));
        const ProductPtr sentLine = line(QStringLiteral("A"), D, 3, 3);     // just accepted
        const ProductPtr otherDate = line(QStringLiteral("B"), Other, 1, 4); // +3 unsent
        const ProductPtr onlyHere = line(QStringLiteral("C"), Other, 0, 2);  // new, unsent
        app.shoppingCart.append(sentLine);
        app.shoppingCart.append(otherDate);
        app.shoppingCart.append(onlyHere);
        // Hides B and C, the lines of the other date. The reload has to work on the full list
        // behind the filter, or their unsent changes would be lost.
        app.shoppingCart.setFilter([](const ProductPtr &l) { return l->DeliveryDate == D; });

        // The service's lines arrive with Qty 0, and the reload must fill it in: A ends with 3.
        // The last line has no item code and must be dropped.
        const QList<ProductPtr> service {line(QStringLiteral("A"), D, 3, 0), line(QStringLiteral("B"), Other, 2, 0),
                                         line(QString(), D, 1, 0)};
        OrderSubmission::reloadCart(app, service);
        // Runs on the merged cart, where B still has 3 and C still has 2 to send, so the file has
        // to exist afterwards.
        OrderSubmission::syncCartFile(app);

        QVERIFY(!app.shoppingCart.hasFilter());
        const QList<ProductPtr> &all = app.shoppingCart.source();
        QCOMPARE(all.size(), 3); // A, B from the service (no empty code), C kept
        QCOMPARE(all[0]->Qty, 3.0);
        QCOMPARE(all[1]->Item_Code, QStringLiteral("B"));
        QCOMPARE(all[1]->OrderQty, 2.0);
        QCOMPARE(all[1]->Qty, 5.0); // the service's 2 plus the unsent 3
        // Compares pointers: C is kept as the same object, not as a copy.
        QCOMPARE(all[2], onlyHere);
        QCOMPARE(all[2]->Qty - all[2]->OrderQty, 2.0);
        // B and C share a date, which is listed once.
        QCOMPARE(app.orderDeliveryDates, (QStringList {D, Other}));
        QVERIFY(PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));

        // Once nothing is unsent any more, the file goes.
        for (const ProductPtr &l : all)
            l->OrderQty = l->Qty;
        // The loop changed the app's own lines, since the list holds pointers to them, so no
        // difference is left when the file is looked at again.
        OrderSubmission::syncCartFile(app);
        QVERIFY(!PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));
    }

    // An empty Orders list is the doubtful answer: believable when nothing was ordered, but not
    // when the cart knows of ordered lines. Taking it then would wipe them from the cart.
    void orderList_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cartOnService"); // the cart holds a line with OrderQty > 0
        QTest::addColumn<bool>("usable");
        QTest::newRow("lines") << "<Orders><Product><Item_Code>A</Item_Code></Product></Orders>" << true << true;
        QTest::newRow("no lines, nothing ordered") << "<Orders/>" << false << true;
        QTest::newRow("no lines, but the cart has ordered lines") << "<Orders/>" << true << false;
        QTest::newRow("some other document") << "<status>OK</status>" << true << false;
        QTest::newRow("malformed") << "<Orders><Product>" << false << false;
        QTest::newRow("plain text") << "Service unavailable" << false << false;
    }
    void orderList()
    {
        QFETCH(QString, answer);
        QFETCH(bool, cartOnService);
        QFETCH(bool, usable);
        // Qty stays 3 in both cases, so OrderQty alone makes the difference; a line that is merely
        // wanted does not make an empty list unusable.
        const QList<ProductPtr> cart {line(QStringLiteral("A"), D, cartOnService ? 2 : 0, 3)};
        QCOMPARE(OrderSubmission::isOrderList(ResultDocument::parse(answer), cart), usable);
    }
};

// Runs on a QCoreApplication, without a display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOrderSubmission)
#include "tst_ordersubmission.moc"
