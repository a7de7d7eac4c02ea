// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/cartlines.h"
#include "app/zeltomobile.h"
#include "testhelpers.h"

#include <QTest>
#include <limits>

using namespace TestHelpers;

namespace {
// Two delivery dates of one order week: Tuesday (selected) and Friday.
const QString Selected = QStringLiteral("2026-12-22");
const QString OtherDay = QStringLiteral("2026-12-25");

/// A catalogue record, as a product answer gives it (on no order, Qty 0).
ProductPtr catalogue(const QString &code, double regular = 5)
{
    // The empty date keeps the record from passing as a line of either day; the code and the app's
    // selected date are what tie it to a line.
    auto p = line(code, QString(), 0, 0, regular);
    p->OrderWeekID = 1404;
    return p;
}

// Counts over source(), the whole cart, so that a filter cannot hide a duplicate. Group 7 is left
// out because a promotion line may share code and date with an ordinary line without being a
// second one.
int linesOf(const ZELTO_Mobile &app, const QString &code, const QString &date)
{
    int n = 0;
    for (const ProductPtr &l : app.shoppingCart.source())
        n += l->Item_Code == code && l->DeliveryDate == date && l->Item_SubCatGroupID != 7;
    return n;
}
}

// Each test drives CartLines against a cart whose selected date is Tuesday, then checks both the
// line in the cart and the record the call was made with. The two may be one object (the record
// was added and became the line) or two (the line was there first), and many of the checks hinge
// on that difference.
class tst_CartLines : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZELTO_Mobile> m_app;

    void append(const ProductPtr &l) { m_app->shoppingCart.append(l); }

private Q_SLOTS:
    // Qt Test calls this before every data row as well as every plain test, so each row starts
    // with an empty cart and no filter.
    void init()
    {
        m_app = std::make_unique<ZELTO_Mobile>();
        m_app->setUser(customer());
        // Must be the same day as Selected: this date decides which line a record finds and is
        // written on a line that is added.
        m_app->setSelectedDeliveryDate(local(2026, 12, 22));
        // The day of this deadline comes back as the DeliveryCutoff of an added line, 2026-12-21,
        // without the time.
        m_app->setSelectedDeadline(local(2026, 12, 21, 15, 10));
    }
    void cleanup() { m_app.reset(); }

    void lineSearch_data();
    void lineSearch();
    void takeOverByDate_data();
    void takeOverByDate();
    void addMakesTheRecordTheLine();
    void addStartsFromZeroNotFromAnotherDate();
    void addToALineOfAnotherDateMakesANewLine();
    void addStopsAt99();
    void oneLimitForEveryWay_data();
    void oneLimitForEveryWay();
    void groupSevenLineIsNeverRaised();
    void catalogueRecordMirrorsItsLine();
    void minus();
    void minusLeavesALineOfAnotherDateAlone();
    void typedQuantity_data();
    void typedQuantity();
    void setQuantity();
    void setQuantityOnALineOfAnotherDate();
    void oneLinePerProductAndDate();
};

void tst_CartLines::oneLimitForEveryWay_data()
{
    // Plus and add obey the same limits as a typed quantity.
    QTest::addColumn<int>("limitedQty");
    // Together with limitedQty this gives the limit: the smaller of the two, at most 99. Only when
    // both are 0 does it count as no limit given.
    QTest::addColumn<int>("limitPerOrder");
    QTest::addColumn<int>("taps");
    QTest::addColumn<double>("afterTaps");
    QTest::addColumn<double>("typed50"); // then 50 typed
    // min(99, 2) is 2, so the third to fifth taps change nothing and a typed 50 is cut to 2.
    QTest::newRow("per order 2") << 99 << 2 << 5 << 2.0 << 2.0;
    QTest::newRow("stock 1") << 1 << 10 << 3 << 1.0 << 1.0;
    // One 0 beside a real limit is a limit of 0, so neither taps nor typing get past 0. Compare
    // the row with both at 0.
    QTest::newRow("stock 0: none") << 0 << 10 << 2 << 0.0 << 0.0;
    QTest::newRow("within the limits") << 20 << 10 << 3 << 3.0 << 10.0;
    // With both at 0 just the general ceiling of 99 is left, so the typed 50 stands.
    QTest::newRow("no limits given") << 0 << 0 << 3 << 3.0 << 50.0;
    // Neither 2 nor 50 reaches the ceiling here; it is the limitOf check at the end of the test
    // that sees 500 cut to 99.
    QTest::newRow("generous limits stop at 99") << 500 << 500 << 2 << 2.0 << 50.0;
}

