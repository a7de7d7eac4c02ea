// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The cart's intent against the order loads that reach it: whatever a load brings, a
// change the customer made and did not send stays, on top of what the service holds.
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/soap.h"
#include "testhelpers.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestHelpers;

namespace {
const QString D = QStringLiteral("2026-03-10");

/// An order list of the service with one line of P on D, or none (qty < 0).
QString ordersWith(double qty)
{
    if (qty < 0)
        return QStringLiteral("<Orders></Orders>");
    return QStringLiteral("<Orders><Product><Item_Code>P</Item_Code><WebName>Pears</WebName>"
                          "<OrderQty>%1</OrderQty><RegularPrice>3</RegularPrice>"
                          "<DeliveryDate>%2</DeliveryDate></Product></Orders>")
        .arg(qty)
        .arg(D);
}

ProductPtr lineOf(const ZELTO_Mobile &app, const QString &code)
{
    for (const ProductPtr &l : app.shoppingCart.source()) {
        if (l->Item_Code == code && l->DeliveryDate == D)
            return l;
    }
    return {};
}
} // namespace

class TestCartIntent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Clock::pin(local(2026, 3, 8, 12)); }
    void cleanup() { Clock::release(); }

    // Sign-in's order load, or a late answer of an older attempt, arrives after the
    // customer changed the cart: the change stays unsent on top of the service's lines.
    void signInLoadKeepsChangesMadeMeanwhile_data()
    {
        QTest::addColumn<double>("loadedBefore"); // -1: no load answered before the change
        QTest::addColumn<double>("serviceQty");   // what the (late) load says; -1: no line
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("unsent");
        QTest::newRow("added while the list was on its way, not on the order") << -1.0 << -1.0 << 2.0 << 2.0;
        QTest::newRow("added while the list was on its way, on the order") << -1.0 << 1.0 << 3.0 << 2.0;
        QTest::newRow("raised, then the same list again") << 1.0 << 1.0 << 3.0 << 2.0;
        QTest::newRow("raised, then a list that moved on") << 1.0 << 4.0 << 6.0 << 2.0;
    }
    void signInLoadKeepsChangesMadeMeanwhile()
    {
        QFETCH(double, loadedBefore);
        QFETCH(double, serviceQty);
        QFETCH(double, wanted);
        QFETCH(double, unsent);
        ZELTO_Mobile app;
        SoapSession session;
        SignInController controller(&app, &session, nullptr);
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        app.setSelectedDeadline(local(2026, 3, 9, 15, 10));
        if (loadedBefore >= 0)
            controller.getOrdersWebService_result(ordersWith(loadedBefore));

        // Two taps on the product's plus.
        CartLines lines(app);
        auto pears = line(QStringLiteral("P"), QString(), 0, 0, 3);
        lines.add(pears);
        lines.add(pears);

        controller.getOrdersWebService_result(ordersWith(serviceQty));
        const ProductPtr p = lineOf(app, QStringLiteral("P"));
        QVERIFY(p);
        QCOMPARE(app.cartIntent()->wanted(p), wanted);
        QCOMPARE(app.cartIntent()->unsent(p), unsent);
        QCOMPARE(p->Qty, wanted);
        QCOMPARE(app.badgeNumber(), Records::numberText(wanted));
        // Nothing offered back as if it came from an earlier run.
        QVERIFY(!app.cartIntent()->offer()->isOpen());
    }

    // Found by the cart's property: a product ordered, then cancelled and reloaded (its line
    // leaves the cart) and added again from the same catalogue record: the new line is on
    // no order, so its one unit is unsent (not taken as already held).
    void lineThatLeftTheCartStartsAfresh()
    {
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        CartIntent &intent = *app.cartIntent();
        CartLines lines(app);
        auto pears = line(QStringLiteral("P"), QString(), 0, 0, 3);
        lines.add(pears); // the catalogue record becomes the line
        intent.markSent(intent.unsentChanges());
        intent.sentApplied();
        lines.minus(pears);
        intent.markSent(intent.unsentChanges());
        intent.sentApplied();
        intent.reconcile(QStringLiteral("C100"), {}); // the service holds nothing
        QVERIFY(app.shoppingCart.source().isEmpty());
        lines.add(pears);
        const ProductPtr p = lineOf(app, QStringLiteral("P"));
        QVERIFY(p);
        QCOMPARE(intent.held(p), 0.0);
        QCOMPARE(intent.unsent(p), 1.0);
    }

    // An order list asked for before a send was settled may have been read by the service
    // before the order: it must not undo what the answer said (nor resolve a doubt).
    void staleListChangesNothing_data()
    {
        QTest::addColumn<bool>("doubtful"); // the answer was lost, else accepted
        QTest::newRow("accepted") << false;
        QTest::newRow("answer lost") << true;
    }
    void staleListChangesNothing()
    {
        QFETCH(bool, doubtful);
        ZELTO_Mobile app;
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        CartIntent &intent = *app.cartIntent();
        CartLines(app).setQuantity(line(QStringLiteral("P"), QString(), 0, 0, 3), 2);
        intent.markSent(intent.unsentChanges());
        const quint64 early = intent.loadTicket(); // a load asked for while the order was on its way
        if (doubtful)
            intent.sentDoubtful();
        else
            intent.sentApplied();
        const ProductPtr p = lineOf(app, QStringLiteral("P"));
        QVERIFY(!intent.reconcile(QStringLiteral("C100"), {}, early)); // read before the order
        QCOMPARE(intent.hasDoubtful(), doubtful);
        QCOMPARE(intent.held(p), doubtful ? 0.0 : 2.0);
        QCOMPARE(intent.unsent(p), 0.0); // nothing is sent again
        // A list asked for afterwards settles it.
        const quint64 late = intent.loadTicket();
        QVERIFY(intent.reconcile(QStringLiteral("C100"), {line(QStringLiteral("P"), D, 2, 2)}, late));
        const ProductPtr after = lineOf(app, QStringLiteral("P"));
        QCOMPARE(intent.held(after), 2.0);
        QCOMPARE(intent.unsent(after), 0.0);
        QVERIFY(!intent.hasDoubtful());
    }

    // Another customer's intent never reaches the next customer's cart.
    void anotherCustomerStartsClean()
    {
        ZELTO_Mobile app;
        SoapSession session;
        SignInController controller(&app, &session, nullptr);
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        controller.getOrdersWebService_result(ordersWith(1));
        app.cartIntent()->setWanted(lineOf(app, QStringLiteral("P")), 4);
        app.setUser(customer(QStringLiteral("C200")));
        QVERIFY(app.shoppingCart.source().isEmpty());
        controller.getOrdersWebService_result(ordersWith(-1));
        QVERIFY(!app.cartIntent()->hasUnsent());
        QVERIFY(app.shoppingCart.source().isEmpty());
    }
    // Unsent changes of a date whose deadline passed before sign-in or a relaunch cannot
    // be sent: they are dropped, and the customer is told which dates lost changes (once,
    // until the notice is closed). Another customer's changes, a change that may have
    // reached the service and the changes of a date still open are not such news.
    void closedChangesAreTold_data()
    {
        QTest::addColumn<QString>("source"); // "file" (an earlier run's cart.xml) or "session"
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("inFlight");
        QTest::addColumn<QDateTime>("signIn");
        QTest::addColumn<bool>("told");
        const QDateTime closed = local(2026, 3, 9, 15, 10, 1);
        const QDateTime open = local(2026, 3, 9, 15, 9, 59);
        QTest::newRow("relaunch after the deadline") << "file" << "C100" << false << closed << true;
        QTest::newRow("relaunch before the deadline") << "file" << "C100" << false << open << false;
        QTest::newRow("another customer's file") << "file" << "C200" << false << closed << false;
        QTest::newRow("a change that was on its way") << "file" << "C100" << true << closed << false;
        QTest::newRow("sign-in's order load after the deadline") << "session" << "C100" << false << closed << true;
        QTest::newRow("sign-in's order load before the deadline") << "session" << "C100" << false << open << false;
    }
    void closedChangesAreTold()
    {
        QFETCH(QString, source);
        QFETCH(QString, owner);
        QFETCH(bool, inFlight);
        QFETCH(QDateTime, signIn);
        QFETCH(bool, told);
        QTemporaryDir storage;
        PrivateStorage::setDirectory(storage.path());
        const auto restore = qScopeGuard([] { PrivateStorage::setDirectory(QString()); });
        Clock::pin(local(2026, 3, 9, 12));
        if (source == QLatin1String("file")) {
            const auto doc = CartFile::document({{line(QStringLiteral("P"), D, 1, 3), 1, 2, inFlight}},
                                                Clock::now(), local(2026, 3, 10), local(2026, 3, 9, 15, 10), owner,
                                                QStringLiteral("an earlier run"));
            QVERIFY(doc);
            QVERIFY(CartFile::write(*doc));
        }
        ZELTO_Mobile app;
        SoapSession session;
        SignInController controller(&app, &session, nullptr);
        QSignalSpy notice(&app, &ZELTO_Mobile::alertClosedChangesDroppedRequested);
        app.setUser(customer());
        app.setSelectedDeliveryDate(local(2026, 3, 10));
        app.setSelectedDeadline(local(2026, 3, 9, 15, 10));
        if (source == QLatin1String("session")) {
            // Changed while the order list was on its way; it answers after the deadline.
            controller.getOrdersWebService_result(ordersWith(1));
            app.cartIntent()->setWanted(lineOf(app, QStringLiteral("P")), 3);
        }
        Clock::pin(signIn);
        controller.getOrdersWebService_result(ordersWith(1));
        QCOMPARE(notice.size(), told ? 1 : 0);
        QCOMPARE(app.droppedClosedDates(), told ? QVariantList {local(2026, 3, 10)} : QVariantList {});
        const ProductPtr p = lineOf(app, QStringLiteral("P"));
        QVERIFY(p);
        if (told) {
            QCOMPARE(app.cartIntent()->unsent(p), 0.0);
            QVERIFY(!app.cartIntent()->offer()->isOpen());
            app.cacheExiting();
            QVERIFY(!PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));
            app.clearDroppedClosedDates();
            QVERIFY(app.droppedClosedDates().isEmpty());
            // A later order list has nothing more to tell.
            controller.getOrdersWebService_result(ordersWith(1));
            QCOMPARE(notice.size(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestCartIntent)
#include "tst_cartintent.moc"
