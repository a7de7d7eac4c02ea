// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The order-again rule on catalogue records of the selected date: the date's prices, one
// limit rule, a line raised rather than doubled, products not offered or out of stock
// left out, and an undo that gives back exactly the cart before.
#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/orderagain.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/utils.h"
#include "testhelpers.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestHelpers;
using Outcome = OrderAgain::Outcome;
// Lets an Outcome be stored in a QVariant, which the data table's Outcome column and its QFETCH
// rely on.
Q_DECLARE_METATYPE(OrderAgain::Outcome)

namespace {
// Lines carry their date as text, so TargetText has to name the same day as Target. With the clock
// pinned to 29 April, Earlier is past and Target is still to come.
const QDate Target(2026, 5, 5);
const QString TargetText = QStringLiteral("2026-05-05");
const QString Earlier = QStringLiteral("2026-04-28");

/// The date's catalogue record of a product.
ProductPtr catalogueRecord(const QString &code, int limitPerOrder, int limitedQty, const QString &inStock = QStringLiteral("1"),
                           int weekOffset = 0, int hidden = 0)
{
    // Nothing held and nothing wanted yet. The price of 3.49 differs from the 2.99 and 2.79 that
    // rule() gives its cart lines, so a line's price tells which record it came from.
    auto p = line(code, TargetText, 0, 0, 3.49);
    p->WebName = QStringLiteral("Catalogue ") + code;
    p->Item_LimitPerOrder = limitPerOrder;
    p->Item_LimitedQty = limitedQty;
    p->Item_InStock = inStock;
    // 0 puts the record in the target date's own week. 1 puts it in the week after, which makes
    // the product not offered for the date.
    p->OrderWeekID = Utils::getWeekIdOfDate(Target) + weekOffset;
    p->Item_HideFromWeb = hidden;
    return p;
}

// A snapshot of one cart line. It compares the line pointer along with the amounts, so a line
// swapped for an equal copy counts as a change.
struct CartState
{
    ProductPtr line;
    double held = 0;
    double wanted = 0;
    bool operator==(const CartState &o) const = default;
};
} // namespace

// Each row gets a new application with a pinned clock, a signed-in customer and 5 May as the
// selected date. A test fills the cart, has sourcesOfDate() turn an earlier date's lines into
// products and quantities, and passes them to apply() together with hand-made lookup answers, so
// nothing is fetched. The checks then read the cart lines, and cartIntent() for what is held and
// what is wanted: an order again may raise the second but has to leave the first alone.
class TestOrderAgain : public QObject
{
    Q_OBJECT
    QTemporaryDir m_storage;
    std::unique_ptr<ZELTO_Mobile> m_app;
    // Works on the application above, so it is declared after it and destroyed before it.
    std::unique_ptr<OrderAgain> m_again;