void tst_CartLines::oneLimitForEveryWay()
{
    QFETCH(int, limitedQty);
    QFETCH(int, limitPerOrder);
    QFETCH(int, taps);
    QFETCH(double, afterTaps);
    QFETCH(double, typed50);
    CartLines lines(*m_app);
    auto p = catalogue(QStringLiteral("P"));
    p->Item_LimitedQty = limitedQty;
    p->Item_LimitPerOrder = limitPerOrder;
    for (int i = 0; i < taps; ++i)
        lines.add(p);
    QCOMPARE(lines.quantityOf(p), afterTaps);
    // A typed quantity replaces what the taps gave: with limits 20 and 10 the 3 becomes 10, the
    // limit, whatever was there before.
    lines.setQuantity(p, 50);
    QCOMPARE(lines.quantityOf(p), typed50);
    // The expected limit is worked out afresh from the columns: 20 and 10 give 10, 0 and 10 give
    // 0, 0 and 0 give 99, 500 and 500 give 99.
    QCOMPARE(CartLines::limitOf(*p), std::min(99.0, limitedQty == 0 && limitPerOrder == 0
                                                        ? 99.0 : double(std::min(limitedQty, limitPerOrder))));
}

void tst_CartLines::lineSearch_data()
{
    // The filter must make no difference to the search. If a hidden line were missed, the next add
    // would append a second line for the same product and date.
    QTest::addColumn<QString>("filter"); // what a screen's filter on the cart lets through
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("found");
    QTest::newRow("no filter") << "none" << 1 << Selected << true;
    QTest::newRow("filter hides the line") << "nothing" << 1 << Selected << true;
    QTest::newRow("filter shows other dates only") << "other" << 1 << Selected << true;
    // The line is built with quantity 0, the state a line is left in after minus, and it still has
    // to be found.
    QTest::newRow("quantity 0 hidden by the roll-over filter") << "rollover" << 1 << Selected << true;
    QTest::newRow("group 7") << "none" << 7 << Selected << false;
    QTest::newRow("another date") << "none" << 1 << OtherDay << false;
}

void tst_CartLines::lineSearch()
{
    QFETCH(QString, filter);
    QFETCH(int, group);
    QFETCH(QString, date);
    QFETCH(bool, found);
    auto l = line(QStringLiteral("P1"), date, 0, 0);
    l->Item_SubCatGroupID = group;
    // A line of another product stands first, so a search that ignored the code would return the
    // wrong one.
    append(line(QStringLiteral("P2"), Selected, 0, 1));
    append(l);
    if (filter == u"nothing")
        m_app->shoppingCart.setFilter([](const ProductPtr &) { return false; });
    else if (filter == u"other")
        m_app->shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == OtherDay; });
    else if (filter == u"rollover")
        m_app->shoppingCart.setFilter([this](const ProductPtr &p) { return m_app->filterOrderWeekCat7(p); });

    // Searches with a new record that has no date and is not in the cart, so the match can come
    // only from its code and the selected date.
    const ProductPtr got = CartLines(*m_app).lineOf(catalogue(QStringLiteral("P1")));
    // Compares pointers: the search has to hand out the cart's own line, as a change made to a
    // copy would not reach the cart.
    QCOMPARE(got == l, found);
    // A miss has to be null, not some other line such as P2.
    QVERIFY(found || !got);
}

