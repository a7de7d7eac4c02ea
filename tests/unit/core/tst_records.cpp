// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "services/records.h"
#include "services/resultdocument.h"

#include <QTest>
#include <QXmlStreamReader>

// Checks the step between the service's text and the app's records, in both directions. Text
// becomes numbers, cents and fields, either from a list by position or from XML elements by name,
// and records become sign-up documents again. Unreadable input is expected to end as zero or empty
// rather than as an error. The positional tests give the slots distinct values, so a field that
// reads its neighbour's slot shows up.
class tst_Records : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toNumber_data();
    void toNumber();
    void numberText_data();
    void numberText();
    void scaledDecimal_data();
    void scaledDecimal();
    void amountCents_data();
    void amountCents();
    void productPositional();
    void productFromElementMissingFields();
    void userEmpty();
    void userPositional();
    void standingOrderWeeksTwice();
    void longSignupChildren();
    void provinceByLocation_data();
    void provinceByLocation();
    void shortSignupEscapes();
    void xmlTextDropsInvalidCharacters();
};

// One text goes through both conversions. What cannot be read as a number is 0 in both.
void tst_Records::toNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("integer");
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("blank") << "  " << 0.0 << 0;
    QTest::newRow("plain") << "3" << 3.0 << 3;
    // The integer is cut toward zero, not rounded: 3.99 gives 3, and -7.5 below gives -7.
    QTest::newRow("decimal") << "3.99" << 3.99 << 3;
    QTest::newRow("negative") << "-7.5" << -7.5 << -7;
    QTest::newRow("spaces") << " 12 " << 12.0 << 12;
    QTest::newRow("word") << "abc" << 0.0 << 0;
    QTest::newRow("infinite") << "inf" << 0.0 << 0;
    QTest::newRow("nan") << "nan" << 0.0 << 0;
    // The comma is no decimal sign here, and the text is refused as a whole instead of being read
    // as 1.
    QTest::newRow("comma") << "1,5" << 0.0 << 0;
    // Too large for 32 bits, so the integer stops at the largest qint32, while the double keeps
    // the full value.
    QTest::newRow("huge int") << "99999999999" << 99999999999.0 << std::numeric_limits<qint32>::max();
}

void tst_Records::toNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(int, integer);
    QCOMPARE(Records::toNumber(text), number);
    QCOMPARE(Records::toInt(text), integer);
}

// The text is plain decimal at both ends of the scale, without an exponent, as the rows for 100000
// and 0.00001 show.
void tst_Records::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("int") << 2.0 << "2";
    QTest::newRow("negative") << -1.0 << "-1";
    QTest::newRow("price") << 3.99 << "3.99";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("large") << 100000.0 << "100000";
    QTest::newRow("small") << 0.00001 << "0.00001";
    // Binary addition does not give exactly 0.3. The text keeps the 17 digits needed to read the
    // same double back.
    QTest::newRow("sum") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("nan") << qQNaN() << "0";
}

void tst_Records::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Records::numberText(value), text);
    // The nan row is written as 0 and cannot be read back. Minus zero passes, since 0 and -0
    // compare equal.
    if (std::isfinite(value))
        QCOMPARE(text.toDouble(), value); // reads back as the same number
}

// The value times ten to the power of decimals, rounded to a whole number: 3.99 with 2 decimals is
// 399.
void tst_Records::scaledDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("scaled"); // -1 for none
    QTest::newRow("price") << 3.99 << 2 << qint64(399);
    QTest::newRow("binary sum") << 0.1 + 0.2 << 2 << qint64(30);
    // The difference is stored as 0.19999999999999998, and cutting it off would give 199999.
    QTest::newRow("binary difference") << 0.3 - 0.1 << 6 << qint64(200000);
    // The double for 1.005 lies just under the half, yet 101 is expected: rounding goes by the
    // decimal number as written, not by its binary neighbour.
    QTest::newRow("half away from zero") << 1.005 << 2 << qint64(101);
    QTest::newRow("negative half") << -1.005 << 2 << qint64(-101);
    // The counterpart: 267.49 is truly below the half, and correcting for binary noise must not
    // lift it to 268.
    QTest::newRow("below half") << 2.6749 << 2 << qint64(267);
    QTest::newRow("no decimals") << 2.5 << 0 << qint64(3);
    QTest::newRow("tiny") << 1e-300 << 6 << qint64(0);
    // 1e13 times 1e6 is 1e19, more than a qint64 can hold (about 9.2e18), so there is no result.
    QTest::newRow("too large") << 1e13 << 6 << qint64(-1);
    QTest::newRow("nan") << qQNaN() << 2 << qint64(-1);
}

