// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The rules of an order's check-out: which lines a document carries, which answers mean
// the order was applied, what is left to send after a reload, and what the reload after
// an accepted order keeps (the cart intent's one reconcile rule).
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/ordersubmission.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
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

int count(const QString &text, const QString &what)
{
    return int(text.count(what));
}

/// The cart's lines in a session, and the changes its intent finds unsent.
QList<CartIntent::Change> changesOf(ZELTO_Mobile &app, const QList<ProductPtr> &cart)
{
    for (const ProductPtr &l : cart)
        app.shoppingCart.append(l);
    return app.cartIntent()->unsentChanges();
}
} // namespace

class TestOrderSubmission : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Both dates open: the Sunday before the first.
    void init() { Clock::pin(local(2026, 3, 8, 12)); }
    void cleanup() { Clock::release(); }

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
        ZELTO_Mobile app;
        app.setUser(customer());
        const auto built = OrderSubmission::build(*customer(), changesOf(app, cart), OrderSubmission::Road(road), D,
                                                  promo, local(2026, 3, 8, 12));
        QCOMPARE(!built.document.isEmpty(), sent);
        QCOMPARE(count(built.document, QStringLiteral("<stockline>")), stocklines);
        QCOMPARE(built.carried.size(), stocklines);
        QVERIFY(!built.document.contains(QLatin1String("<stockcode>B<")));
        if (sent) {
            QVERIFY(built.document.contains(QLatin1String("<requestedshipdate>2026-03-10</requestedshipdate>")));
            QCOMPARE(built.document.contains(QLatin1String("<GC_PromoCode>SAVE7</GC_PromoCode>")), !promo.isEmpty());
        }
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
        ZELTO_Mobile app;
        app.setUser(customer());
        const QList<ProductPtr> cart {line(QStringLiteral("A"), D, 1, 3), line(QStringLiteral("B"), D, 3, 1)};
        const auto built = OrderSubmission::build(*customer(), changesOf(app, cart), OrderSubmission::Road::Cart, D,
                                                  {}, local(2026, 3, 8));
        app.cartIntent()->markSent(built.carried);
        QVERIFY(app.cartIntent()->unsentChanges(D).isEmpty()); // in flight: nothing to send twice
        app.cartIntent()->sentApplied();
        QCOMPARE(cart[0]->OrderQty, 3.0);
        QCOMPARE(cart[1]->OrderQty, 1.0);
        QCOMPARE(app.cartIntent()->held(cart[0]), 3.0);
        const auto again = OrderSubmission::build(*customer(), app.cartIntent()->unsentChanges(),
                                                  OrderSubmission::Road::Cart, D, {}, local(2026, 3, 8));
        QVERIFY(again.document.isEmpty());
    }

    // The one reconcile rule, for each state a change can be in when an order list comes.
    void reconcileRule_data()
    {
        QTest::addColumn<QString>("state"); // unsent, doubtful (sent, answer lost), inflight
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("serviceQty"); // -1: the service has no such line
        QTest::addColumn<double>("held");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("unsent");
        // Ordered 2, wanted 5 (+3).
        QTest::newRow("unsent, service unchanged") << "unsent" << D << 2.0 << 2.0 << 5.0 << 3.0;
        QTest::newRow("unsent, service moved on: the change stays on top") << "unsent" << D << 4.0 << 4.0 << 7.0 << 3.0;
        QTest::newRow("unsent, line gone") << "unsent" << D << -1.0 << 0.0 << 3.0 << 3.0;
        QTest::newRow("doubtful, not applied") << "doubtful" << D << 2.0 << 2.0 << 5.0 << 3.0;
        QTest::newRow("doubtful, applied") << "doubtful" << D << 5.0 << 5.0 << 5.0 << 0.0;
        QTest::newRow("doubtful, applied twice elsewhere") << "doubtful" << D << 8.0 << 8.0 << 5.0 << -3.0;
        QTest::newRow("doubtful, line gone") << "doubtful" << D << -1.0 << 0.0 << 5.0 << 5.0;
        // In flight: the answer decides, whatever the list says meanwhile.
        QTest::newRow("in flight, list already has it") << "inflight" << D << 5.0 << 2.0 << 5.0 << 0.0;
        QTest::newRow("in flight, list has it not yet") << "inflight" << D << 2.0 << 2.0 << 5.0 << 0.0;
        // A closed date keeps no unsent change.
        QTest::newRow("unsent, date closed") << "unsent" << QStringLiteral("2026-03-03") << 2.0 << 2.0 << 2.0 << 0.0;
    }
    void reconcileRule()
    {
        QFETCH(QString, state);
        QFETCH(QString, date);
        QFETCH(double, serviceQty);
        QFETCH(double, held);
        QFETCH(double, wanted);
        QFETCH(double, unsent);
        ZELTO_Mobile app;
        app.setUser(customer());
        CartIntent &intent = *app.cartIntent();
        const QList<CartIntent::Change> changes =
            changesOf(app, {line(QStringLiteral("A"), date, 2, 5), line(QStringLiteral("A"), Other, 1, 1)});
        if (state != u"unsent") {
            intent.markSent(changes);
            if (state == u"doubtful")
                intent.sentDoubtful();
        }
        QList<ProductPtr> service {line(QStringLiteral("A"), Other, 4, 4)};
        if (serviceQty >= 0)
            service.append(line(QStringLiteral("A"), date, serviceQty, serviceQty));
        OrderSubmission::reloadCart(app, service);

        ProductPtr a, other;
        for (const ProductPtr &l : app.shoppingCart.source()) {
            (l->DeliveryDate == date ? a : other) = l;
        }
        QVERIFY(a);
        QCOMPARE(intent.held(a), held);
        QCOMPARE(intent.wanted(a), wanted);
        QCOMPARE(intent.unsent(a), unsent);
        QCOMPARE(a->Qty, wanted); // the record shows the intent
        QVERIFY(other);
        QCOMPARE(other->OrderQty, 4.0); // every date takes the service's quantity
        QCOMPARE(intent.unsent(other), 0.0);
        const auto built = OrderSubmission::build(*customer(), intent.unsentChanges(date), OrderSubmission::Road::Cart,
                                                  date, {}, local(2026, 3, 8));
        if (unsent == 0)
            QVERIFY(built.document.isEmpty());
        else
            QVERIFY2(built.document.contains(QStringLiteral("<orderqty>%1</orderqty>").arg(unsent)),
                     qPrintable(built.document));
    }

    void reconcileSeesTheAppliedPromotion()
    {
        auto promo = line(QStringLiteral("SAVE7"), D, 1, 1, -7.5);
        promo->Item_SubCatGroupID = 7;
        QVERIFY(OrderSubmission::promoOnOrder({promo}, D, QStringLiteral("save7")));
        QVERIFY(!OrderSubmission::promoOnOrder({promo}, Other, QStringLiteral("SAVE7")));
    }

    // The reload after an accepted order: the service's lines, and the unsent changes of
    // other dates applied again to them; cart.xml stays while such changes remain.
    void reloadKeepsOtherDatesChanges()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        PrivateStorage::remove(QString::fromLatin1(CartFile::FileName));
        const ProductPtr sentLine = line(QStringLiteral("A"), D, 3, 3);     // just accepted
        const ProductPtr otherDate = line(QStringLiteral("B"), Other, 1, 4); // +3 unsent
        const ProductPtr onlyHere = line(QStringLiteral("C"), Other, 0, 2);  // new, unsent
        app.shoppingCart.append(sentLine);
        app.shoppingCart.append(otherDate);
        app.shoppingCart.append(onlyHere);
        app.shoppingCart.setFilter([](const ProductPtr &l) { return l->DeliveryDate == D; });

        const QList<ProductPtr> service {line(QStringLiteral("A"), D, 3, 0), line(QStringLiteral("B"), Other, 2, 0),
                                         line(QString(), D, 1, 0)};
        OrderSubmission::reloadCart(app, service);
        OrderSubmission::syncCartFile(app);

        QVERIFY(!app.shoppingCart.hasFilter());
        const QList<ProductPtr> &all = app.shoppingCart.source();
        QCOMPARE(all.size(), 3); // A, B from the service (no empty code), C kept
        QCOMPARE(all[0]->Qty, 3.0);
        QCOMPARE(all[1]->Item_Code, QStringLiteral("B"));
        QCOMPARE(all[1]->OrderQty, 2.0);
        QCOMPARE(all[1]->Qty, 5.0); // the service's 2 plus the unsent 3
        QCOMPARE(all[2], onlyHere);
        QCOMPARE(all[2]->Qty - all[2]->OrderQty, 2.0);
        QCOMPARE(app.orderDeliveryDates, (QStringList {D, Other}));
        QVERIFY(PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));

        // Once nothing is unsent any more, the file goes.
        app.cartIntent()->markSent(app.cartIntent()->unsentChanges());
        app.cartIntent()->sentApplied();
        OrderSubmission::syncCartFile(app);
        QVERIFY(!PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));
    }

    void orderList_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("usable");
        QTest::newRow("lines") << "<Orders><Product><Item_Code>A</Item_Code></Product></Orders>" << true;
        // A whole order cancelled: the list is empty, and that is what the service holds.
        QTest::newRow("no lines") << "<Orders/>" << true;
        QTest::newRow("an error") << "<ERROR><DATA>Customer not found.</DATA></ERROR>" << false;
        QTest::newRow("some other document") << "<status>OK</status>" << false;
        QTest::newRow("malformed") << "<Orders><Product>" << false;
        QTest::newRow("plain text") << "Service unavailable" << false;
    }
    void orderList()
    {
        QFETCH(QString, answer);
        QFETCH(bool, usable);
        QCOMPARE(OrderSubmission::isOrderList(ResultDocument::parse(answer)), usable);
    }
};

// Runs on a QCoreApplication, without a display. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOrderSubmission)
#include "tst_ordersubmission.moc"