void tst_CartLines::takeOverByDate_data()
{
    QTest::addColumn<bool>("selectedLine");  // a line of the selected date holding 3
    QTest::addColumn<bool>("otherDayLine");  // a line of another date of the week holding 5
    QTest::addColumn<bool>("groupSeven");    // a promotion line of the selected date holding 2
    QTest::addColumn<bool>("hideSelected");  // a filter hides the selected date's line
    QTest::addColumn<double>("taken");
    QTest::newRow("nothing in the cart") << false << false << false << false << 0.0;
    QTest::newRow("the selected date's line") << true << false << false << false << 3.0;
    QTest::newRow("only another date of the week") << false << true << false << false << 0.0;
    // Friday's line comes later in the cart and holds 5; taking the last match by code, or adding
    // up the matches, would give 5 or 8 instead of 3.
    QTest::newRow("other date after the selected one") << true << true << false << false << 3.0;
    QTest::newRow("a promotion line with the code") << false << false << true << false << 0.0;
    // The filter leaves just Friday's line visible, so a search of the visible lines would miss
    // the 3.
    QTest::newRow("selected line behind a filter") << true << true << false << true << 3.0;
}

void tst_CartLines::takeOverByDate()
{
    QFETCH(bool, selectedLine);
    QFETCH(bool, otherDayLine);
    QFETCH(bool, groupSeven);
    QFETCH(bool, hideSelected);
    QFETCH(double, taken);
    // The promotion line goes in first, where a search by code and date alone would meet it.
    if (groupSeven) {
        auto promo = line(QStringLiteral("P1"), Selected, 2, 2);
        promo->Item_SubCatGroupID = 7;
        append(promo);
    }
    if (selectedLine)
        append(line(QStringLiteral("P1"), Selected, 3, 3));
    if (otherDayLine)
        append(line(QStringLiteral("P1"), OtherDay, 5, 5));
    if (hideSelected)
        m_app->shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate != Selected; });

    auto product = catalogue(QStringLiteral("P1"));
    product->Qty = 7; // whatever the record carried before
    CartLines(*m_app).takeOver({product});
    // The 7 is overwritten even when no line is found: the record then shows 0 and the picture for
    // adding.
    QCOMPARE(product->Qty, taken);
    QCOMPARE(product->AddRemoveItemImageURL, taken > 0 ? CartLines::InCartPicture : CartLines::AddPicture);
}

void tst_CartLines::addMakesTheRecordTheLine()
{
    auto product = catalogue(QStringLiteral("P1"));
    const CartLines::Outcome out = CartLines(*m_app).add(product);
    QCOMPARE(out.change, CartLines::Change::Appended);
    // The same object, not a copy: the record passed in is now the cart's line, so later changes
    // to either are changes to both.
    QCOMPARE(out.line, product);
    QCOMPARE(m_app->shoppingCart.size(), 1);
    QCOMPARE(product->Qty, 1.0);
    QCOMPARE(product->DeliveryDate, Selected);
    QCOMPARE(product->DeliveryCutoff, QStringLiteral("2026-12-21"));
    QCOMPARE(product->AddRemoveItemImageURL, CartLines::InCartPicture);
    QCOMPARE(m_app->badgeNumber(), QStringLiteral("1"));
    QCOMPARE(m_app->subtotal(), 5.0);
}

void tst_CartLines::addStartsFromZeroNotFromAnotherDate()
{
    // The record still carries Friday's 5 (an earlier list took it over by order week).
    append(line(QStringLiteral("P1"), OtherDay, 5, 5));
    auto product = catalogue(QStringLiteral("P1"));
    // A quantity left on the record must not count. Adding one to it would give 6 where the
    // selected date has nothing yet.
    product->Qty = 5;
    CartLines(*m_app).add(product);
    QCOMPARE(product->Qty, 1.0);
    // The item count covers the selected date, so Friday's 5 is not in it.
    QCOMPARE(m_app->itemCount(), 1.0);
}