void tst_Records::scaledDecimal()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(qint64, scaled);
    const std::optional<qint64> result = Records::scaledDecimal(value, decimals);
    // A missing result is turned into -1, so no row can expect a real -1, such as -0.01 with 2
    // decimals would give.
    QCOMPARE(result.value_or(-1), scaled);
}

// Quantity times price, less a discount in percent, in whole cents: 2 x 4.00 is 8.00, and 10 % off
// leaves 7.20, or 720.
void tst_Records::amountCents_data()
{
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("discount");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("special with discount") << 2.0 << 4.0 << 10.0 << qint64(720);
    QTest::newRow("0.2 kg at 12.99") << 0.2 << 12.99 << 0.0 << qint64(260); // 2.598
    QTest::newRow("0.3 - 0.1 kg at 10") << 0.3 - 0.1 << 10.0 << 0.0 << qint64(200);
    // 0.5 x 0.01 is exactly half a cent, which rounds away from zero; the next row does the same
    // below zero.
    QTest::newRow("half a cent") << 0.5 << 0.01 << 0.0 << qint64(1);
    QTest::newRow("negative half a cent") << 0.5 << -0.01 << 0.0 << qint64(-1);
    QTest::newRow("discount 12.5 %") << 1.0 << 0.99 << 12.5 << qint64(87); // 0.86625
    QTest::newRow("full discount") << 3.0 << 5.0 << 100.0 << qint64(0);
    // The result is held at Records::MaxCents and must not wrap round to a wrong or negative
    // amount.
    QTest::newRow("beyond 64 bits") << 1e9 << 1e6 << 0.0 << qint64(Records::MaxCents);
    QTest::newRow("nan") << qQNaN() << 1.0 << 0.0 << qint64(0);
}

void tst_Records::amountCents()
{
    QFETCH(double, qty);
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(qint64, cents);
    QCOMPARE(Records::amountCents(qty, price, discount), cents);
}

// Slot i holds the text of i + 1, so an expected number is the field's place counted from one:
// Item_SubCatGroupID is 3 because it reads values[2].
void tst_Records::productPositional()
{
    QStringList values;
    for (int i = 0; i < Product::ValueCount; ++i)
        values << QString::number(i + 1);
    values[0] = QStringLiteral("A1");
    values[51] = QStringLiteral("2026-12-22");
    const Product p(values);
    QCOMPARE(p.Item_Code, QStringLiteral("A1"));
    QCOMPARE(p.Item_SubCatGroupID, 3);
    QCOMPARE(p.OrderQty, 8.0);
    QCOMPARE(p.RegularPrice, 12.0);
    QCOMPARE(p.SpecialPrice, 13.0);
    QCOMPARE(p.Item_LimitedQty, 24);
    QCOMPARE(p.ImagePath, QStringLiteral("45"));
    QCOMPARE(p.OrderWeekID, 46);
    QCOMPARE(p.Item_HideFromWeb, 50);
    QCOMPARE(p.Item_ContractNeeded, QStringLiteral("51"));
    QCOMPARE(p.DeliveryDate, QStringLiteral("2026-12-22"));
    QCOMPARE(p.DeliveryCutoff, QStringLiteral("53"));
    // No slot holds a 0, so this shows that Qty is not taken from the list. The two image
    // addresses below likewise start empty.
    QCOMPARE(p.Qty, 0.0);
    QVERIFY(p.AddRemoveItemImageURL.isEmpty());
    QVERIFY(p.ListImageURL.isEmpty());
}

