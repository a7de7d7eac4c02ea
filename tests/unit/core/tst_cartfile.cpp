// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "testhelpers.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace TestHelpers;

namespace {
// Delivery dates in the ISO form that a cart line's DeliveryDate holds. They are two Wednesdays a
// week apart, so a test can have changes for the date on screen and for another open date at once.
const QString Selected = QStringLiteral("2026-12-23");
const QString Other = QStringLiteral("2026-12-30");
// This is 19 hours and 10 minutes before the deadline that prepare() sets (22 December, 15:10).
// Both dates are therefore still open when a file is written at this moment, but Selected closes
// before such a file is a day old.
const QDateTime WrittenAt = local(2026, 12, 21, 20, 0);

// A missing file reads as an empty array, so tests can poll this with contains() before the first
// write has happened. Use fileExists() where absence itself matters.
QByteArray stored()
{
    return PrivateStorage::read(QStringLiteral("cart.xml")).value_or(QByteArray());
}

// Unlike stored(), this tells a file that is there from one that was removed.
bool fileExists()
{
    return PrivateStorage::exists(QStringLiteral("cart.xml"));
}

/// A session with a customer, a selected date and deadline, at the time of writing.
void prepare(ZELTO_Mobile &s)
{
    // The pin holds for the whole process, not just for this session. Later sessions in the same
    // test run at this moment too, until the test pins another one or cleanup() releases the
    // clock.
    Clock::pin(WrittenAt);
    s.setUser(customer());
    s.setSelectedDeliveryDate(local(2026, 12, 23));
    s.setSelectedDeadline(local(2026, 12, 22, 15, 10));
}

// Returns the names of the direct children of the first element called parent, in document order.
// With "shoppingcart" as the parent (depth 1), "products" at depth 2 is listed, while "product" at
// depth 3 is not.
QStringList childNames(const QByteArray &xml, const QString &parent)
{
    QXmlStreamReader r(xml);
    QStringList names;
    int depth = 0, parentDepth = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            // Only the first match sets parentDepth. Later elements of the same name are treated
            // like any others, so a second product would not add its children to the list.
            if (parentDepth < 0 && r.name() == parent)
                parentDepth = depth;
            else if (parentDepth >= 0 && depth == parentDepth + 1)
                names << r.name().toString();
        } else if (r.isEndElement()) {
            // The test comes before the decrement because depth still belongs to the element being
            // closed. While no parent has been found, parentDepth is -1 and cannot match, as depth
            // is at least 1 here.
            if (depth == parentDepth)
                return names;
            --depth;
        }
    }
    // Reached when the parent never occurred or never closed. A parse error also makes atEnd()
    // true, so broken XML ends the loop with the names read so far and the caller's comparison
    // shows the difference.
    return names;
}
} // namespace

// Tests how unsent cart changes are written to cart.xml, read back, offered and merged. A
// ZELTO_Mobile object stands for one run of the app: a test lets one session write the file, then
// creates another to play the next launch, and the two share only PrivateStorage and the pinned
// clock. In a cart line Qty is the quantity wanted, while in the file and in the lines read from
// it Qty is the change still to be sent. That difference underlies most of the numbers below.
class tst_CartFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Test mode moves the standard locations to separate test directories, so that nothing
    // resolved through QStandardPaths touches the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void dateText_data();
    void dateText();
    void dateTextIgnoresSystemLocale();
    void parseDateTextRejects_data();
    void parseDateTextRejects();
    void documentLayout();
    void changeInShortestText();
    void roundTrip();
    void unchangedCartWritesNothing();
    void emptyCartWritesNothing();
    void ownFileRemovedWhenChangesUndone();
    void filteredCartWritesShownLinesOnly();
    void writtenSoonAfterChange_data();
    void writtenSoonAfterChange();
    void earlierRunsFile_data();
    void earlierRunsFile();
    void age_data();
    void age();
    void garbage_data();
    void garbage();
    void everyTruncationIsSafe();
    void readOncePerRun();
    void mergeIntoCart();
    void mergeKeepsOtherDates();
    void mergedLineSendsItsChange_data();
    void mergedLineSendsItsChange();
    void mergedChangeAddsExactly();
    void mergeIntoLineOfItsOwnDate_data();
    void mergeIntoLineOfItsOwnDate();
    void mergeNeverGoesBelowNothing();
    void mergeSkipsChangeThatReachedTheService_data();
    void mergeSkipsChangeThatReachedTheService();
    void offeredOnlyToItsCustomer_data();
    void offeredOnlyToItsCustomer();
    void closedDatesAreNotOffered_data();
    void closedDatesAreNotOffered();
    void decidedOfferIsNeverOfferedAgain_data();
    void decidedOfferIsNeverOfferedAgain();
    void forgetOtherCustomersCart_data();
    void forgetOtherCustomersCart();

private:
    // Held by pointer so that each test row can have a new directory. Destroying the object
    // deletes the directory with any cart.xml left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before every data row, not just once per test function, so no row sees a file
// that an earlier row left behind.
void tst_CartFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    PrivateStorage::setDirectory(m_dir->path());
}

// Runs after failed rows as well, so a pinned clock cannot leak into the next test. The storage is
// pointed away from the directory before the directory is deleted.
void tst_CartFile::cleanup()
{
    Clock::release();
    PrivateStorage::setDirectory(QString());
    m_dir.reset();
}

// The rows cover both offsets of the local zone (-0800 in winter, -0700 in summer), a day of the
// month without a leading zero, and a time of day that keeps its zeros.
void tst_CartFile::dateText_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    QTest::newRow("winter") << local(2026, 12, 22, 15, 10) << "Tue Dec 22 15:10:00 GMT-0800 2026";
    QTest::newRow("summer, one-digit day") << local(2026, 7, 1, 9, 5, 7) << "Wed Jul 1 09:05:07 GMT-0700 2026";
    QTest::newRow("midnight") << local(2027, 1, 3) << "Sun Jan 3 00:00:00 GMT-0800 2027";
    // Midnight UTC on the 23rd is eight hours earlier in local time, so the text must show 16:00
    // on the 22nd. The day changes along with the hour.
    QTest::newRow("given in UTC") << QDateTime(QDate(2026, 12, 23), QTime(0, 0), Qt::UTC) << "Tue Dec 22 16:00:00 GMT-0800 2026";
}

void tst_CartFile::dateText()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(CartFile::dateText(moment), text);
    // QDateTime compares moments, not their representation, so the row given in UTC passes
    // although the text carries a local offset.
    QCOMPARE(CartFile::parseDateText(text), moment);
}