void tst_CartLines::addToALineOfAnotherDateMakesANewLine()
{
    // A line of Friday's order (for example a details screen opened from the cart
    // before the date changed): it keeps its date and quantity.
    auto friday = line(QStringLiteral("P1"), OtherDay, 5, 5);
    // Discount and price belong to Friday's order. They are set here so that the checks below can
    // tell whether the new line wrongly inherits them.
    friday->OrderDiscount = 10;
    friday->OrderPrice = 4.5;
    append(friday);
    CartLines lines(*m_app);
    const CartLines::Outcome out = lines.add(friday);
    QCOMPARE(out.change, CartLines::Change::Appended);
    // Friday's record is already a line, so it cannot become Tuesday's line too; a separate record
    // has to be made, or Friday's order would lose its line.
    QVERIFY(out.line != friday);
    QCOMPARE(friday->DeliveryDate, OtherDay);
    QCOMPARE(friday->Qty, 5.0);
    QCOMPARE(out.line->DeliveryDate, Selected);
    QCOMPARE(out.line->Qty, 1.0);
    QCOMPARE(out.line->OrderQty, 0.0);
    QCOMPARE(out.line->OrderDiscount, 0.0);
    QCOMPARE(out.line->OrderPrice, 0.0);
    QCOMPARE(out.line->Item_Code, friday->Item_Code);
    QCOMPARE(m_app->shoppingCart.size(), 2);
    QCOMPARE(lines.quantityOf(friday), 1.0); // what the details screen shows for Tuesday

    // The second tap passes Friday's record again, but finds the Tuesday line made by the first:
    // it goes from 1 to 2 and no third line appears.
    QCOMPARE(lines.add(friday).change, CartLines::Change::Changed);
    QCOMPARE(m_app->shoppingCart.size(), 2);
    QCOMPARE(out.line->Qty, 2.0);
    QCOMPARE(friday->Qty, 5.0);
}

void tst_CartLines::addStopsAt99()
{
    auto l = line(QStringLiteral("P1"), Selected, 0, 98);
    append(l);
    auto product = catalogue(QStringLiteral("P1"));
    CartLines lines(*m_app);
    QCOMPARE(lines.add(product).change, CartLines::Change::Changed);
    QCOMPARE(l->Qty, 99.0);
    // The record is not the line here, so it must be brought to the line's 99 by the call.
    QCOMPARE(product->Qty, 99.0);
    // At the ceiling the tap is reported as Unchanged, so a caller can tell it from one that
    // counted.
    QCOMPARE(lines.add(product).change, CartLines::Change::Unchanged);
    QCOMPARE(l->Qty, 99.0);
    QCOMPARE(m_app->shoppingCart.size(), 1);
    QCOMPARE(m_app->badgeNumber(), QStringLiteral("99"));
}

void tst_CartLines::groupSevenLineIsNeverRaised()
{
    auto promo = line(QStringLiteral("P1"), Selected, 1, 1, -7.5);
    promo->Item_SubCatGroupID = 7;
    append(promo);
    auto product = catalogue(QStringLiteral("P1"));
    CartLines lines(*m_app);
    // The search passes over the promotion line, so the product becomes a line of its own: two
    // lines with one code and date, and the promotion's quantity stays 1.
    QCOMPARE(lines.add(product).line, product);
    QCOMPARE(promo->Qty, 1.0);
    QCOMPARE(product->Qty, 1.0);
    QCOMPARE(m_app->shoppingCart.size(), 2);
    // A promotion record itself is never made a line by the catalogue.
    auto promoRecord = catalogue(QStringLiteral("SAVE7"));
    promoRecord->Item_SubCatGroupID = 7;
    QCOMPARE(lines.add(promoRecord).change, CartLines::Change::Unchanged);
    QCOMPARE(lines.setQuantity(promoRecord, 3).change, CartLines::Change::Unchanged);
    QCOMPARE(m_app->shoppingCart.size(), 2);
}

void tst_CartLines::catalogueRecordMirrorsItsLine()
{
    auto l = line(QStringLiteral("P1"), Selected, 2, 2);
    append(l);
    auto product = catalogue(QStringLiteral("P1"));
    // Counting starts from the line's 2, not the record's 0, and the result, 3, is written to
    // both.
    CartLines(*m_app).add(product);
    QCOMPARE(l->Qty, 3.0);
    QCOMPARE(product->Qty, 3.0);
    QCOMPARE(product->AddRemoveItemImageURL, CartLines::InCartPicture);
    QCOMPARE(m_app->shoppingCart.size(), 1);
}