// Three ways for a number to be missing: OrderQty has no element, OrderDiscount is empty and
// Item_SubCatGroupID holds a word. Each becomes 0, and the rest of the product is still read.
void tst_Records::productFromElementMissingFields()
{
    const auto doc = ResultDocument::parse(QStringLiteral(
        "<r><Product><Item_Code>X</Item_Code><RegularPrice>4.5</RegularPrice><OrderDiscount></OrderDiscount>"
        "<Item_SubCatGroupID>seven</Item_SubCatGroupID></Product></r>"));
    const auto products = doc.children("Product");
    QCOMPARE(products.size(), size_t(1));
    const auto p = Product::fromElement(products.front());
    QCOMPARE(p->Item_Code, QStringLiteral("X"));
    QCOMPARE(p->OrderQty, 0.0);
    QCOMPARE(p->OrderDiscount, 0.0);
    QCOMPARE(p->Item_SubCatGroupID, 0);
    QCOMPARE(p->RegularPrice, 4.5);
    QVERIFY(p->WebName.isEmpty());
}

// Guards the starting values of a user without data: numbers must be set to 0, not left undefined.
void tst_Records::userEmpty()
{
    const zeltoUser u;
    QVERIFY(u.CustCode.isEmpty());
    QCOMPARE(u.Location, 0);
    QCOMPARE(u.CustID, 0);
    QCOMPARE(u.MinOrderAmount, 0.0);
    QVERIFY(!u.NextOrderDay.isValid());
    QVERIFY(u.HowYouHeardKey.key.isEmpty());
}

void tst_Records::userPositional()
{
    QStringList values;
    for (int i = 0; i < zeltoUser::ValueCount; ++i)
        values << QStringLiteral("v%1").arg(i + 1);
    // Number fields need number texts, as a filler like v1 would read as 0. The indexes count from
    // zero and the fillers from one, so index 24 holds v25.
    values[0] = QStringLiteral("4");
    values[1] = QStringLiteral("77");
    values[22] = QStringLiteral("12");
    values[23] = QStringLiteral("2030");
    values[27] = QStringLiteral("1");
    const zeltoUser u(values);
    QCOMPARE(u.Location, 4);
    QCOMPARE(u.CustID, 77);
    QCOMPARE(u.CustCode, QStringLiteral("v3"));
    QCOMPARE(u.DeliveryDay, QStringLiteral("v9"));
    QCOMPARE(u.Unit_, QStringLiteral("v17"));
    QCOMPARE(u.CC_Month, 12);
    QCOMPARE(u.CC_Year, 2030);
    QCOMPARE(u.CC4, QStringLiteral("v25"));
    QCOMPARE(u.PromoCode, QStringLiteral("v26"));
    QCOMPARE(u.Password, QStringLiteral("v27"));
    QCOMPARE(u.UpdatePaymentInfo, 1);
    // PromoCode took its value from the list, but GC_PromoCode is a separate field without a slot.
    QVERIFY(u.GC_PromoCode.isEmpty());
}

// The element has one number per week, and the item keeps it both as loaded and as the new
// quantity that the user may change. isChanged() compares the two.
void tst_Records::standingOrderWeeksTwice()
{
    const auto doc = ResultDocument::parse(QStringLiteral(
        "<r><Item><Item_Code>S1</Item_Code><Week1>1</Week1><Week2>0</Week2><Week3>2</Week3><Week4></Week4>"
        "<BottleDepositAmt>0.1</BottleDepositAmt></Item></r>"));
    const auto item = StandingOrderItem::fromElement(doc.children("Item").front());
    QCOMPARE(item->Week1NewQty, 1);
    QCOMPARE(item->Week3NewQty, 2);
    // The empty element counts as 0 on both sides, so it is no change by itself.
    QCOMPARE(item->Week4NewQty, 0);
    QCOMPARE(item->BottleDepositAmt, 0.1);
    QVERIFY(!item->isChanged());
    item->Week2NewQty = 3;
    QVERIFY(item->isChanged());
}