void tst_CartFile::dateTextIgnoresSystemLocale()
{
    const QLocale before;
    // With German as the default, day and month names taken from the default locale would differ
    // from the English ones in the file. Both directions run under it, since a reader that follows
    // the locale would break just as a writer would.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = CartFile::dateText(local(2026, 3, 2, 8, 0));
    const QDateTime back = CartFile::parseDateText(text);
    // Restored before the comparisons because a failing QCOMPARE returns from the function at once
    // and would leave German set for the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(text, QStringLiteral("Mon Mar 2 08:00:00 GMT-0800 2026"));
    QCOMPARE(back, local(2026, 3, 2, 8, 0));
}

// Apart from the empty and ISO rows, each text has a single faulty part. February 31 has the right
// shape and a day number that other months allow, so it needs a calendar check; the offset -0875
// has 75 minutes, beyond the 59 an hour can hold.
void tst_CartFile::parseDateTextRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("iso") << "2026-12-22T15:10:00";
    QTest::newRow("bad month") << "Tue Foo 22 15:10:00 GMT-0800 2026";
    QTest::newRow("bad day") << "Tue Feb 31 15:10:00 GMT-0800 2026";
    QTest::newRow("bad hour") << "Tue Dec 22 25:10:00 GMT-0800 2026";
    QTest::newRow("no offset") << "Tue Dec 22 15:10:00 2026";
    QTest::newRow("offset minutes") << "Tue Dec 22 15:10:00 GMT-0875 2026";
}

void tst_CartFile::parseDateTextRejects()
{
    QFETCH(QString, text);
    QVERIFY(!CartFile::parseDateText(text).isValid());
}

// Pins the exact format of the file, since a file written by one run has to be readable by a later
// one. It covers the start of the document, the order of the elements and the meaning of the
// quantities.
void tst_CartFile::documentLayout()
{
    ZELTO_Mobile s;
    prepare(s);
    // Ordered 2 and wanted 5, so the change to be saved is 3. The two fields set next differ in
    // their fate: ListImageURL is written to the file, Item_ContractNeeded is not.
    auto l = line(QStringLiteral("A"), Selected, 2, 5);
    l->ListImageURL = QStringLiteral("list.png");
    l->Item_ContractNeeded = QStringLiteral("yes");
    s.shoppingCart.append(l);
    s.cacheExiting();
    const QByteArray xml = stored();
    // The document starts directly with its root element, with neither an XML declaration nor a
    // UTF-8 byte order mark before it.
    QVERIFY(!xml.startsWith("<?xml"));
    QVERIFY(!xml.startsWith("\xEF\xBB\xBF"));
    QVERIFY(xml.startsWith("<shoppingcart><products><product><Item_Code>A</Item_Code>"));
    QCOMPARE(childNames(xml, QStringLiteral("shoppingcart")),
             (QStringList{ "products", "time", "OrderDeliveryDate", "OrderDeliveryCutoff", "CustCode", "Origin" }));
    // The comparison is exact and ordered, so adding, dropping or moving an element in the writer
    // means changing this list too. Item_ContractNeeded is absent although the line has a value
    // for it, and roundTrip() relies on the same omission.
    const QStringList expected = {
        "Item_Code", "INVID", "Item_SubCatGroupID", "Item_SCID", "WebName", "BrandName", "VendorCode", "OrderQty",
        "OrderDiscount", "OrderPrice", "Quantity", "Qty", "RegularPrice", "SpecialPrice", "GST_Code", "GST_Rate",
        "PST_Code", "PST_Rate", "BottleDeposit", "BottleDepositAmt", "PPTID", "PPTID_Image", "PPTID_Desc",
        "Item_LimitPerOrder", "Item_LimitedQty", "ProduceID", "Item_ProduceTypeID", "Item_New", "Item_Local",
        "Item_Organic", "Item_Vegan", "Item_WheatFree", "Item_FairTrade", "Item_GMOFree", "Item_YeastFree",
        "Item_Glutenfree", "Item_Frozen", "Item_InStock", "Item_CaseSize", "Item_NoQtyUpdate", "ShowCase",
        "RegularCasePrice", "SpecialCasePrice", "BuyingCase", "SavingCase", "ImagePath", "ListImageURL",
        "OrderWeekID", "TW_NW", "Description", "Ingredients", "Item_HideFromWeb", "DeliveryDate", "DeliveryCutoff",
        "State"
    };
    QCOMPARE(childNames(xml, QStringLiteral("product")), expected);
    QVERIFY(xml.contains("<State>unsent</State>"));
    QVERIFY(xml.contains("<OrderQty>2</OrderQty>"));
    // The file's Qty is the change, 5 - 2 = 3, and not the wanted quantity 5. A reader that took
    // it for the wanted quantity would lose what was already ordered.
    QVERIFY(xml.contains("<Qty>3</Qty>"));
    QVERIFY(xml.contains("<ListImageURL>list.png</ListImageURL>"));
    // The time of writing is a plain number of milliseconds since the epoch, unlike the two
    // delivery moments below, which use the text form of CartFile::dateText().
    QVERIFY(xml.contains(QByteArray("<time>") + QByteArray::number(WrittenAt.toMSecsSinceEpoch()) + "</time>"));
    QVERIFY(xml.contains("<OrderDeliveryDate>Wed Dec 23 00:00:00 GMT-0800 2026</OrderDeliveryDate>"));
    QVERIFY(xml.contains("<OrderDeliveryCutoff>Tue Dec 22 15:10:00 GMT-0800 2026</OrderDeliveryCutoff>"));
    QVERIFY(xml.contains("<CustCode>C100</CustCode>"));
}

// Quantities may be fractions, and their differences in doubles are not exact: 0.3 - 0.1 gives
// 0.19999999999999998, which must be written as 0.2. In the same way 0.1 + 0.2 gives
// 0.30000000000000004, and against an order of 0.3 that must count as no change, so line N is left
// out.
void tst_CartFile::changeInShortestText()
{
    ZELTO_Mobile s;
    prepare(s);
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0.1, 0.3));
    s.shoppingCart.append(line(QStringLiteral("N"), Selected, 0.3, 0.1 + 0.2)); // no change
    s.cacheExiting();
    const QByteArray xml = stored();
    QVERIFY2(xml.contains("<OrderQty>0.1</OrderQty><OrderDiscount>0</OrderDiscount><OrderPrice>0</OrderPrice>"
                          "<Quantity></Quantity><Qty>0.2</Qty>"),
             xml.constData());
    QVERIFY(!xml.contains("<Item_Code>N</Item_Code>"));
}