void tst_CartLines::minus()
{
    auto product = catalogue(QStringLiteral("P1"));
    CartLines lines(*m_app);
    lines.add(product);
    QCOMPARE(lines.minus(product).change, CartLines::Change::Changed);
    QCOMPARE(product->Qty, 0.0);
    QCOMPARE(product->AddRemoveItemImageURL, CartLines::AddPicture);
    QCOMPARE(m_app->shoppingCart.size(), 1); // the line stays, at 0
    // With nothing to count the badge text is empty, not "0".
    QCOMPARE(m_app->badgeNumber(), QString());
    // The quantity never goes below 0, and a tap at 0 is reported as Unchanged.
    QCOMPARE(lines.minus(product).change, CartLines::Change::Unchanged);
    QCOMPARE(product->Qty, 0.0);
    // Found again by the next add: no second line.
    lines.add(product);
    QCOMPARE(product->Qty, 1.0);
    QCOMPARE(m_app->shoppingCart.size(), 1);

    // A record with no line and no date: minus lowers its own quantity from 2 to 1 and puts
    // nothing in the cart.
    auto loose = catalogue(QStringLiteral("P2"));
    loose->Qty = 2;
    QCOMPARE(lines.minus(loose).change, CartLines::Change::Changed);
    QCOMPARE(loose->Qty, 1.0);
    QCOMPARE(m_app->shoppingCart.size(), 1);
}

void tst_CartLines::minusLeavesALineOfAnotherDateAlone()
{
    auto friday = line(QStringLiteral("P1"), OtherDay, 5, 5);
    append(friday);
    // Tuesday has no line of P1, and the record passed in is Friday's line. Unlike the loose
    // record in minus(), it has a date of its own, so its 5 must not drop.
    QCOMPARE(CartLines(*m_app).minus(friday).change, CartLines::Change::Unchanged);
    QCOMPARE(friday->Qty, 5.0);
}

void tst_CartLines::typedQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limitedQty");
    QTest::addColumn<int>("limitPerOrder");
    QTest::addColumn<int>("quantity");
    QTest::newRow("within the limits") << "4" << 99 << 99 << 4;
    // 150 is cut to 20 and then to 10; with the limits swapped, as in the next row, the result is
    // the same.
    QTest::newRow("limited, then per order") << "150" << 20 << 10 << 10;
    QTest::newRow("per order above limited") << "150" << 10 << 20 << 10;
    QTest::newRow("exactly the limit") << "10" << 20 << 10 << 10;
    QTest::newRow("zero") << "0" << 99 << 99 << 0;
    QTest::newRow("negative") << "-3" << 99 << 99 << 0;
    QTest::newRow("letters") << "abc" << 99 << 99 << 0;
    QTest::newRow("empty") << "" << 99 << 99 << 0;
    // Reading stops at the first character that is not a digit, so "7 bags" gives 7 and "2.5"
    // gives 2, not 3.
    QTest::newRow("leading digits") << "7 bags" << 99 << 99 << 7;
    QTest::newRow("decimal") << "2.5" << 99 << 99 << 2;
    // The digits have to start the text; a space before them gives 0.
    QTest::newRow("leading space") << " 5" << 99 << 99 << 0;
    // Too large a number must end at the limit. Wrapped to 32 bits, or treated as unreadable, it
    // would come out as a small, negative or zero quantity.
    QTest::newRow("beyond 32 bits") << "99999999999" << 99 << 99 << 99;
    QTest::newRow("far beyond 64 bits") << QString(40, u'9') << 99 << 99 << 99;
    // With no lower limit the result stops at the largest int. The ceiling of 99 is not applied by
    // typedQuantity itself, but by limitOf.
    QTest::newRow("beyond 32 bits, no limit")
        << "99999999999" << std::numeric_limits<int>::max() << std::numeric_limits<int>::max()
        << std::numeric_limits<int>::max();
    // A limit below 0 gives 0, never a negative quantity.
    QTest::newRow("negative limit") << "5" << -1 << 99 << 0;
    // Only 0 to 9 count as digits, although Unicode classes this character as a digit too.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0663") << 99 << 99 << 0;
}