    // Follows the order of the cart, so comparing two snapshots also catches lines that have
    // moved.
    QList<CartState> state() const
    {
        QList<CartState> out;
        for (const ProductPtr &l : m_app->shoppingCart.source())
            out.append({l, m_app->cartIntent()->held(l), m_app->cartIntent()->wanted(l)});
        return out;
    }
    // The selected date's lines of a product, without group 7, the group
    // sourcesAreTheServicesLines() gives its promotion line. The result is a list so that a
    // doubled line shows up as a size of 2.
    [[nodiscard]] QList<ProductPtr> linesOf(const QString &code) const
    {
        QList<ProductPtr> out;
        for (const ProductPtr &l : m_app->shoppingCart.source()) {
            if (l->Item_Code == code && l->DeliveryDate == TargetText && l->Item_SubCatGroupID != 7)
                out.append(l);
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        PrivateStorage::setDirectory(m_storage.path());
    }
    void init()
    {
        // Pinned before the application is made, so that everything set up below sees the same
        // time.
        Clock::pin(local(2026, 4, 29, 10));
        m_app = std::make_unique<ZELTO_Mobile>();
        m_app->setUser(customer());
        // apply() is given no date: the lines it adds or raises are those of the date selected
        // here.
        m_app->setSelectedDeliveryDate(Utils::midnight(Target));
        m_app->setSelectedDeadline(Utils::cutOffOf(Target));
        m_app->setOrdersLoaded(true);
        m_again = std::make_unique<OrderAgain>(*m_app, nullptr);
    }
    void cleanup()
    {
        // The same order as on destruction: first the user of the application, then the
        // application, and the clock last.
        m_again.reset();
        m_app.reset();
        Clock::release();
    }

    // In the rows that are in stock and offered, the new amount is what is on the line plus what
    // was ordered, cut at the smaller limit, and "added" is the difference. The other rows leave
    // the cart as it is and differ in the reason given.
    void rule_data()
    {
        QTest::addColumn<double>("existing"); // wanted on the date's line (held the same); -1: no line
        QTest::addColumn<double>("ordered");  // the earlier order's quantity
        QTest::addColumn<int>("limitPerOrder");
        QTest::addColumn<int>("limitedQty");
        QTest::addColumn<QString>("inStock");
        QTest::addColumn<int>("weekOffset");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<int>("catalogue"); // 1 answered with the product, 0 answered without, -1 no answer
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<double>("wanted"); // afterwards; -1: no line
        QTest::addColumn<double>("added");

        QTest::newRow("new line") << -1.0 << 2.0 << 99 << 99 << "1" << 0 << 0 << 1 << Outcome::Added << 2.0 << 2.0;
        // 1 on the line and 2 ordered make 3 on that same line.
        QTest::newRow("raised, never a second line") << 1.0 << 2.0 << 99 << 99 << "1" << 0 << 0 << 1 << Outcome::Raised << 3.0 << 2.0;
        QTest::newRow("limit per order") << -1.0 << 6.0 << 4 << 99 << "1" << 0 << 0 << 1 << Outcome::Limited << 4.0 << 4.0;
        // Both limits are set and the smaller one counts: 6 is cut to 3, although 10 may be
        // ordered.
        QTest::newRow("limited quantity first") << -1.0 << 6.0 << 10 << 3 << "1" << 0 << 0 << 1 << Outcome::Limited << 3.0 << 3.0;
        // 3 and 2 would make 5, and the limit is 4, so just 1 of the 2 is added.
        QTest::newRow("raised up to the limit") << 3.0 << 2.0 << 4 << 20 << "1" << 0 << 0 << 1 << Outcome::Limited << 4.0 << 1.0;
        QTest::newRow("at the limit") << 4.0 << 2.0 << 4 << 99 << "1" << 0 << 0 << 1 << Outcome::AtLimit << 4.0 << 0.0;
        // Simply cutting at the limit would turn 5 into 4. The customer's own 5 stays and nothing
        // is added.
        QTest::newRow("above the limit is never lowered") << 5.0 << 1.0 << 4 << 99 << "1" << 0 << 0 << 1 << Outcome::AtLimit << 5.0 << 0.0;
        // A limit of 0 is no limit, not a ban. What remains is the general stop at 99: 98 and 5
        // would make 103, so 1 is added.
        QTest::newRow("no limits stop at 99") << 98.0 << 5.0 << 0 << 0 << "1" << 0 << 0 << 1 << Outcome::Limited << 99.0 << 1.0;
        QTest::newRow("out of stock") << -1.0 << 1.0 << 99 << 99 << "0" << 0 << 0 << 1 << Outcome::OutOfStock << -1.0 << 0.0;
        // Being out of stock blocks the addition but does not remove what is already on the line.
        QTest::newRow("out of stock, line kept") << 2.0 << 1.0 << 99 << 99 << "0" << 0 << 0 << 1 << Outcome::OutOfStock << 2.0 << 0.0;
        QTest::newRow("offered for another week") << -1.0 << 1.0 << 99 << 99 << "1" << 1 << 0 << 1 << Outcome::NotOffered << -1.0 << 0.0;
        QTest::newRow("hidden from the web") << -1.0 << 1.0 << 99 << 99 << "1" << 0 << 1 << 1 << Outcome::NotOffered << -1.0 << 0.0;
        QTest::newRow("no longer in the catalogue") << -1.0 << 1.0 << 99 << 99 << "1" << 0 << 0 << 0 << Outcome::NotOffered << -1.0 << 0.0;
        // A lookup that failed says nothing about the product, so it is reported as unchecked and
        // not as no longer offered.
        QTest::newRow("no answer") << 1.0 << 1.0 << 99 << 99 << "1" << 0 << 0 << -1 << Outcome::Unchecked << 1.0 << 0.0;
    }
    void rule()
    {
        QFETCH(double, existing);
        QFETCH(double, ordered);
        QFETCH(int, limitPerOrder);
        QFETCH(int, limitedQty);
        QFETCH(QString, inStock);
        QFETCH(int, weekOffset);
        QFETCH(int, hidden);
        QFETCH(int, catalogue);
        QFETCH(Outcome, outcome);
        QFETCH(double, wanted);
        QFETCH(double, added);

        // The earlier order's line and, maybe, the selected date's.
        auto old = line(QStringLiteral("P1"), Earlier, ordered, ordered, 2.99);
        m_app->shoppingCart.append(old);
        ProductPtr dateLine;
        // -1 stands for no line, so dateLine stays null and the checks below expect a new one.
        if (existing >= 0) {
            dateLine = line(QStringLiteral("P1"), TargetText, existing, existing, 2.79);
            m_app->shoppingCart.append(dateLine);
        }
        const ProductPtr record = catalogueRecord(QStringLiteral("P1"), limitPerOrder, limitedQty, inStock, weekOffset, hidden);
        // The product is missing both when the catalogue answered without it and when there was no
        // answer. The flag after it, set for -1, tells the two apart.
        ProductLookup::Found found {QStringLiteral("P1"), catalogue == 1 ? record : ProductPtr(), catalogue < 0, false};

        const QList<OrderAgain::Source> sources = m_again->sourcesOfDate(Earlier);
        QCOMPARE(sources.size(), 1);
        const QList<OrderAgain::Result> results = m_again->apply(sources, {found});
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.at(0).outcome, outcome);
        QCOMPARE(results.at(0).added, added);

        const QList<ProductPtr> lines = linesOf(QStringLiteral("P1"));
        // The expected amount doubles as the expected number of lines: -1 means none, anything
        // else exactly one.
        QCOMPARE(lines.size(), wanted < 0 ? 0 : 1);
        if (wanted >= 0) {
            QCOMPARE(m_app->cartIntent()->wanted(lines.at(0)), wanted);
            // A raised line keeps its own record; a new one is the date's catalogue record.
            QCOMPARE(lines.at(0)->RegularPrice, dateLine ? 2.79 : 3.49);
            // A new line has to be the very record that was looked up, not a copy of it.
            if (!dateLine)
                QCOMPARE(lines.at(0), record);
        }
        // The earlier order is untouched, and nothing is held that was not.
        QCOMPARE(m_app->cartIntent()->wanted(old), ordered);
        QCOMPARE(m_app->cartIntent()->held(old), ordered);
        if (dateLine)
            QCOMPARE(m_app->cartIntent()->held(dateLine), existing);
        // The cart began with everything held as wanted, so something is unsent exactly when an
        // amount was added.
        QCOMPARE(m_app->cartIntent()->hasUnsent(TargetText), added > 0);
    }