// Follows one cart from a writing session to a reading one. Of the three lines only the two with a
// change may arrive, in their original order, with their texts and numbers intact.
void tst_CartFile::roundTrip()
{
    ZELTO_Mobile writer;
    prepare(writer);
    auto more = line(QStringLiteral("A&B"), Selected, 2, 5, 3.99, 3.5);
    // The texts hold markup characters, an ampersand, accented letters, quotes and a line break,
    // so a writer that did not escape them or a reader that trimmed them would be noticed.
    more->WebName = QStringLiteral("Crème brûlée <6 pack> & co");
    more->Description = QStringLiteral("line one\nline two \"quoted\"");
    more->Item_SubCatGroupID = 12;
    more->OrderWeekID = 1409;
    more->Item_HideFromWeb = 0;
    more->GST_Rate = 5;
    more->DeliveryCutoff = QStringLiteral("2026-12-22");
    auto fewer = line(QStringLiteral("B"), Other, 3, 1);
    auto unchanged = line(QStringLiteral("C"), Selected, 2, 2);
    for (const auto &l : { more, fewer, unchanged })
        writer.shoppingCart.append(l);
    writer.cacheExiting();
    QVERIFY(fileExists());

    // One hour later is within the age limit and before the deadline, so neither can turn the
    // offer down. It also separates the time of reading from the time of writing, which is what
    // the check of writtenAt below depends on.
    Clock::pin(WrittenAt.addSecs(3600));
    ZELTO_Mobile reader;
    reader.setUser(customer());
    const CartFile::ReadResult r = reader.checkForCachedShoppingCart();
    QCOMPARE(r.outcome, CartFile::ReadResult::Outcome::Offered);
    QVERIFY(reader.checkedForCacheData);
    QVERIFY(fileExists()); // stays until declined, sent or signed out
    QCOMPARE(r.deliveryDate, local(2026, 12, 23));
    QCOMPARE(r.deadline, local(2026, 12, 22, 15, 10));
    QCOMPARE(r.writtenAt, WrittenAt);
    // Line C, wanted exactly as ordered, was never written, which leaves two of the three lines.
    QCOMPARE(reader.cachedShoppingCart.size(), 2);
    const ProductPtr a = reader.cachedShoppingCart.at(0);
    QCOMPARE(a->Item_Code, more->Item_Code);
    QCOMPARE(a->WebName, more->WebName);
    QCOMPARE(a->Description, more->Description);
    QCOMPARE(a->OrderQty, 2.0);
    QCOMPARE(a->Qty, 3.0); // the unsent change
    QCOMPARE(a->RegularPrice, 3.99);
    QCOMPARE(a->SpecialPrice, 3.5);
    QCOMPARE(a->Item_SubCatGroupID, 12);
    QCOMPARE(a->OrderWeekID, 1409);
    QCOMPARE(a->GST_Rate, 5.0);
    QCOMPARE(a->DeliveryDate, Selected);
    QCOMPARE(a->DeliveryCutoff, QStringLiteral("2026-12-22"));
    // The field has no element in the file, so a line that was read back has it empty whatever the
    // writer's line held.
    QVERIFY(a->Item_ContractNeeded.isEmpty());
    const ProductPtr b = reader.cachedShoppingCart.at(1);
    QCOMPARE(b->Item_Code, QStringLiteral("B"));
    // Wanted 1 of 3 ordered gives 1 - 3 = -2. A reduction is a change like any other and has to
    // keep its sign.
    QCOMPARE(b->Qty, -2.0);
    QCOMPARE(b->DeliveryDate, Other);
}

void tst_CartFile::unchangedCartWritesNothing()
{
    // An earlier run's changes stay (as the offer's) when this run has none of its own.
    {
        ZELTO_Mobile earlier;
        prepare(earlier);
        earlier.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 2));
        earlier.cacheExiting();
    }
    ZELTO_Mobile s;
    prepare(s);
    s.shoppingCart.append(line(QStringLiteral("B"), Selected, 2, 2));
    // B is wanted as ordered (2 of 2), so this run has nothing to save. That alone must not remove
    // the file, because the changes in it belong to an earlier run and this session has not read
    // them yet.
    s.cacheExiting();
    QVERIFY(stored().contains("<Item_Code>A</Item_Code>"));
    QVERIFY(!stored().contains("<Item_Code>B</Item_Code>"));
}

// Without a change and without an earlier file, no empty document may be left behind for the next
// launch to find.
void tst_CartFile::emptyCartWritesNothing()
{
    ZELTO_Mobile s;
    prepare(s);
    s.cacheExiting();
    QVERIFY(!fileExists());
}

// The counterpart of unchangedCartWritesNothing(): a file this run wrote itself must go once none
// of its changes remain, or the next launch would offer changes the customer has taken back.
void tst_CartFile::ownFileRemovedWhenChangesUndone()
{
    ZELTO_Mobile s;
    prepare(s);
    auto a = line(QStringLiteral("A"), Selected, 2, 5);
    auto b = line(QStringLiteral("B"), Other, 1, 4);
    s.shoppingCart.append(a);
    s.shoppingCart.append(b);
    s.cacheExiting(); // on suspension
    QVERIFY(fileExists());
    // Puts A back to its ordered quantity, so that B's change from 1 to 4, hidden by the filter
    // set next, is the only one left. Judging by the visible lines alone would remove the file
    // here.
    a->Qty = 2;
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Selected; });
    s.cacheExiting(); // B's change is hidden by the filter, not undone: the file stays
    QVERIFY(stored().contains("<Item_Code>B</Item_Code>"));
    b->Qty = 1;
    s.cacheExiting(); // every change undone: the file of this run goes
    QVERIFY(!fileExists());
}

void tst_CartFile::filteredCartWritesShownLinesOnly()
{
    // A screen's filter hides lines, never the customer's changes: every open date's
    // unsent change is kept.
    ZELTO_Mobile s;
    prepare(s);
    s.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 1));
    s.shoppingCart.append(line(QStringLiteral("B"), Other, 0, 1));
    // The filter shows A only, while the writer has to work from the cart's unfiltered list; both
    // codes are therefore expected in the file.
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Selected; });
    s.cacheExiting();
    const QByteArray xml = stored();
    QVERIFY(xml.contains("<Item_Code>A</Item_Code>"));
    QVERIFY(xml.contains("<Item_Code>B</Item_Code>"));
}

// The rows are the three ways a session can announce a change: for one product, for products in
// general, and through a refresh of the cart's list. Each of them must lead to a write.
void tst_CartFile::writtenSoonAfterChange_data()
{
    QTest::addColumn<QString>("announcement");
    QTest::newRow("one product") << "product";
    QTest::newRow("several products") << "products";
    QTest::newRow("cart structure") << "cart";
}