void tst_Records::longSignupChildren()
{
    zeltoUser u;
    u.Location = 3;
    u.CustCode = QStringLiteral("C1");
    u.Address = QStringLiteral("1 Main & Co");
    const QString doc = u.getLongCustomersignup();
    // Reading the document back with a real XML parser proves the escaping: a bare & in the
    // address would end in a reader error.
    QXmlStreamReader reader(doc);
    QStringList names;
    QString address, province;
    // Steps into the root, so that the loop below visits its children and ends at the root's
    // closing tag.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("Customer"));
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        // Also moves on to the child's end tag, from where the next step finds the next sibling. A
        // nested element would be an error.
        const QString text = reader.readElementText();
        if (names.last() == u"HomeAddress")
            address = text;
        if (names.last() == u"HomeProvince")
            province = text;
    }
    // The loop ends on an error as well as at the end of the root, so the two are told apart here.
    QVERIFY(!reader.hasError());
    const QStringList expected = { "custcode", "custid", "CustPass", "CustPass2", "FirstName", "LastName",
                                   "GC_PromoCode", "postalcodeZip", "PhoneEve", "PhoneDay", "PhoneExtDay",
                                   "OtherPhone", "PhoneFax", "email", "ADID_Multiple", "HomeUnit",
                                   "BinDropOptions", "HomeAddress", "HomeCity", "HomeProvince",
                                   "HomePostalcodeZip", "DelivInstruction", "BusinessName", "CorporateUnit",
                                   "CorporateAddress", "CorporateCity", "CorporateProvince",
                                   "CorporatePostalcodeZip", "TermsOfService" };
    // Compares names and order in one go; a child that is added, dropped or moved fails the test.
    QCOMPARE(names, expected);
    QCOMPARE(address, QStringLiteral("1 Main & Co"));
    // No Province was set, so this one comes from Location 3.
    QCOMPARE(province, QStringLiteral("WA"));
}

void tst_Records::provinceByLocation_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("province");
    QTest::newRow("1") << 1 << "BC";
    QTest::newRow("2") << 2 << "BC";
    QTest::newRow("3") << 3 << "WA";
    QTest::newRow("4") << 4 << "AB";
    QTest::newRow("8 is Alberta too") << 8 << "AB";
    QTest::newRow("5") << 5 << "CA";
    QTest::newRow("6") << 6 << "CA";
    // A location without a province of its own gives XX, not an empty text.
    QTest::newRow("unknown") << 7 << "XX";
}

void tst_Records::provinceByLocation()
{
    QFETCH(int, location);
    QFETCH(QString, province);
    zeltoUser u;
    u.Location = location;
    QCOMPARE(u.provinceCode(), province);
    u.Province = QStringLiteral("YT"); // a province given by the customer wins
    QCOMPARE(u.provinceCode(), QStringLiteral("YT"));
}

void tst_Records::shortSignupEscapes()
{
    zeltoUser u;
    // Markup characters in typed text must come out as entities, or they would be read as
    // elements.
    u.FirstName = QStringLiteral("Ana <b>");
    u.GC_PromoCode = QStringLiteral("P&Q");
    const QString doc = u.getShortCustomerSignup();
    QVERIFY(doc.contains(QStringLiteral("<FirstName>Ana &lt;b&gt;</FirstName>")));
    QVERIFY(doc.contains(QStringLiteral("<GC_PromoCode>P&amp;Q</GC_PromoCode>")));
}

void tst_Records::xmlTextDropsInvalidCharacters()
{
    // The literal is split because \x01b would be read as one longer hex escape. The tab stays:
    // XML 1.0 allows it, unlike the control character before it.
    QCOMPARE(Records::xmlText(QStringLiteral("a\x01" "b\tc")), QStringLiteral("ab\tc"));
    // One character outside the basic plane, held as two surrogates in a QString; a valid pair has
    // to survive, while the lone half below is dropped.
    const QString emoji = QString::fromUtf8("x\xF0\x9F\x8D\x8E");
    QCOMPARE(Records::xmlText(emoji), emoji);
    QCOMPARE(Records::xmlText(QString(QChar(0xD800)) + u'z'), QStringLiteral("z"));
}

QTEST_GUILESS_MAIN(tst_Records)
#include "tst_records.moc"