    void sourcesAreTheServicesLines()
    {
        // Two lines of a product are one; promotion lines and lines without a code are not
        // products; a line's unsent wish is not part of the order that was.
        m_app->shoppingCart.append(line(QStringLiteral("P1"), Earlier, 2, 2));
        m_app->shoppingCart.append(line(QStringLiteral("P2"), Earlier, 1, 1));
        // Joins the first P1 line although P2 stands between them: 2 and 1 make 3, and P1 keeps
        // its place ahead of P2.
        m_app->shoppingCart.append(line(QStringLiteral("P1"), Earlier, 1, 1));
        auto promo = line(QStringLiteral("SAVE7"), Earlier, 1, 1, -7.5);
        promo->Item_SubCatGroupID = 7;
        m_app->shoppingCart.append(promo);
        m_app->shoppingCart.append(line(QString(), Earlier, 1, 1));
        // A line on which nothing is held was not part of the order.
        m_app->shoppingCart.append(line(QStringLiteral("P3"), Earlier, 0, 0));
        m_app->shoppingCart.append(line(QStringLiteral("P4"), TargetText, 1, 1));
        const QList<OrderAgain::Source> sources = m_again->sourcesOfDate(Earlier);
        QCOMPARE(sources.size(), 2);
        QCOMPARE(sources.at(0).code, QStringLiteral("P1"));
        QCOMPARE(sources.at(0).qty, 3.0);
        QCOMPARE(sources.at(1).code, QStringLiteral("P2"));
        // The cart also has a line for the selected date, but that is not an earlier order, so one
        // date is left.
        QVariantList earlier = m_again->earlierOrders();
        QCOMPARE(earlier.size(), 1);
        QCOMPARE(earlier.at(0).toMap().value(QStringLiteral("date")).toString(), Earlier);
        // The most recent ones first, a few of them.
        for (const char *date : {"2026-04-07", "2026-04-14", "2026-04-21", "2026-03-31"})
            m_app->shoppingCart.append(line(QStringLiteral("P5"), QString::fromLatin1(date), 1, 1));
        earlier = m_again->earlierOrders();
        QCOMPARE(earlier.size(), OrderAgain::MaxEarlierOrders);
        QCOMPARE(earlier.at(0).toMap().value(QStringLiteral("date")).toString(), Earlier);
        // Five earlier dates are in the cart now, appended out of order. Sorted from the newest
        // they begin 28, 21 and 14 April, so the third is the 14th.
        QCOMPARE(earlier.at(2).toMap().value(QStringLiteral("date")).toString(), QStringLiteral("2026-04-14"));
    }