void tst_CartFile::writtenSoonAfterChange()
{
    QFETCH(QString, announcement);
    ZELTO_Mobile s;
    prepare(s);
    auto a = line(QStringLiteral("A"), Selected, 0, 0);
    s.shoppingCart.append(a);
    // Setting Qty does not announce anything by itself, and this test never calls cacheExiting().
    // The file can therefore only come from the announcement that follows the assignment.
    const auto change = [&](double qty) {
        a->Qty = qty;
        if (announcement == u"product")
            s.notifyProductChanged(a);
        else if (announcement == u"products")
            s.notifyProductsChanged();
        else
            s.shoppingCart.refresh();
    };
    change(2);
    // The write need not happen within the announcing call. QTRY_VERIFY keeps the event loop
    // running and checks again until the text appears or its timeout ends.
    QTRY_VERIFY(stored().contains("<Item_Code>A</Item_Code>"));
    QVERIFY(stored().contains("<Qty>2</Qty>"));
    change(5);
    // Waits for the new quantity rather than for the file, which already exists from the first
    // write.
    QTRY_VERIFY(stored().contains("<Qty>5</Qty>"));
    QVERIFY(CartFile::parse(stored(), WrittenAt).outcome == CartFile::ReadResult::Outcome::Offered);
    change(0); // undone: the file of this run goes
    QTRY_VERIFY(!fileExists());
}

void tst_CartFile::earlierRunsFile_data()
{
    // What the welcome screen has done with an earlier run's file when this run's
    // change is announced.
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("earlierKept");
    // This run's changes are written at once, beside the earlier run's while its offer is
    // open (the writer takes in an unread file first, never overwrites it unread).
    QTest::newRow("not read yet") << "unread" << true;
    QTest::newRow("offered, not answered") << "open" << true;
    QTest::newRow("offered and taken") << "taken" << true;
    QTest::newRow("offered and declined") << "declined" << false;
}

// Three runs share one file: the first leaves a change of A, the second adds a change of B after
// treating the offer as the row says, and the third shows what a relaunch would offer.
void tst_CartFile::earlierRunsFile()
{
    QFETCH(QString, stage);
    QFETCH(bool, earlierKept);
    {
        ZELTO_Mobile earlier;
        prepare(earlier);
        earlier.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 2));
        earlier.cacheExiting();
    }
    const QByteArray earlierFile = stored();
    QVERIFY(earlierFile.contains("<Item_Code>A</Item_Code>"));

    ZELTO_Mobile s;
    prepare(s);
    // In the "unread" row this step is left out, so the announcement below meets a file whose
    // content the session has not yet taken in.
    if (stage != u"unread")
        QCOMPARE(s.checkForCachedShoppingCart().outcome, CartFile::ReadResult::Outcome::Offered);
    if (stage == u"taken")
        s.cartIntent()->offer()->take();
    else if (stage == u"declined")
        s.cartIntent()->offer()->decline();
    s.shoppingCart.append(line(QStringLiteral("B"), Selected, 0, 3));
    s.notifyProductsChanged();
    // B's arrival proves that this run has written the file. Only then does the presence or
    // absence of A say something about how the earlier run's changes were treated.
    QTRY_VERIFY(stored().contains("<Item_Code>B</Item_Code>"));
    QCOMPARE(stored().contains("<Item_Code>A</Item_Code>"), earlierKept);

    // A relaunch offers what the file holds.
    ZELTO_Mobile next;
    // The clock is still at WrittenAt and the customer is the same, so age, deadline and ownership
    // cannot affect what is offered here.
    next.setUser(customer());
    const CartFile::ReadResult r = next.checkForCachedShoppingCart();
    QCOMPARE(r.outcome, CartFile::ReadResult::Outcome::Offered);
    QStringList codes;
    for (const ProductPtr &l : r.lines)
        codes << l->Item_Code;
    QCOMPARE(codes.contains(QStringLiteral("A")), earlierKept);
    QVERIFY(codes.contains(QStringLiteral("B")));
}

// Two independent limits are tested: the age of the file, which lies between 23 and 25 hours, and
// the deadline of the line's own date. The first two rows use Other because 23 hours after
// WrittenAt is 19:00 on the 22nd, when Selected is already closed. The last row is written at
// 15:00 and read at 16:00, with the 15:10 deadline in between.
void tst_CartFile::age_data()
{
    QTest::addColumn<QString>("date"); // the changed line's delivery date
    QTest::addColumn<QDateTime>("writtenAt");
    QTest::addColumn<qint64>("ageHours");
    QTest::addColumn<bool>("offered");
    QTest::newRow("23 hours, its date open") << Other << WrittenAt << qint64(23) << true;
    QTest::newRow("25 hours") << Other << WrittenAt << qint64(25) << false;
    QTest::newRow("an hour, its date closed") << Selected << local(2026, 12, 22, 15, 0) << qint64(1) << false;
}

void tst_CartFile::age()
{
    QFETCH(QString, date);
    QFETCH(QDateTime, writtenAt);
    QFETCH(qint64, ageHours);
    QFETCH(bool, offered);
    {
        ZELTO_Mobile s;
        prepare(s);
        // Has to come after prepare(), which pins the clock to WrittenAt and would overwrite the
        // row's own moment.
        Clock::pin(writtenAt);
        s.shoppingCart.append(line(QStringLiteral("A"), date, 0, 1));
        s.cacheExiting();
        QVERIFY(fileExists());
    }
    Clock::pin(writtenAt.addSecs(ageHours * 3600));
    ZELTO_Mobile reader;
    const CartFile::ReadResult r = reader.checkForCachedShoppingCart();
    QCOMPARE(r.outcome, offered ? CartFile::ReadResult::Outcome::Offered : CartFile::ReadResult::Outcome::Stale);
    // A stale file is deleted by the check itself, while an offered one stays on disk.
    QCOMPARE(fileExists(), offered);
    QCOMPARE(reader.cachedShoppingCart.size(), offered ? 1 : 0);
}

