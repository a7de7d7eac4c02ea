// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// Result documents of the operations read into records.

#include "services/readers.h"
#include "services/utils.h"

#include <QTest>
#include <cmath>

namespace {
ResultDocument doc(const char *xml)
{
    return ResultDocument::parse(QString::fromUtf8(xml));
}

QByteArray productXml(const QByteArray &code, const QByteArray &extra = {})
{
    return "<Product><Item_Code>" + code + "</Item_Code><WebName>Name " + code
        + "</WebName><OrderQty>2</OrderQty><OrderDiscount>5</OrderDiscount><OrderPrice>3.5</OrderPrice>"
          "<RegularPrice>4.25</RegularPrice><DeliveryDate>2026-12-29</DeliveryDate>" + extra + "</Product>";
}
bool sameProducts(const QList<ProductPtr> &a, const QList<ProductPtr> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ProductPtr &x, const ProductPtr &y) { return *x == *y; });
}
} // namespace

class TestReaders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signInCustomer()
    {
        QByteArray xml = "<Customer>";
        for (const char *name : zeltoUser::ElementNames)
            xml += QByteArray("<") + name + ">v_" + name + "</" + name + ">";
        xml.replace("v_Location", "4").replace("v_CustID", "1234").replace("v_CC_Month", "7").replace("v_UpdatePaymentInfo", "1");
        xml += "<CALENDAR><DAYS><DAY>3</DAY><COLOR>green</COLOR></DAYS><LEGEND><COLOR>green</COLOR><DESC>Open</DESC></LEGEND>"
               "<DAYS><DAY>10</DAY><COLOR>red</COLOR></DAYS></CALENDAR><DAYS><DAY>99</DAY></DAYS></Customer>";
        const ResultDocument d = ResultDocument::parse(xml);
        QVERIFY(Readers::isSignInSuccess(d));
        const zeltoUserPtr u = Readers::customer(d, QStringLiteral("typed secret"));
        QCOMPARE(u->Location, 4);
        QCOMPARE(u->CustID, 1234);
        QCOMPARE(u->CustCode, QStringLiteral("v_CustCode"));
        QCOMPARE(u->ZeltoExpressAvail, QStringLiteral("v_ZeltoExpressAvail"));
        QCOMPARE(u->CC_Month, 7);
        QCOMPARE(u->CC4, QStringLiteral("v_CC4"));
        QCOMPARE(u->PromoCode, QStringLiteral("v_PromoCode"));
        QCOMPARE(u->Password, QStringLiteral("typed secret")); // never the answer's own
        QCOMPARE(u->UpdatePaymentInfo, 1);
        const QList<Days> days = Readers::signInDays(d); // only those of a CALENDAR
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[1].Day, QStringLiteral("10"));
        QCOMPARE(days[1].Color, QStringLiteral("red"));
        const QList<Legend> legend = Readers::signInLegend(d);
        QCOMPARE(legend.size(), 1);
        QCOMPARE(legend[0].Desc, QStringLiteral("Open"));
    }

    void signInRefusal_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("CustID 0") << "<Customer><CustID>0</CustID><Msg>Invalid password</Msg></Customer>";
        QTest::newRow("no CustID") << "<Customer><Msg>Unknown e-mail</Msg></Customer>";
        QTest::newRow("plain text") << "Invalid password";
    }
    void signInRefusal()
    {
        QFETCH(QString, answer);
        const ResultDocument d = ResultDocument::parse(answer);
        QVERIFY(!Readers::isSignInSuccess(d));
        QVERIFY(!d.text().isEmpty());
        QCOMPARE(Readers::customer(d, QString())->CustCode, QString());
    }

    void calendar()
    {
        const ResultDocument d = doc("<R><DAYS><DAY>1</DAY><COLOR>a</COLOR></DAYS><X><DAYS><DAY>2</DAY><COLOR>b</COLOR></DAYS>"
                                     "<LEGEND><COLOR>a</COLOR><DESC>A</DESC></LEGEND></X><LEGEND><COLOR>b</COLOR><DESC>B</DESC></LEGEND></R>");
        const QList<Days> days = Readers::calendarDays(d);
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].Day + days[1].Day, QStringLiteral("12"));
        const QList<Legend> legend = Readers::calendarLegend(d);
        QCOMPARE(legend.size(), 2);
        QCOMPARE(legend[1].Color, QStringLiteral("b"));
    }

    void versionCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("proceed");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << "<R><code>1</code><message></message></R>" << true << "";
        QTest::newRow("0") << "<R><code>0</code><message>Please update</message></R>" << false << "Please update";
        QTest::newRow("missing") << "<R/>" << false << "";
    }
    void versionCheck()
    {
        QFETCH(QString, answer);
        QFETCH(bool, proceed);
        QFETCH(QString, message);
        const Readers::VersionCheck v = Readers::versionCheck(ResultDocument::parse(answer));
        QCOMPARE(v.mayProceed(), proceed);
        QCOMPARE(v.message, message);
    }

    void orderLines()
    {
        const ResultDocument d = ResultDocument::parse("<Orders><Order>" + productXml("A1") + productXml("") + "</Order>"
                                                       + productXml("B2") + "</Orders>");
        const QList<ProductPtr> all = Readers::orderLines(d);
        QCOMPARE(all.size(), 3); // any depth
        QCOMPARE(all[0]->OrderQty, 2.0);
        QCOMPARE(all[0]->Qty, 2.0);
        QCOMPARE(all[0]->OrderPrice, 3.5);
        QCOMPARE(all[0]->DeliveryDate, QStringLiteral("2026-12-29"));
        const QList<ProductPtr> coded = Readers::orderLines(d, Readers::ItemCodes::SkipEmpty);
        QCOMPARE(coded.size(), 2);
        QCOMPARE(coded[1]->Item_Code, QStringLiteral("B2"));
    }

    void fastProductMatchesRecord_data()
    {
        QTest::addColumn<QStringList>("values");
        QStringList plain;
        for (int i = 0; i < Product::ValueCount; ++i)
            plain << QString::number(i + 1) + (i % 3 == 0 ? QStringLiteral(".5") : QString());
        QTest::newRow("numbers") << plain;
        QStringList odd;
        const QStringList samples { " 7 ", "+3", "-2.25", "1e3", "abc", "", "3.0", "0x10", "99999999999", "-", "+", " ",
                                    "inf", "nan", "1,5", "caf\u00e9 & <b>", "-0", "+-1", "2147483648", "\t4\n" };
        for (int i = 0; i < Product::ValueCount; ++i)
            odd << samples[(i * 7) % samples.size()];
        QTest::newRow("odd texts") << odd;
        QStringList shifted; // every sample in every field at least once across rows
        for (int i = 0; i < Product::ValueCount; ++i)
            shifted << samples[(i * 3 + 1) % samples.size()];
        QTest::newRow("shifted") << shifted;
    }
    void fastProductMatchesRecord()
    {
        QFETCH(QStringList, values);
        QVERIFY(Readers::productFieldsMatchRecord());
        QByteArray xml = "<Product>";
        // Out of order, with an unknown element, a repeated one and mixed content.
        xml += "<Unknown>u</Unknown><WebName>first wins?</WebName>";
        for (int i = Product::ValueCount - 1; i >= 0; --i) {
            const QByteArray name = Product::ElementNames[size_t(i)];
            QString escaped = values[i].toHtmlEscaped();
            if (i == 4)
                continue; // WebName above
            if (i == 47)
                xml += "<" + name + ">" + escaped.toUtf8() + "<i>x</i>y</" + name + ">";
            else
                xml += "<" + name + ">" + escaped.toUtf8() + "</" + name + ">";
        }
        xml += "<WebName>second</WebName></Product>";
        const ResultDocument d = ResultDocument::parse(xml);
        QVERIFY(d.isXml());
        const ProductPtr fast = Readers::product(d.root());
        const ProductPtr slow = Product::fromElement(d.root());
#define SAME(f) QCOMPARE(fast->f, slow->f)
        SAME(Item_Code); SAME(INVID); SAME(Item_SubCatGroupID); SAME(Item_SCID); SAME(WebName); SAME(BrandName);
        SAME(VendorCode); SAME(OrderQty); SAME(OrderDiscount); SAME(OrderPrice); SAME(Quantity); SAME(RegularPrice);
        SAME(SpecialPrice); SAME(GST_Code); SAME(GST_Rate); SAME(PST_Code); SAME(PST_Rate); SAME(BottleDeposit);
        SAME(BottleDepositAmt); SAME(PPTID); SAME(PPTID_Image); SAME(PPTID_Desc); SAME(Item_LimitPerOrder);
        SAME(Item_LimitedQty); SAME(ProduceID); SAME(Item_ProduceTypeID); SAME(Item_New); SAME(Item_Local);
        SAME(Item_Organic); SAME(Item_Vegan); SAME(Item_WheatFree); SAME(Item_FairTrade); SAME(Item_GMOFree);
        SAME(Item_YeastFree); SAME(Item_Glutenfree); SAME(Item_Frozen); SAME(Item_InStock); SAME(Item_CaseSize);
        SAME(Item_NoQtyUpdate); SAME(ShowCase); SAME(RegularCasePrice); SAME(SpecialCasePrice); SAME(BuyingCase);
        SAME(SavingCase); SAME(ImagePath); SAME(OrderWeekID); SAME(TW_NW); SAME(Description); SAME(Ingredients);
        SAME(Item_HideFromWeb); SAME(Item_ContractNeeded); SAME(DeliveryDate); SAME(DeliveryCutoff); SAME(Qty);
#undef SAME
        QCOMPARE(std::signbit(fast->OrderQty), std::signbit(slow->OrderQty));
    }

    void flatAndTreeAgree_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("flat");
        QTest::newRow("list") << "<Products>" + productXml("A1") + productXml("") + productXml("B&amp;2")
                + "<Other><Item_Code>X</Item_Code></Other></Products>"
                              << true;
        QTest::newRow("odd fields") << "<Products>"
                + productXml("A1", "<WebName>second</WebName><Unknown>u</Unknown><OrderQty> 7 </OrderQty>")
                + "<Product><DeliveryDate>d</DeliveryDate><Item_Code>late</Item_Code><RegularPrice>1e3</RegularPrice>"
                  "<Item_HideFromWeb>+1</Item_HideFromWeb><Description>&lt;br /&gt; caf\xc3\xa9</Description></Product>"
                  "<Product/></Products>"
                                    << true;
        QTest::newRow("a field named Product") << "<Products>" + productXml("A1", "<Product>inner</Product>") + "</Products>"
                                               << true;
        QTest::newRow("not flat") << "<Products>" + productXml("A1", "<Note a=\"1\">n</Note>") + "</Products>" << false;
    }
    void flatAndTreeAgree()
    {
        // The same document read from the flat index and, with a comment appended (the same
        // tree, but no longer flat), from the tree.
        QFETCH(QByteArray, xml);
        QFETCH(bool, flat);
        const ResultDocument indexed = ResultDocument::parse(xml);
        const ResultDocument tree = ResultDocument::parse(xml + "<!---->");
        QCOMPARE(indexed.isFlat(), flat);
        QVERIFY(!tree.isFlat());
        for (const Readers::ItemCodes codes : { Readers::ItemCodes::Keep, Readers::ItemCodes::SkipEmpty }) {
            const QList<ProductPtr> catalogue = Readers::catalogueProducts(indexed, codes);
            QVERIFY(sameProducts(catalogue, Readers::catalogueProducts(tree, codes)));
            QVERIFY(!catalogue.isEmpty());
            QVERIFY(sameProducts(Readers::orderLines(indexed, codes), Readers::orderLines(tree, codes)));
        }
        QCOMPARE(Readers::orderLines(indexed).size(), indexed.any("Product").size());
    }

    void skippedLineLeavesTheNextIntact_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QByteArray list = "<Products>" + productXml("") + productXml("B2") + "</Products>";
        QTest::newRow("flat") << list;
        QTest::newRow("tree") << list + "<!---->";
    }
    void skippedLineLeavesTheNextIntact()
    {
        // The line without an item code is dropped; the next one repeats its texts.
        QFETCH(QByteArray, xml);
        const ResultDocument d = ResultDocument::parse(xml);
        for (const QList<ProductPtr> &lines : { Readers::orderLines(d, Readers::ItemCodes::SkipEmpty),
                                                Readers::catalogueProducts(d, Readers::ItemCodes::SkipEmpty) }) {
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines[0]->Item_Code, QStringLiteral("B2"));
            QCOMPARE(lines[0]->DeliveryDate, QStringLiteral("2026-12-29"));
        }
    }

    void catalogueProducts()
    {
        const ResultDocument d = ResultDocument::parse("<Products>" + productXml("A1") + productXml("")
                                                       + "<Group>" + productXml("NESTED") + "</Group></Products>");
        const QList<ProductPtr> all = Readers::catalogueProducts(d);
        QCOMPARE(all.size(), 2); // children of the root only
        QCOMPARE(all[0]->OrderQty, 0.0);
        QCOMPARE(all[0]->OrderDiscount, 0.0);
        QCOMPARE(all[0]->OrderPrice, 0.0);
        QCOMPARE(all[0]->Qty, 0.0);
        QCOMPARE(all[0]->RegularPrice, 4.25);
        QCOMPARE(Readers::catalogueProducts(d, Readers::ItemCodes::SkipEmpty).size(), 1);
        QVERIFY(Readers::catalogueProducts(doc("<Products/>")).isEmpty());
    }

    void neighbouringProductsShareNothingVisible()
    {
        const ResultDocument d = doc("<P><Product><Item_Code>A</Item_Code><WebName>Same</WebName><BrandName>b1</BrandName></Product>"
                                     "<Product><Item_Code>B</Item_Code><WebName>Same</WebName><BrandName>b2</BrandName></Product>"
                                     "<Product><Item_Code>C</Item_Code><WebName>Sam</WebName></Product></P>");
        const QList<ProductPtr> list = Readers::catalogueProducts(d);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[1]->WebName, QStringLiteral("Same"));
        QCOMPARE(list[1]->BrandName, QStringLiteral("b2"));
        QCOMPARE(list[2]->WebName, QStringLiteral("Sam"));
        QCOMPARE(list[2]->BrandName, QString());
        list[0]->WebName = QStringLiteral("Changed");
        QCOMPARE(list[1]->WebName, QStringLiteral("Same"));
    }

    void productTexts()
    {
        const Readers::ProductTexts t = Readers::productTexts(
            ResultDocument::parse(productXml("A1", "<Description>Crisp</Description><Ingredients>no</Ingredients>"
                                                   "<Item_Ingredients>Apples</Item_Ingredients>")
                                      .prepend("<R>")
                                      .append("</R>")));
        QCOMPARE(t.description, QStringLiteral("Crisp"));
        QCOMPARE(t.ingredients, QStringLiteral("Apples"));
    }

    void standingOrder()
    {
        const QList<StandingOrderItemPtr> items = Readers::standingOrderItems(doc(
            "<R><X><Product><Item_Code>S1</Item_Code><Week1>1</Week1><Week2>0</Week2><Week3>2</Week3><Week4>3</Week4></Product></X></R>"));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0]->Week3, 2);
        QCOMPARE(items[0]->Week3NewQty, 2);
        QVERIFY(!items[0]->isChanged());
    }

    void catalogueTree()
    {
        const QList<Category> c = Readers::categories(doc(
            "<R><CatGroup><CatGroupID>3</CatGroupID><CatGroupDesc>Fruit</CatGroupDesc><DescSort>01</DescSort></CatGroup>"
            "<CatGroup><CatGroupID>4</CatGroupID><CatGroupDesc>Dairy</CatGroupDesc></CatGroup></R>"));
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].CategoryID, 3);
        QCOMPARE(c[1].CatGroupDesc, QStringLiteral("Dairy"));

        const char *twoLevels = "<R><SubCatGroup><SubCatGroup><SubCatGroupID>11</SubCatGroupID><CatGroupDesc>Apples</CatGroupDesc>"
                                "<DescSort>1</DescSort></SubCatGroup><SubCatGroup><SubCatGroupID>12</SubCatGroupID></SubCatGroup>"
                                "</SubCatGroup></R>";
        const QList<SubcategoryGroup> g = Readers::subcategoryGroups(doc(twoLevels), 3);
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].CategoryID, 3);
        QCOMPARE(g[0].SubCatGroupID, 11);
        QCOMPARE(g[0].CatGroupDesc, QStringLiteral("Apples"));
        QVERIFY(Readers::subcategoryGroups(doc("<R><SubCatGroup><SubCatGroupID>11</SubCatGroupID></SubCatGroup></R>"), 3).isEmpty());

        const QList<Subcategory> s = Readers::subcategories(doc(
            "<R><SubCategories><SubCategory><SCID>101</SCID><SubCategoriesDesc>Red</SubCategoriesDesc></SubCategory></SubCategories>"
            "<SubCategory><SCID>999</SCID></SubCategory></R>"), 11);
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].SubCatGroupID, 11);
        QCOMPARE(s[0].SCID, 101);
    }

    void knownDeliveryDay_data()
    {
        QTest::addColumn<QString>("element"); // the DeliveryDay element, or nothing
        QTest::addColumn<bool>("known");
        QTest::newRow("weekday") << "<DeliveryDay>Thursday</DeliveryDay>" << true;
        QTest::newRow("letter case and spaces") << "<DeliveryDay> thursday </DeliveryDay>" << true;
        QTest::newRow("abbreviated") << "<DeliveryDay>Thu</DeliveryDay>" << false;
        QTest::newRow("empty") << "<DeliveryDay/>" << false;
        QTest::newRow("missing") << "" << false;
    }

    void knownDeliveryDay()
    {
        QFETCH(QString, element);
        QFETCH(bool, known);
        const ResultDocument signIn = ResultDocument::parse(
            QStringLiteral("<Customer><CustID>12</CustID><CustCode>C12</CustCode>%1</Customer>").arg(element));
        QVERIFY(Readers::isSignInSuccess(signIn));
        QCOMPARE(Readers::hasKnownDeliveryDay(signIn), known);
        const zeltoUserPtr customer = Readers::customer(signIn, QStringLiteral("pw"));
        QVERIFY(customer);
        QCOMPARE(Utils::hasKnownDeliveryDay(*customer), known);
        const ResultDocument postal = ResultDocument::parse(
            QStringLiteral("<R><LID>2</LID>%1<Sources><Source/></Sources></R>").arg(element));
        QCOMPARE(Readers::postalCheck(postal).hasKnownDeliveryDay(), known);
    }

    void postalCheck()
    {
        const Readers::PostalCheck p = Readers::postalCheck(doc(
            "<R><LID>2</LID><DeliveryDay>Thursday</DeliveryDay><WhereDidYouHeardAboutUs><Source><ADID>7</ADID>"
            "<Description>Friend</Description></Source><Source><ADID>8</ADID><Description>Radio</Description></Source>"
            "</WhereDidYouHeardAboutUs></R>"));
        QCOMPARE(p.LID, 2);
        QCOMPARE(p.DeliveryDay, QStringLiteral("Thursday"));
        QVERIFY(p.isServed());
        QCOMPARE(p.sources.size(), 2);
        QCOMPARE(p.sources[1].key, QStringLiteral("8"));
        QCOMPARE(p.sources[1].value, QStringLiteral("Radio"));
        QVERIFY(!Readers::postalCheck(doc("<R><LID>0</LID><WhereDidYouHeardAboutUs/></R>")).isServed());
        // "Without any Source" looks at every depth, not only the choices list.
        QVERIFY(Readers::postalCheck(doc("<R><LID>3</LID><Sources><Source/></Sources></R>")).isServed());
    }

    void signupSuccess()
    {
        const Readers::SignupAnswer a = Readers::signupAnswer(ResultDocument::parse(
            "<Success><OK><CustCode>NEW1</CustCode><CustID>77</CustID></OK><Promo><MinOrderAmount>50</MinOrderAmount>"
            "<PromoValue>-10</PromoValue><PromoCode>WELCOME</PromoCode></Promo>" + productXml("WELCOME") + "</Success>"));
        QVERIFY(a.success);
        QCOMPARE(a.CustCode, QStringLiteral("NEW1"));
        QCOMPARE(a.CustID, 77);
        QCOMPARE(a.MinOrderAmount, 50.0);
        QCOMPARE(a.PromoValue, -10.0);
        QCOMPARE(a.PromoCode, QStringLiteral("WELCOME"));
        QCOMPARE(a.products.size(), 1);
        QVERIFY(a.messages.isEmpty());
    }

    void signupRefusal_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("two messages") << "<Error><ShowMsg>E-mail in use</ShowMsg><X><ShowMsg>nested</ShowMsg></X><ShowMsg>Bad code</ShowMsg></Error>"
                                      << QStringList({ "E-mail in use", "Bad code" });
        QTest::newRow("none") << "<Error/>" << QStringList();
        QTest::newRow("lower-case root") << "<success><ShowMsg>m</ShowMsg></success>" << QStringList({ "m" });
        QTest::newRow("plain text") << "Service unavailable" << QStringList();
    }
    void signupRefusal()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        const Readers::SignupAnswer a = Readers::signupAnswer(ResultDocument::parse(answer));
        QVERIFY(!a.success);
        QCOMPARE(a.messages, messages);
    }

    void updateAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<bool>("okText");
        QTest::newRow("OK/OK") << "<OK>OK</OK>" << true << true;
        QTest::newRow("ERROR/DATA OK") << "<ERROR><DATA>OK</DATA></ERROR>" << true << false;
        QTest::newRow("ERROR/DATA OK with message") << "<ERROR><DATA>OK</DATA><MSG>late</MSG></ERROR>" << true << false;
        QTest::newRow("ERROR/DATA no") << "<ERROR><DATA>Closed</DATA></ERROR>" << false << false;
        QTest::newRow("OK/other text") << "<OK>Done</OK>" << false << false;
        QTest::newRow("plain OK") << "OK" << false << true;
        QTest::newRow("other root") << "<Result>OK</Result>" << false << true;
        QTest::newRow("plain refusal") << "Card declined" << false << false;
        QTest::newRow("lower ok") << "ok" << false << false;
        QTest::newRow("OK split by markup") << "<OK>O<b>K</b></OK>" << true << false;
    }
    void updateAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, cart);
        QFETCH(bool, okText);
        const ResultDocument d = ResultDocument::parse(answer);
        QCOMPARE(Readers::isCartUpdateAccepted(d), cart);
        QCOMPARE(Readers::isOkText(d), okText);
    }

    void information()
    {
        const Readers::ContactInfo c = Readers::contactInfo(doc(
            "<R><Address>1 Main</Address><City>Burnaby</City><province>BC</province><postal_code>V5A 1A1</postal_code>"
            "<phone>604</phone><Fax>605</Fax><email>hi@zelto.test</email><Province>wrong case</Province></R>"));
        QCOMPARE(c.Address, QStringLiteral("1 Main"));
        QCOMPARE(c.province, QStringLiteral("BC"));
        QCOMPARE(c.postal_code, QStringLiteral("V5A 1A1"));
        QCOMPARE(c.email, QStringLiteral("hi@zelto.test"));
        QCOMPARE(Readers::aboutText(doc("<R><AboutZelto>Since 2001</AboutZelto></R>")), QStringLiteral("Since 2001"));
        QCOMPARE(Readers::legalText(ResultDocument::parse(QStringLiteral("Terms apply."))), QStringLiteral("Terms apply."));
        QCOMPARE(Readers::legalText(doc("<Legal><P>One.</P><P> Two.</P></Legal>")), QStringLiteral("One. Two."));
        // A document cut short is no text to show: its markup would be read as the terms.
        QCOMPARE(Readers::legalText(ResultDocument::parse(QStringLiteral("<Legal><P>One.</P><P> Tw"))), QString());
        QCOMPARE(Readers::aboutText(ResultDocument::parse(QStringLiteral("<R><AboutZelto>Since 20"))), QString());
    }
};

QTEST_GUILESS_MAIN(TestReaders)
#include "tst_readers.moc"
