// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/zeltomobile.h"
#include "testhelpers.h"

#include <QTest>

using namespace TestHelpers;

namespace {
// Both dates are Wednesdays, the weekday passed to customer(), one week apart. The selected one is
// the later, so the other stands for an earlier order.
const QString Selected = QStringLiteral("2026-12-30");
const QString Other = QStringLiteral("2026-12-23");

// Brings the app to the state in which lineForSelectedDate() can make a line: without a selected
// date it returns null, as noSelectedDate() checks. The deadline supplies the new line's
// DeliveryCutoff.
void select(ZELTO_Mobile &s)
{
    s.setUser(customer(QStringLiteral("C1"), 1, QStringLiteral("Wednesday")));
    s.setSelectedDeliveryDate(local(2026, 12, 30));
    s.setSelectedDeadline(local(2026, 12, 29, 15, 10));
}
} // namespace

/// The catalogue's records and the cart lines of the selected date.
class tst_CatalogueLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheSelectedDatesLine_data();
    void findsTheSelectedDatesLine();
    void catalogueRecordBecomesTheLine();
    void lineOfAnotherDateIsNotMoved();
    void noSelectedDate();
    void changeOfDateShowsTheNewDatesQuantities();
};

// Only the first row matches on code, date and group together; each of the others breaks one of
// the three.
void tst_CatalogueLines::findsTheSelectedDatesLine_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::newRow("same code and date") << Selected << 1 << "A" << true;
    QTest::newRow("another date") << Other << 1 << "A" << false;
    QTest::newRow("promotion line") << Selected << 7 << "A" << false;
    QTest::newRow("another product") << Selected << 1 << "B" << false;
}

void tst_CatalogueLines::findsTheSelectedDatesLine()
{
    QFETCH(QString, date);
    QFETCH(int, group);
    QFETCH(QString, code);
    QFETCH(bool, found);
    ZELTO_Mobile s;
    select(s);
    auto l = line(code, date, 1, 2);
    l->Item_SubCatGroupID = group;
    s.shoppingCart.append(l);
    // Filtered out by a screen: still the line of that date.
    s.shoppingCart.setFilter([](const ProductPtr &) { return false; });
    auto record = line(QStringLiteral("A"), QString(), 0, 0);
    // The plain search has to run before the call below, which puts the record into the cart when
    // nothing matches. In the opposite order the search would find that record instead of
    // returning null.
    QCOMPARE(s.findLineForSelectedDate(record), found ? l : ProductPtr());
    QCOMPARE(s.lineForSelectedDate(record) == l, found);
    // Counted on source() because the filter hides every line. A found line leaves one entry;
    // otherwise the record has been appended as the second.
    QCOMPARE(s.shoppingCart.source().size(), found ? 1 : 2);
}

void tst_CatalogueLines::catalogueRecordBecomesTheLine()
{
    ZELTO_Mobile s;
    select(s);
    auto record = line(QStringLiteral("A"), QString(), 0, 0);
    s.productList.append(record);
    // The record has no date yet, so it is stamped with the selected one and used as the line
    // itself; no copy is made.
    const ProductPtr made = s.lineForSelectedDate(record);
    QCOMPARE(made, record);
    QCOMPARE(record->DeliveryDate, Selected);
    QCOMPARE(record->DeliveryCutoff, QStringLiteral("2026-12-29")); // the selected deadline's date
    QCOMPARE(s.shoppingCart.source(), QList<ProductPtr>{ record });
    QCOMPARE(s.lineForSelectedDate(record), record); // found, not made twice
    QCOMPARE(s.shoppingCart.source().size(), 1);
}