// Each row gives the raw content of cart.xml and the number of lines that should be read from it,
// with -1 for content that must be rejected as a whole.
void tst_CartFile::garbage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("lines"); // -1: discarded
    const QByteArray time = QByteArray::number(WrittenAt.toMSecsSinceEpoch());
    // A valid ending shared by the rows, from the time to the closing root tag. A row that uses it
    // is rejected for the one thing it changes and not for a missing time or deadline.
    const QByteArray tail = "<time>" + time + "</time><OrderDeliveryDate>Wed Dec 23 00:00:00 GMT-0800 2026"
                            "</OrderDeliveryDate><OrderDeliveryCutoff>Tue Dec 22 15:10:00 GMT-0800 2026"
                            "</OrderDeliveryCutoff></shoppingcart>";
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("white space") << QByteArray("  \n") << -1;
    QTest::newRow("plain text") << QByteArray("hello") << -1;
    QTest::newRow("truncated") << QByteArray("<shoppingcart><products><product><Item_Code>A</Item") << -1;
    // The explicit length of 5 is needed because the content starts with a zero byte, at which a
    // plain C string would end and leave the array empty.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<\x01", 5) << -1;
    // The 15 characters cut off are the closing tag "</shoppingcart>", so the document is well
    // formed under its other root name and only that name is at fault.
    QTest::newRow("other root") << QByteArray("<cart><products/>" + tail.chopped(15) + "</cart>") << -1;
    QTest::newRow("document type") << QByteArray("<!DOCTYPE shoppingcart [<!ENTITY a \"aaaa\">]><shoppingcart><products/>" + tail) << -1;
    // Skips the valid time at the start of the shared ending, so that "soon" is the only time in
    // the document. The next row does the same for a negative number.
    QTest::newRow("time not a number") << QByteArray("<shoppingcart><products/><time>soon</time>" + tail.mid(tail.indexOf("<OrderDeliveryDate>"))) << -1;
    QTest::newRow("negative time") << QByteArray("<shoppingcart><products/><time>-5</time>" + tail.mid(tail.indexOf("<OrderDeliveryDate>"))) << -1;
    QTest::newRow("no deadline") << QByteArray("<shoppingcart><products/><time>" + time + "</time></shoppingcart>") << -1;
    QTest::newRow("deadline unreadable") << QByteArray("<shoppingcart><products/>" + tail).replace("Tue Dec 22 15:10:00", "Tuesday") << -1;
    QTest::newRow("no products element") << QByteArray("<shoppingcart>" + tail) << -1;
    // Damage inside a product does not reject the file. Unknown elements are passed over and
    // "many" and "two" read as 0, but the third product has no Item_Code and is dropped, which
    // leaves A and B as the 2 lines.
    QTest::newRow("unknown elements and non-numbers")
        << QByteArray("<shoppingcart><extra>x</extra><products><product><Item_Code>A</Item_Code><Qty>many</Qty>"
                      "<OrderQty>two</OrderQty><Colour>red</Colour><DeliveryDate>2026-12-23</DeliveryDate></product>"
                      "<product><Item_Code>B</Item_Code><Qty>1.5</Qty><DeliveryDate>2026-12-23</DeliveryDate>"
                      "</product><product><Qty>3</Qty></product><note/></products>" + tail)
        << 2;
}

void tst_CartFile::garbage()
{
    QFETCH(QByteArray, content);
    QFETCH(int, lines);
    // Written straight to the storage, bypassing CartFile, so that content its writer would not
    // produce can be put in place.
    QVERIFY(PrivateStorage::write(QStringLiteral("cart.xml"), content));
    // A minute later the file is still fresh, so a rejection comes from its content and not from
    // its age.
    Clock::pin(WrittenAt.addSecs(60));
    ZELTO_Mobile s;
    const CartFile::ReadResult r = s.checkForCachedShoppingCart();
    QVERIFY(s.checkedForCacheData);
    if (lines < 0) {
        // Content that cannot be read is removed, not just ignored, so later launches do not meet
        // it again.
        QCOMPARE(r.outcome, CartFile::ReadResult::Outcome::Discarded);
        QVERIFY(!fileExists());
        QVERIFY(s.cachedShoppingCart.isEmpty());
    } else {
        QCOMPARE(r.outcome, CartFile::ReadResult::Outcome::Offered);
        // The total is compared because the reader divides its lines between two lists, and this
        // test is about how many were readable, not about which list they went to.
        QCOMPARE(r.lines.size() + r.sentLines.size(), lines);
        // A change of nothing ("many" reads as 0) is not offered.
        QCOMPARE(s.cachedShoppingCart.size(), lines - 1);
        QCOMPARE(s.cachedShoppingCart.at(0)->Item_Code, QStringLiteral("B"));
        QCOMPARE(s.cachedShoppingCart.at(0)->Qty, 1.5);
    }
}

// Cuts a real document after every possible number of bytes, as an interrupted write might.
// Whatever the cut, the result must be discarded as a whole; offering the lines read so far would
// present part of the changes as all of them.
void tst_CartFile::everyTruncationIsSafe()
{
    ZELTO_Mobile s;
    prepare(s);
    auto l = line(QStringLiteral("A&B"), Selected, 2, 5);
    l->WebName = QStringLiteral("Café <x>");
    s.shoppingCart.append(l);
    s.cacheExiting();
    const QByteArray whole = stored();
    QVERIFY(!whole.isEmpty());
    int offered = 0;
    // The bound leaves out the complete document. As n counts bytes, the cuts also fall inside the
    // escaped ampersand and the accented letter, not just between tags.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const CartFile::ReadResult r = CartFile::parse(whole.left(n), WrittenAt);
        QVERIFY(r.outcome == CartFile::ReadResult::Outcome::Discarded);
        offered += r.lines.size();
    }
    QCOMPARE(offered, 0);
    // The control case: the uncut document yields its one line, so the rejections above are due to
    // the cuts alone.
    QCOMPARE(CartFile::parse(whole, WrittenAt).lines.size(), 1);
}

void tst_CartFile::readOncePerRun()
{
    {
        ZELTO_Mobile earlier;
        prepare(earlier);
        earlier.shoppingCart.append(line(QStringLiteral("A"), Selected, 0, 1));
        earlier.cacheExiting();
    }
    ZELTO_Mobile s;
    prepare(s);
    QCOMPARE(s.checkForCachedShoppingCart().outcome, CartFile::ReadResult::Outcome::Offered);
    QCOMPARE(s.cachedShoppingCart.size(), 1);
    // The file is still on disk, yet a second check in the same session reports NoFile and leaves
    // the list alone. Reading it again would offer the same changes twice.
    QCOMPARE(s.checkForCachedShoppingCart().outcome, CartFile::ReadResult::Outcome::NoFile);
    QCOMPARE(s.cachedShoppingCart.size(), 1);
    ZELTO_Mobile none;
    CartFile::remove();
    QCOMPARE(none.checkForCachedShoppingCart().outcome, CartFile::ReadResult::Outcome::NoFile);
    // The flag records that the check was made, not that something was found, so it is set even
    // without a file.
    QVERIFY(none.checkedForCacheData);
}

void tst_CartFile::mergeIntoCart()
{
    ZELTO_Mobile s;
    prepare(s);
    auto ordered = line(QStringLiteral("A"), Selected, 2, 2);
    s.shoppingCart.append(ordered);
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Selected; });
    // The Qty of these three is a change. A's 3 goes on top of the wanted 2 and gives 5; N has no
    // line in the cart and is added with 2; G takes away 3 from a line the cart does not have, so
    // nothing is added for it.
    const auto cachedA = line(QStringLiteral("A"), Selected, 2, 3);
    const auto cachedNew = line(QStringLiteral("N"), Selected, 0, 2);
    const auto cachedGone = line(QStringLiteral("G"), Selected, 3, -3);
    s.mergeCachedShoppingCart({ cachedA, cachedNew, cachedGone });
    QCOMPARE(ordered->Qty, 5.0);
    // The lists are compared by record: the existing line for A is changed in place, and the
    // cached record for N itself becomes the cart line.
    QCOMPARE(s.shoppingCart.toList(), (QList<ProductPtr>{ ordered, cachedNew }));
}