void tst_CartLines::typedQuantity()
{
    QFETCH(QString, text);
    QFETCH(int, limitedQty);
    QFETCH(int, limitPerOrder);
    QFETCH(int, quantity);
    QCOMPARE(CartLines::typedQuantity(text, limitedQty, limitPerOrder), quantity);
}

void tst_CartLines::setQuantity()
{
    CartLines lines(*m_app);
    auto product = catalogue(QStringLiteral("P1"));
    // Setting 0 for a product without a line must not leave an empty line in the cart.
    lines.setQuantity(product, 0);
    QCOMPARE(m_app->shoppingCart.size(), 0);
    QCOMPARE(product->Qty, 0.0);
    QCOMPARE(lines.setQuantity(product, 4).change, CartLines::Change::Appended);
    QCOMPARE(m_app->shoppingCart.size(), 1);
    QCOMPARE(product->Qty, 4.0);
    QCOMPARE(product->DeliveryDate, Selected);
    // Once there is a line, 0 keeps it in the cart, as minus does.
    QCOMPARE(lines.setQuantity(product, 0).change, CartLines::Change::Changed);
    QCOMPARE(product->Qty, 0.0);
    QCOMPARE(m_app->shoppingCart.size(), 1);
    // A negative quantity is taken as 0, and the outcome still names the line.
    QCOMPARE(lines.setQuantity(product, -3).line, product);
    QCOMPARE(product->Qty, 0.0);
}

void tst_CartLines::setQuantityOnALineOfAnotherDate()
{
    auto friday = line(QStringLiteral("P1"), OtherDay, 5, 5);
    append(friday);
    CartLines lines(*m_app);
    // The answer is about the selected date, so Friday's 5 is not reported even though Friday's
    // own line is asked about.
    QCOMPARE(lines.quantityOf(friday), 0.0);
    QCOMPARE(lines.setQuantity(friday, 0).change, CartLines::Change::Changed);
    QCOMPARE(m_app->shoppingCart.size(), 1);
    QCOMPARE(friday->Qty, 5.0);
    QCOMPARE(friday->DeliveryDate, OtherDay);
    // A quantity above 0 makes a Tuesday line with exactly 3; Friday's 5 is neither moved nor
    // added in.
    const CartLines::Outcome out = lines.setQuantity(friday, 3);
    QCOMPARE(out.change, CartLines::Change::Appended);
    QCOMPARE(out.line->Qty, 3.0);
    QCOMPARE(out.line->DeliveryDate, Selected);
    QCOMPARE(friday->Qty, 5.0);
}

void tst_CartLines::oneLinePerProductAndDate()
{
    // A list record, a second list record of the same product (a later load), the
    // details of a line of another date, a typed quantity: one Tuesday line in the end.
    append(line(QStringLiteral("P1"), OtherDay, 2, 2));
    CartLines lines(*m_app);
    auto first = catalogue(QStringLiteral("P1"));
    auto second = catalogue(QStringLiteral("P1"));
    // The record becomes the Tuesday line with 1; the steps after it take that line to 2, 3, 7 and
    // finally 6.
    lines.add(first);
    // The second record only copies the 1. It never becomes a line, so what is done through it
    // must reach the first record.
    lines.takeOver({second});
    QCOMPARE(second->Qty, 1.0);
    lines.add(second);
    // The first line in the cart is Friday's, so this is an add from another date: Tuesday goes to
    // 3 and Friday stays at 2.
    lines.add(m_app->shoppingCart.source().first());
    lines.setQuantity(second, 7);
    lines.minus(first);
    QCOMPARE(linesOf(*m_app, QStringLiteral("P1"), Selected), 1);
    QCOMPARE(linesOf(*m_app, QStringLiteral("P1"), OtherDay), 1);
    // The first record is the line itself, so it shows the final 7 - 1 = 6 although other records
    // were used in between.
    QCOMPARE(first->Qty, 6.0);
    QCOMPARE(m_app->shoppingCart.source().first()->Qty, 2.0);
    QCOMPARE(m_app->itemCount(), 6.0);
}

QTEST_GUILESS_MAIN(tst_CartLines)
#include "tst_cartlines.moc"