void tst_CatalogueLines::lineOfAnotherDateIsNotMoved()
{
    ZELTO_Mobile s;
    select(s);
    auto other = line(QStringLiteral("A"), Other, 2, 5);
    other->OrderDiscount = 10;
    other->OrderPrice = 4;
    s.shoppingCart.append(other);
    // The same object is in the cart and in the product list, so reusing it for the new date would
    // change the earlier order as well.
    s.productList.append(other);
    const ProductPtr made = s.lineForSelectedDate(other);
    QVERIFY(made && made != other);
    QCOMPARE(made->DeliveryDate, Selected);
    QCOMPARE(made->Qty, 0.0);
    QCOMPARE(made->OrderQty, 0.0);
    QCOMPARE(made->OrderDiscount, 0.0);
    QCOMPARE(made->OrderPrice, 0.0);
    // Product data such as the regular price is carried over to the new line, while quantity,
    // ordered quantity, discount and order price start at 0.
    QCOMPARE(made->RegularPrice, other->RegularPrice);
    // The list now shows the new line in place of the old one, so later taps act on the selected
    // date. The cart keeps both, the old one first.
    QCOMPARE(s.productList.source(), QList<ProductPtr>{ made });
    QCOMPARE(s.shoppingCart.source(), (QList<ProductPtr>{ other, made }));
    QCOMPARE(other->DeliveryDate, Other);
    QCOMPARE(other->Qty, 5.0);
    QCOMPARE(other->OrderQty, 2.0);
}

void tst_CatalogueLines::noSelectedDate()
{
    ZELTO_Mobile s;
    auto record = line(QStringLiteral("A"), QString(), 0, 0);
    QVERIFY(!s.lineForSelectedDate(record));
    // A null record gives null back and, like the record above, leaves the cart empty.
    QVERIFY(!s.lineForSelectedDate(nullptr));
    QVERIFY(s.shoppingCart.source().isEmpty());
}

void tst_CatalogueLines::changeOfDateShowsTheNewDatesQuantities()
{
    ZELTO_Mobile s;
    s.setUser(customer(QStringLiteral("C1"), 1, QStringLiteral("Wednesday")));
    s.setSelectedDeliveryDate(local(2026, 12, 23));
    auto first = line(QStringLiteral("A"), Other, 2, 5);
    auto second = line(QStringLiteral("A"), Selected, 1, 3);
    auto plainB = line(QStringLiteral("B"), QString(), 0, 4);
    s.shoppingCart.append(first);
    s.shoppingCart.append(second);
    // The list shows the earlier date's cart line itself, which is why a plain write of the new
    // quantity would spoil that order.
    s.productList.append(first);
    s.productList.append(plainB);
    // The customer picks the later date on the calendar.
    s.setSelectedDeliveryDate(local(2026, 12, 30));
    // Setting the date is followed by this call, which refreshes the list. Product A has to show 3
    // from the later line, and B drops from 4 to 0 because it has no line.
    s.takeOverQuantities();
    const QList<ProductPtr> shown = s.productList.toList();
    QCOMPARE(shown.size(), 2);
    // The list must hold a separate record here: writing 3 into first would lose its 5, and second
    // remains the cart's own line.
    QVERIFY(shown.at(0) != first && shown.at(0) != second);
    QCOMPARE(shown.at(0)->Qty, 3.0);
    QCOMPARE(shown.at(1), plainB);
    QCOMPARE(plainB->Qty, 0.0);
    QCOMPARE(first->Qty, 5.0); // the earlier date keeps its unsent change
    QCOMPARE(first->DeliveryDate, Other);
    QCOMPARE(second->Qty, 3.0);
    // And back: the first date's line shows its own quantity again.
    s.setSelectedDeliveryDate(local(2026, 12, 23));
    s.takeOverQuantities();
    QCOMPARE(s.productList.at(0)->Qty, 5.0);
    // Whatever object the list holds, looking it up leads back to the original line, so no second
    // line is made for the first date.
    QCOMPARE(s.lineForSelectedDate(s.productList.at(0)), first);
}

// Runs without a GUI; the moc include below belongs to the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(tst_CatalogueLines)
#include "tst_cataloguelines.moc"