void tst_CartFile::mergeKeepsOtherDates()
{
    ZELTO_Mobile s;
    prepare(s);
    auto otherOrder = line(QStringLiteral("X"), Other, 1, 1);
    s.shoppingCart.append(otherOrder);
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Selected; });
    QVERIFY(s.shoppingCart.isEmpty()); // the selected date shows no line
    const auto cached = line(QStringLiteral("A"), Selected, 0, 2);
    s.mergeCachedShoppingCart({ cached });
    // source() is the unfiltered list. A merge that worked from the visible lines would have taken
    // this cart for empty and could have lost the other date's order.
    QCOMPARE(s.shoppingCart.source(), (QList<ProductPtr>{ otherOrder, cached }));
}

// In every row the customer wants 2 more. What varies is whether the cart still holds the order
// that the change was made on.
void tst_CartFile::mergedLineSendsItsChange_data()
{
    QTest::addColumn<QString>("date");     // of the cached line
    QTest::addColumn<double>("orderQty");  // the cached line's OrderQty from the file
    QTest::addColumn<bool>("orderInCart"); // an order line of that product and date is in the cart
    QTest::newRow("added on the device") << Selected << 0.0 << false;
    QTest::newRow("ordered line of another date") << Other << 2.0 << true;
    // The file still says 3 were ordered, but the cart has no such line. Carrying that 3 into the
    // new line would make its unsent change 2 - 3 = -1 and turn an addition into a reduction.
    QTest::newRow("ordered line no longer in the cart") << Selected << 3.0 << false;
}

void tst_CartFile::mergedLineSendsItsChange()
{
    QFETCH(QString, date);
    QFETCH(double, orderQty);
    QFETCH(bool, orderInCart);
    ZELTO_Mobile s;
    prepare(s);
    if (orderInCart)
        s.shoppingCart.append(line(QStringLiteral("A"), date, orderQty, orderQty));
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Selected; });
    s.mergeCachedShoppingCart({ line(QStringLiteral("A"), date, orderQty, 2) }); // 2 more wanted
    // Cleared so that the loop also counts lines of the other date, which the filter hides.
    s.shoppingCart.clearFilter();
    double wanted = 0;
    double unsent = 0;
    for (const ProductPtr &l : s.shoppingCart) {
        wanted += l->Qty;
        unsent += l->Qty - l->OrderQty;
    }
    QCOMPARE(unsent, 2.0);
    // With the order in the cart, 2 ordered plus 2 more gives 4 wanted and 4 - 2 = 2 unsent.
    // Without it, 2 are wanted on an order of 0, which again leaves 2 unsent.
    QCOMPARE(wanted, (orderInCart ? orderQty : 0) + 2);
    QVERIFY(s.assembleOrderXML().contains(QStringLiteral("<orderqty>2</orderqty>")));
}

void tst_CartFile::mergedChangeAddsExactly()
{
    ZELTO_Mobile s;
    prepare(s);
    auto ordered = line(QStringLiteral("A"), Selected, 0.1, 0.1);
    s.shoppingCart.append(ordered);
    s.mergeCachedShoppingCart({ line(QStringLiteral("A"), Selected, 0.1, 0.2) }); // 0.2 kg more wanted
    QCOMPARE(Records::numberText(ordered->Qty), QStringLiteral("0.3"));
    QVERIFY(s.assembleOrderXML().contains(QStringLiteral("<orderqty>0.2</orderqty>")));
}

void tst_CartFile::mergeIntoLineOfItsOwnDate_data()
{
    // The cart: A ordered 2 on the selected date, A ordered 1 on the other date (both
    // wanted as ordered), and the promotion line A of group 7 on the selected date. The
    // screen's filter shows only the selected date.
    QTest::addColumn<QString>("date");        // of the cached line
    QTest::addColumn<double>("change");
    QTest::addColumn<double>("selectedQty");  // A on the selected date afterwards
    QTest::addColumn<double>("otherQty");     // A on the other date afterwards
    QTest::addColumn<int>("lines");           // cart lines afterwards
    QTest::newRow("selected date") << Selected << 3.0 << 5.0 << 1.0 << 3;
    QTest::newRow("other date, hidden by the filter") << Other << 2.0 << 2.0 << 3.0 << 3;
    // Taking off the single piece gives 1 - 1 = 0, but the line stays in the cart. It still has an
    // order quantity of 1, and the reduction can only be sent as long as the line exists.
    QTest::newRow("taken off on the other date") << Other << -1.0 << 2.0 << 0.0 << 3;
    // With no line of A on that date, the change becomes a fourth line and both existing
    // quantities stay as they were.
    QTest::newRow("date without a line of A") << QStringLiteral("2027-01-06") << 4.0 << 2.0 << 1.0 << 4;
}

void tst_CartFile::mergeIntoLineOfItsOwnDate()
{
    QFETCH(QString, date);
    QFETCH(double, change);
    QFETCH(double, selectedQty);
    QFETCH(double, otherQty);
    QFETCH(int, lines);
    ZELTO_Mobile s;
    prepare(s);
    // Added before the ordinary line of the same product and date, so a search by code and date
    // alone would find the promotion first. The group number is what tells the two apart.
    auto promo = line(QStringLiteral("A"), Selected, 1, 1, -7.5);
    promo->Item_SubCatGroupID = 7;
    auto onSelected = line(QStringLiteral("A"), Selected, 2, 2);
    auto onOther = line(QStringLiteral("A"), Other, 1, 1);
    for (const auto &l : { promo, onSelected, onOther })
        s.shoppingCart.append(l);
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->DeliveryDate == Selected; });
    s.mergeCachedShoppingCart({ line(QStringLiteral("A"), date, 0, change) });
    QCOMPARE(promo->Qty, 1.0); // a promotion line never takes a change
    QCOMPARE(onSelected->Qty, selectedQty);
    QCOMPARE(onOther->Qty, otherQty);
    QCOMPARE(s.shoppingCart.source().size(), lines);
    if (lines == 4) {
        const ProductPtr added = s.shoppingCart.source().last();
        QCOMPARE(added->DeliveryDate, date);
        // With an order quantity of 0 the whole change counts as unsent, so the new line is sent
        // in full.
        QCOMPARE(added->OrderQty, 0.0);
        QCOMPARE(added->Qty, change);
    }
    // The first lines are still the very records they were: nothing was replaced.
    QCOMPARE(s.shoppingCart.source().mid(0, 3), (QList<ProductPtr>{ promo, onSelected, onOther }));
}