    void undoRestoresExactly_data()
    {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("right away") << false;
        QTest::newRow("a touched line changed since") << true;
    }
    void undoRestoresExactly()
    {
        QFETCH(bool, changedSince);
        m_app->shoppingCart.append(line(QStringLiteral("A"), Earlier, 2, 2));
        m_app->shoppingCart.append(line(QStringLiteral("C"), Earlier, 1, 1));
        m_app->shoppingCart.append(line(QStringLiteral("D"), Earlier, 1, 1));
        // Held 2 and wanted 3. The undo has to come back to this 3 and not to the held 2, which
        // would lose a wish the customer had before.
        const ProductPtr a = line(QStringLiteral("A"), TargetText, 2, 3); // one unsent already
        m_app->shoppingCart.append(a);
        // No earlier line names B, so apply() has no reason to touch it. The snapshots cover it
        // all the same.
        m_app->shoppingCart.append(line(QStringLiteral("B"), TargetText, 1, 1));
        // Taken before apply(), together with the subtotal, as the exact state to come back to.
        const QList<CartState> before = state();
        const double subtotal = m_app->calculateSubtotal();

        const QList<ProductLookup::Found> found {
            {QStringLiteral("A"), catalogueRecord(QStringLiteral("A"), 99, 99), false, false},
            {QStringLiteral("C"), catalogueRecord(QStringLiteral("C"), 99, 99), false, false},
            {QStringLiteral("D"), catalogueRecord(QStringLiteral("D"), 99, 99, QStringLiteral("0")), false, false},
        };
        // One product for each way it can go: A is raised, C gets a new line and D is left out.
        const QList<OrderAgain::Result> results = m_again->apply(m_again->sourcesOfDate(Earlier), found);
        QCOMPARE(results.size(), 3);
        // The 3 wanted before and the 2 of the earlier order.
        QCOMPARE(m_app->cartIntent()->wanted(a), 5.0);
        QCOMPARE(linesOf(QStringLiteral("C")).size(), 1);
        QCOMPARE(linesOf(QStringLiteral("D")).size(), 0);
        QVERIFY(m_app->calculateSubtotal() > subtotal);
        QVERIFY(m_again->summaryOpen());
        QCOMPARE(m_again->leftOut().size(), 1); // D, out of stock

        if (changedSince) {
            // Raises the line that apply() has just added, so the cart is no longer the one the
            // undo was recorded for.
            CartLines(*m_app).add(linesOf(QStringLiteral("C")).at(0));
            const QList<CartState> now = state();
            // Refused as a whole: A stays raised too, although just C was changed.
            QVERIFY(!m_again->undo());
            QCOMPARE(state(), now); // nothing changes
            return;
        }
        QVERIFY(m_again->undo());
        // Compares the whole cart, so C's line has to be gone and the others back in their places.
        QCOMPARE(state(), before);
        QCOMPARE(m_app->calculateSubtotal(), subtotal);
        // 3 wanted less 2 held: the wish from before the order again is still waiting to be sent.
        QCOMPARE(m_app->cartIntent()->unsent(a), 1.0);
        QVERIFY(!m_again->undo()); // once
    }
};

QTEST_GUILESS_MAIN(TestOrderAgain)
#include "tst_orderagain.moc"