// The file takes off 3, but the cart now holds only 1. The sum 1 - 3 = -2 stops at 0, since a
// negative quantity cannot be wanted.
void tst_CartFile::mergeNeverGoesBelowNothing()
{
    ZELTO_Mobile s;
    prepare(s);
    auto ordered = line(QStringLiteral("A"), Selected, 1, 1);
    s.shoppingCart.append(ordered);
    s.mergeCachedShoppingCart({ line(QStringLiteral("A"), Selected, 3, -3) });
    QCOMPARE(ordered->Qty, 0.0);
}

// An unsent change is offered as it stands, whatever the service holds now. For a sent one the
// target is the file's order quantity plus the change, and the offer is the target less the
// service's quantity: 2 + 3 = 5 against 2 offers 3, while against 5 nothing is left.
void tst_CartFile::mergeSkipsChangeThatReachedTheService_data()
{
    // The file's line: the order quantity the change was made on, the change and its
    // state. The cart: what the service holds now, as loaded at sign-in.
    QTest::addColumn<double>("fileOrderQty");
    QTest::addColumn<double>("change");
    QTest::addColumn<bool>("sent"); // in flight when the file was written (a kill mid-send)
    QTest::addColumn<double>("serviceQty");
    QTest::addColumn<double>("offeredChange"); // 0: not offered at all
    QTest::addColumn<double>("wanted");        // the line's Qty once taken
    QTest::newRow("unsent") << 2.0 << 3.0 << false << 2.0 << 3.0 << 5.0;
    QTest::newRow("unsent, service moved on: added on top") << 2.0 << 3.0 << false << 4.0 << 3.0 << 7.0;
    QTest::newRow("sent, never arrived") << 2.0 << 3.0 << true << 2.0 << 3.0 << 5.0;
    QTest::newRow("sent, applied, answer lost") << 2.0 << 3.0 << true << 5.0 << 0.0 << 5.0;
    QTest::newRow("new line sent and applied") << 0.0 << 2.0 << true << 2.0 << 0.0 << 2.0;
    QTest::newRow("taken off, applied") << 3.0 << -2.0 << true << 1.0 << 0.0 << 1.0;
    // In doubles 0.1 + 0.2 is not equal to 0.3, so an exact comparison would see a tiny remaining
    // change here and offer it.
    QTest::newRow("weighed product, applied") << 0.1 << 0.2 << true << 0.3 << 0.0 << 0.3;
    // The target was 3 + 2 = 5 and the service now holds 1, so 5 - 1 = 4 is offered. Repeating the
    // original 2 would end at 3 instead of the 5 the customer wanted.
    QTest::newRow("sent, service changed it otherwise") << 3.0 << 2.0 << true << 1.0 << 4.0 << 5.0;
}

void tst_CartFile::mergeSkipsChangeThatReachedTheService()
{
    QFETCH(double, fileOrderQty);
    QFETCH(double, change);
    QFETCH(bool, sent);
    QFETCH(double, serviceQty);
    QFETCH(double, offeredChange);
    QFETCH(double, wanted);
    Clock::pin(WrittenAt);
    // Built directly from a FileLine because cacheExiting() on a new session has no change in
    // flight to record. The order quantity, the change and the sent state come from the FileLine;
    // the quantities of its product line are 0.
    const auto content = CartFile::document(QList<CartFile::FileLine> {{line(QStringLiteral("A"), Selected, 0, 0),
                                                                         fileOrderQty, change, sent}},
                                            WrittenAt, local(2026, 12, 23), local(2026, 12, 22, 15, 10),
                                            QStringLiteral("C100"), QStringLiteral("an earlier run"));
    QVERIFY(content && PrivateStorage::write(QStringLiteral("cart.xml"), *content));
    ZELTO_Mobile s;
    prepare(s);
    auto loaded = line(QStringLiteral("A"), Selected, serviceQty, serviceQty);
    // Has to be in the cart before the check below, since the offered change is worked out against
    // the quantity the service holds.
    s.shoppingCart.append(loaded);
    s.checkForCachedShoppingCart();
    CartOffer *offer = s.cartIntent()->offer();
    QCOMPARE(offer->isOpen(), offeredChange != 0);
    if (offer->isOpen()) {
        QCOMPARE(offer->changes().size(), 1);
        // Compared as text so that the rounding of fractional quantities does not matter.
        QCOMPARE(Records::numberText(offer->changes().at(0).change), Records::numberText(offeredChange));
        offer->take();
    } else {
        QVERIFY(!fileExists()); // nothing left to offer: the file goes
    }
    // The change must go into the loaded line. A second line for the same product and date would
    // order it separately.
    QCOMPARE(s.shoppingCart.source().size(), 1);
    QCOMPARE(Records::numberText(loaded->Qty), Records::numberText(wanted));
}

void tst_CartFile::closedDatesAreNotOffered_data()
{
    QTest::addColumn<bool>("withOrigin"); // false: a file of the older format
    QTest::newRow("older file") << false;
    QTest::newRow("file with its origin and states") << true;
}

void tst_CartFile::closedDatesAreNotOffered()
{
    // A change of a date whose deadline has passed can never be sent: not offered, not
    // merged, and not kept.
    QFETCH(bool, withOrigin);
    Clock::pin(WrittenAt);
    // At WrittenAt, the 21st, A's date of the 23rd is still open, while C's date of the 16th has
    // passed. One file thus holds a change that can be sent and one that cannot.
    const QList<CartFile::FileLine> changes {{line(QStringLiteral("A"), Selected, 0, 0), 0, 2, false},
                                             {line(QStringLiteral("C"), QStringLiteral("2026-12-16"), 0, 0), 1, 4, false}};
    QByteArray content = *CartFile::document(changes, WrittenAt, local(2026, 12, 23), local(2026, 12, 22, 15, 10),
                                             QStringLiteral("C100"), withOrigin ? QStringLiteral("run 1") : QString());
    // The older format has neither an origin nor a state per line, so the state element is cut out
    // of the generated document.
    if (!withOrigin)
        content.replace("<State>unsent</State>", "");
    QVERIFY(PrivateStorage::write(QStringLiteral("cart.xml"), content));
    ZELTO_Mobile s;
    prepare(s);
    // One open line is enough for the file to be offered; the closed line is left out of the offer
    // without causing the file to be rejected.
    QCOMPARE(s.checkForCachedShoppingCart().outcome, CartFile::ReadResult::Outcome::Offered);
    const QList<CartIntent::Change> offered = s.cartIntent()->offer()->changes();
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.at(0).line->Item_Code, QStringLiteral("A"));
    QCOMPARE(offered.at(0).change, 2.0);
    s.cartIntent()->offer()->take();
    QCOMPARE(s.shoppingCart.source().size(), 1);
    // Taking the offer left A's change unsent in the cart, so the file is written again here. C
    // must not be carried over into it from the earlier file.
    s.cacheExiting();
    QVERIFY(!stored().contains("<Item_Code>C</Item_Code>"));
}

void tst_CartFile::decidedOfferIsNeverOfferedAgain_data()
{
    QTest::addColumn<bool>("withState");
    QTest::addColumn<double>("serviceQty"); // what the service holds at the next sign-in
    QTest::addColumn<bool>("offered");
    // +3 on an order of 0, left by an earlier run.
    QTest::newRow("unsent, service still at 0") << true << 0.0 << true;
    // Without a state the reader cannot know whether the change was sent. The service holding
    // exactly 0 + 3 = 3 is taken as a sign that it arrived, so it is not offered.
    QTest::newRow("older file, the change reached the service") << false << 3.0 << false;
    QTest::newRow("older file, the change did not reach it") << false << 0.0 << true;
}

void tst_CartFile::decidedOfferIsNeverOfferedAgain()
{
    // Once the offer is taken and the order accepted, or once the service is found to
    // hold the change, the file no longer holds it: no later run offers it again (and
    // taking it again would order it twice).
    QFETCH(bool, withState);
    QFETCH(double, serviceQty);
    QFETCH(bool, offered);
    Clock::pin(WrittenAt);
    QByteArray content = *CartFile::document(QList<CartFile::FileLine> {{line(QStringLiteral("A"), Selected, 0, 0),
                                                                         0, 3, false}},
                                             WrittenAt, local(2026, 12, 23), local(2026, 12, 22, 15, 10),
                                             QStringLiteral("C100"), withState ? QStringLiteral("run 1") : QString());
    if (!withState)
        content.replace("<State>unsent</State>", "");
    QVERIFY(PrivateStorage::write(QStringLiteral("cart.xml"), content));

    // Both passes share the file and serviceQty, like two launches of the app. If the first takes
    // the offer, the second starts with the service at 3; in the row where the change had already
    // arrived, neither pass may offer it.
    for (int run = 0; run < 2; ++run) {
        ZELTO_Mobile s;
        prepare(s);
        // Sign-in's order load.
        s.cartIntent()->reconcile(QStringLiteral("C100"), {line(QStringLiteral("A"), Selected, serviceQty, serviceQty)});
        CartOffer *offer = s.cartIntent()->offer();
        // An offer may be open in the first pass only. By the second, the change was either
        // accepted or found at the service.
        QCOMPARE(offer->isOpen(), offered && run == 0);
        if (offer->isOpen()) {
            offer->take();
            const ProductPtr a = s.shoppingCart.source().at(0);
            QCOMPARE(a->Qty, serviceQty + 3);
            // The order goes out and is accepted.
            s.cartIntent()->markSent(s.cartIntent()->unsentChanges());
            s.cartIntent()->sentApplied();
            // Moves the simulated service on to the accepted order, so that the next pass loads 3
            // and not 0.
            serviceQty += 3;
        }
        s.cacheExiting();
        // Writing on exit must not bring the decided change back. This holds in both passes,
        // whether or not an offer was taken.
        QVERIFY(!fileExists());
    }
}

void tst_CartFile::offeredOnlyToItsCustomer_data()
{
    QTest::addColumn<QString>("writer");  // CustCode recorded in the file ("" : an older file)
    QTest::addColumn<QString>("reader");  // the signed-in customer's CustCode
    QTest::addColumn<bool>("offered");
    QTest::newRow("same customer") << "C100" << "C100" << true;
    QTest::newRow("another customer") << "C100" << "C200" << false;
    QTest::newRow("file without a customer") << "" << "C200" << true;
}

// Checks who may be offered a file. A change must not pass from one customer's cart to another's
// on a shared device, while a file that names no customer is still offered to whoever signs in.
void tst_CartFile::offeredOnlyToItsCustomer()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QFETCH(bool, offered);
    Clock::pin(WrittenAt);
    auto changed = line(QStringLiteral("A"), Selected, 0, 2);
    QByteArray content = *CartFile::document({ changed }, WrittenAt, local(2026, 12, 23), local(2026, 12, 22, 15, 10),
                                             writer);
    if (writer.isEmpty()) // as written before the customer was recorded
        content.replace("<CustCode></CustCode>", "").replace("<CustCode/>", "");
    QVERIFY(PrivateStorage::write(QStringLiteral("cart.xml"), content));

    ZELTO_Mobile s;
    s.setUser(customer(reader));
    const CartFile::ReadResult r = s.checkForCachedShoppingCart();
    // A file of another customer has its own outcome and is deleted by the check, as the test of
    // fileExists() below shows.
    QCOMPARE(r.outcome, offered ? CartFile::ReadResult::Outcome::Offered : CartFile::ReadResult::Outcome::OtherCustomer);
    QCOMPARE(s.cachedShoppingCart.size(), offered ? 1 : 0);
    QCOMPARE(fileExists(), offered);
    // The recorded customer is reported even when the lines are withheld.
    QCOMPARE(r.customer, writer);
    // Guards the setup: in the row without a customer, the replacements above must have removed
    // the element entirely, or the row would test an empty customer rather than an older file.
    QVERIFY(!content.contains("CustCode") || !writer.isEmpty());
}

void tst_CartFile::forgetOtherCustomersCart_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("signedIn");
    QTest::addColumn<bool>("kept");
    QTest::newRow("own file") << "C100" << "C100" << true;
    QTest::newRow("another customer's file") << "C100" << "C200" << false;
    QTest::newRow("file without a customer") << "" << "C200" << true;
}

// Here the customer's code is passed in and no user is set on the session, so the file can be
// dropped without reading its lines into the cart.
void tst_CartFile::forgetOtherCustomersCart()
{
    QFETCH(QString, writer);
    QFETCH(QString, signedIn);
    QFETCH(bool, kept);
    Clock::pin(WrittenAt);
    QByteArray content = *CartFile::document({line(QStringLiteral("A"), Selected, 0, 2)}, WrittenAt,
                                             local(2026, 12, 23), local(2026, 12, 22, 15, 10), writer);
    if (writer.isEmpty()) // as written before the customer was recorded
        content.replace("<CustCode></CustCode>", "").replace("<CustCode/>", "");
    QVERIFY(PrivateStorage::write(QStringLiteral("cart.xml"), content));
    ZELTO_Mobile s;
    // Read first, because the next call may delete the file.
    QCOMPARE(CartFile::storedCustomer(), writer);
    // The return value says whether a file was removed, so it is the opposite of "kept".
    QCOMPARE(s.forgetOtherCustomersCart(signedIn), !kept);
    QCOMPARE(fileExists(), kept);
}

// No window system is needed, but an application object is: the delayed writes awaited by the QTRY
// checks depend on its event loop.
QTEST_GUILESS_MAIN(tst_CartFile)
#include "tst_cartfile.moc"
