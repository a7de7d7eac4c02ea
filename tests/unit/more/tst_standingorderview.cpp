// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/zeltomobile.h"
#include "platform/urlopener.h"
#include "platform/clock.h"
#include "services/resultdocument.h"
#include "views/more/standingorderview.h"

#include <QTest>
#include <memory>

namespace {
/// One standing order line of a GetStandingOrdersID answer.
QString item(const QString &code, int w1, int w2, int w3, int w4, int group = 1, int limit = 10,
             double regular = 3.5, double special = 0)
{
    // Each arg() call fills the lowest-numbered marker still left, so the chain has to follow the
    // marker numbers: group comes second here although it is a later parameter. The code goes in
    // unescaped and must hold neither markup nor a % marker.
    return QStringLiteral("<Product><Item_Code>%1</Item_Code><Item_SubCatGroupID>%2</Item_SubCatGroupID>"
                          "<Week1>%3</Week1><Week2>%4</Week2><Week3>%5</Week3><Week4>%6</Week4>"
                          "<Item_LimitPerOrder>%7</Item_LimitPerOrder><RegularPrice>%8</RegularPrice>"
                          "<SpecialPrice>%9</SpecialPrice></Product>")
        .arg(code)
        .arg(group)
        .arg(w1)
        .arg(w2)
        .arg(w3)
        .arg(w4)
        .arg(limit)
        .arg(regular)
        .arg(special);
}

// Wraps the product fragments in one root element so that the result is a single XML document.
QString answer(const QStringList &items)
{
    return QStringLiteral("<StandingOrders>") + items.join(QString()) + QStringLiteral("</StandingOrders>");
}

/// The stocklines of a standing order document as "code:price:w1,w2,w3,w4" (orderqty 0
/// on every line, else "orderqty" is added).
QStringList stocklines(const QString &document)
{
    // Stays empty for a document without stocklines, which is how the tests below express that
    // there is nothing to send.
    QStringList out;
    const ResultDocument doc = ResultDocument::parse(document);
    for (const ResultElement &s : doc.any("stockline")) {
        // QCOMPARE cannot be used in a function that returns a value, so a wrong orderqty becomes
        // an extra list entry that makes the caller's comparison fail.
        if (s.childText("orderqty") != QLatin1String("0"))
            out << QStringLiteral("orderqty");
        // The multi-string arg() replaces all markers in one pass, so a % in a value is not taken
        // for a marker. Prices are compared as text: 3.5 and 3.50 would differ.
        out << QStringLiteral("%1:%2:%3,%4,%5,%6")
                   .arg(s.childText("stockcode"), s.childText("price"), s.childText("Week1"), s.childText("Week2"),
                        s.childText("Week3"), s.childText("Week4"));
    }
    return out;
}
}

// Drives the view without a network: answers go in as strings through loadStandingOrders(), edits
// through updateOrderQuantity(), and the document that would be sent is read back from
// assembleUpdateOrderXML().
class TstStandingOrderView : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZELTO_Mobile> m_app;
    // Declared after m_app, so it is destroyed first; the view is given a raw pointer to the app.
    std::unique_ptr<StandingOrderView> m_view;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the quantities or the user of another.
    void init()
    {
        // A Wednesday, pinned before the app and the view exist so that set-up already sees the
        // fixed time. The expected order date and week dates below depend on it.
        Clock::pin(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        m_app = std::make_unique<ZELTO_Mobile>();
        auto u = std::make_shared<zeltoUser>();
        u->CustCode = QStringLiteral("ZC1001");
        u->CustID = 1001;
        u->Email = QStringLiteral("demo@zelto.example");
        u->Location = 1;
        u->DeliveryDay = QStringLiteral("Tuesday");
        u->MasterDeliveryDay = QStringLiteral("tuesday");
        m_app->setUser(u);
        // Falls on cycle week 2: (1367 - 2) % 4 + 1 = 2. Tests that leave the id alone run with
        // that week as the current one.
        m_app->orderWeekId = 1367;
        m_app->setSelectedDeliveryDate(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        m_view = std::make_unique<StandingOrderView>();
        m_view->setApp(m_app.get());
        m_view->StandingOrderView_CreationComplete();
    }

    void cleanup()
    {
        // The view goes before the app it points to, and the clock is released only when neither
        // is left to read it.
        m_view.reset();
        m_app.reset();
        Clock::release();
    }

    // The cycle has four weeks and starts at id 2, which gives (id - 2) mod 4 + 1 with a remainder
    // that is never negative. For id 5 that is 3 + 1 = 4, and id 6 starts over at 1. For id 0, -2
    // wraps to 2 and gives week 3.
    void cycleWeeks_data()
    {
        QTest::addColumn<int>("orderWeekId");
        QTest::addColumn<int>("w1");
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("5") << 5 << 4;
        QTest::newRow("6") << 6 << 1;
        QTest::newRow("1367") << 1367 << 2;
        // Below 2 the remainder would be negative: still a cycle week.
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("0") << 0 << 3;
    }

    void cycleWeeks()
    {
        QFETCH(int, orderWeekId);
        QFETCH(int, w1);
        QCOMPARE(StandingOrderView::cycleWeekOf(orderWeekId), w1);
    }

    // The four weeks start at the current cycle week and wrap after 4, and the letter stands for
    // the first of them. Id 4 is cycle week 3, so the weeks are 3, 4, 1, 2 and the letter is C.
    void weeksAndGroup_data()
    {
        QTest::addColumn<int>("orderWeekId");
        QTest::addColumn<QList<int>>("weeks");
        QTest::addColumn<QString>("group");
        QTest::newRow("6") << 6 << QList<int> {1, 2, 3, 4} << "A";
        QTest::newRow("5") << 5 << QList<int> {4, 1, 2, 3} << "D";
        QTest::newRow("4") << 4 << QList<int> {3, 4, 1, 2} << "C";
    }

    void weeksAndGroup()
    {
        QFETCH(int, orderWeekId);
        QFETCH(QList<int>, weeks);
        QFETCH(QString, group);
        m_app->orderWeekId = orderWeekId;
        // init() has already run this with id 1367; it runs again so that the view picks up the id
        // of this row.
        m_view->StandingOrderView_CreationComplete();
        QCOMPARE(QList<int>({m_view->w(1), m_view->w(2), m_view->w(3), m_view->w(4)}), weeks);
        // Positions count from 1, and 0 is answered with 0 instead of a cycle week.
        QCOMPARE(m_view->w(0), 0);
        QCOMPARE(m_view->groupLetter(), group);
    }

    // The date in the text is the selected delivery date from init(), not the pinned day. The
    // whole sentence is compared, so a change of wording has to be made here too.
    void notice()
    {
        QCOMPARE(m_view->standingOrderMessage(),
                 QStringLiteral("Please note: You are currently shopping for delivery on Tuesday, March 10, 2026 and "
                                "your standing order on Tuesdays will remain as it is."));
    }

    // The digit in the label counts weeks from the first date and the letter does not shift it:
    // week 4 is March 10 plus 3 * 7 days, March 31.
    void weekDates_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Wednesday: this week's Tuesday is past, so the dates start at the next one.
        QTest::newRow("1") << "Week1BQuantityLbl" << "Tue, Mar 10";
        QTest::newRow("2") << "Week2DQuantityLbl" << "Tue, Mar 17";
        QTest::newRow("4, across the month") << "Week4AQuantityLbl" << "Tue, Mar 31";
    }

    void weekDates()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QCOMPARE(m_view->setWeekDate(label), text);
    }

    // The column taken is the quantity the view settles on, while lines holds the signed
    // difference from the stored 2, 1, 2, 4. The digit in the field name picks the cycle week,
    // whatever letter follows it.
    void quantities_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("week 3 from 2 to 5") << "Week3CQuantity" << "5" << 5 << QStringList {"P1:3.5:0,0,3,0"};
        QTest::newRow("week 1 down to 0") << "Week1AQuantity" << "0" << 0 << QStringList {"P1:3.5:-2,0,0,0"};
        // 25 is cut to the limit of 10 that item() sets by default, and the line carries 10 - 1 =
        // 9.
        QTest::newRow("above the limit") << "Week2BQuantity" << "25" << 10 << QStringList {"P1:3.5:0,9,0,0"};
        QTest::newRow("leading digits") << "Week2BQuantity" << "3 boxes" << 3 << QStringList {"P1:3.5:0,2,0,0"};
        QTest::newRow("no number") << "Week2BQuantity" << "lots" << 0 << QStringList {"P1:3.5:0,-1,0,0"};
        // A negative entry counts as 0. The -4 in the line is not the typed text but 0 minus the
        // stored 4.
        QTest::newRow("negative") << "Week4DQuantity" << "-4" << 0 << QStringList {"P1:3.5:0,0,0,-4"};
        QTest::newRow("unchanged") << "Week3CQuantity" << "2" << 2 << QStringList {};
    }

    void quantities()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, taken);
        QFETCH(QStringList, lines);
        m_view->loadStandingOrders(answer({item(QStringLiteral("P1"), 2, 1, 2, 4)}));
        QCOMPARE(m_view->updateOrderQuantity(QStringLiteral("P1"), field, text), taken);
        // The button and the document must agree: it is enabled exactly when there is a difference
        // to send.
        QCOMPARE(m_view->updateEnabled(), !lines.isEmpty());
        QCOMPARE(stocklines(m_view->assembleUpdateOrderXML()), lines);
    }

    void document()
    {
        // P1 is loaded but never edited, so it must stay out of the document; only P2 may appear
        // in it.
        m_view->loadStandingOrders(answer({item(QStringLiteral("P1"), 2, 0, 2, 0, 1, 10, 3.5, 2.99),
                                           item(QStringLiteral("P2"), 1, 1, 1, 1)}));
        // Without an edit the result is an empty string, not a header without lines.
        QVERIFY(m_view->assembleUpdateOrderXML().isEmpty());
        m_view->updateOrderQuantity(QStringLiteral("P2"), QStringLiteral("Week4AQuantity"), QStringLiteral("3"));
        const QString doc = m_view->assembleUpdateOrderXML();
        const ResultDocument parsed = ResultDocument::parse(doc);
        // Has to come before at(0): a failed comparison leaves the test, so a missing header is
        // reported instead of being indexed.
        QCOMPARE(parsed.any("orderheader").size(), size_t(1));
        const ResultElement header = parsed.any("orderheader").at(0);
        QCOMPARE(header.childText("custcode"), QStringLiteral("ZC1001"));
        QCOMPARE(header.childText("ConfirmationEmail"), QStringLiteral("demo@zelto.example"));
        QCOMPARE(header.childText("custid"), QStringLiteral("1001"));
        // The order date is the pinned day, while the requested ship date is the selected delivery
        // date.
        QCOMPARE(header.childText("orderdate"), QStringLiteral("2026-03-04"));
        QCOMPARE(header.childText("requestedshipdate"), QStringLiteral("2026-03-10"));
        // This header has no linediscpercent1.
        QVERIFY(doc.contains(QStringLiteral("</requestedshipdate></orderheader>")));
        QVERIFY(!doc.contains(QStringLiteral("GC_PromoCode")));
        // Week 4 of P2 goes from 1 to 3, so the line carries 2 and the other weeks carry 0.
        QCOMPARE(stocklines(doc), QStringList {"P2:3.5:0,0,0,2"});
        // Checked on the raw text because the order of these elements counts as well as their
        // values.
        QVERIFY(doc.contains(QStringLiteral("<orderuom>ct</orderuom><priceuom>ct</priceuom><linediscpercent1>0</linediscpercent1>")));
        // Besides the returned text there is an effect on the user: the next order day now holds
        // the delivery date.
        QCOMPARE(m_app->user()->NextOrderDay.date(), QDate(2026, 3, 10));
    }

    void buttonFollowsEveryItem()
    {
        // Editing Q back to its stored quantities leaves P's change to be sent.
        m_view->loadStandingOrders(answer({item(QStringLiteral("P"), 1, 1, 1, 1), item(QStringLiteral("Q"), 2, 2, 2, 2)}));
        QVERIFY(!m_view->updateEnabled());
        m_view->updateOrderQuantity(QStringLiteral("P"), QStringLiteral("Week1AQuantity"), QStringLiteral("4"));
        m_view->updateOrderQuantity(QStringLiteral("Q"), QStringLiteral("Week1AQuantity"), QStringLiteral("5"));
        // Back to the stored 2, so Q has no difference left and drops out, while P keeps 4 - 1 =
        // 3. A button that followed only the last edited item would be off here.
        m_view->updateOrderQuantity(QStringLiteral("Q"), QStringLiteral("Week1AQuantity"), QStringLiteral("2"));
        QVERIFY(m_view->updateEnabled());
        QCOMPARE(stocklines(m_view->assembleUpdateOrderXML()), QStringList {"P:3.5:3,0,0,0"});
    }

    // The line is in group 7 instead of the default 1. The answer is -1 because 0 would be a valid
    // quantity, and the refused edit must leave nothing to send.
    void promotionLinesTakeNoQuantity()
    {
        m_view->loadStandingOrders(answer({item(QStringLiteral("SAVE7"), 1, 1, 1, 1, 7)}));
        QCOMPARE(m_view->updateOrderQuantity(QStringLiteral("SAVE7"), QStringLiteral("Week1AQuantity"), QStringLiteral("3")), -1);
        QVERIFY(!m_view->updateEnabled());
        QVERIFY(m_view->assembleUpdateOrderXML().isEmpty());
    }

    void website_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<bool>("canadian");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("4") << 4 << true;
        // Served by the Canadian host, but not counted as Canadian.
        QTest::newRow("8") << 8 << false;
        QTest::newRow("3") << 3 << false;
    }

    void website()
    {
        QFETCH(int, location);
        QFETCH(bool, canadian);
        RecordingUrlOpener opener;
        // Records the URL instead of opening a browser, so it has to be set before the view is
        // asked to open the site.
        m_view->setUrlOpener(&opener);
        m_app->user()->Location = location;
        m_view->viewStandingOrdersOnline();
        const Settings &settings = m_app->settings();
        // value(0) yields an empty URL when nothing was opened, where at(0) would be an invalid
        // access.
        QCOMPARE(opener.openedUrls().value(0), QUrl(canadian ? settings.canadianWebsite : settings.usWebsite));
    }

    // In these rows the customer asks for 5 in cycle week 3, where 2 was stored. What counts after
    // the reload is that wanted 5, not the earlier difference of 3, so the new difference is 5
    // minus the fresh quantity: 0 for 5, 3 for 2, 1 for 4.
    void reloadKeepsTheCustomersQuantities_data()
    {
        QTest::addColumn<bool>("refused"); // a refusal instead of a fault
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QStringList>("lines");
        // The change reached the service before the fault: nothing is left to send.
        QTest::newRow("applied") << false << item(QStringLiteral("P1"), 2, 0, 5, 0) << QStringList {};
        // It did not: the same change once more.
        QTest::newRow("not applied") << false << item(QStringLiteral("P1"), 2, 0, 2, 0)
                                     << QStringList {"P1:3.5:0,0,3,0"};
        // Someone else changed cycle week 3 meanwhile: the change goes from there.
        QTest::newRow("changed meanwhile") << false << item(QStringLiteral("P1"), 2, 0, 4, 1)
                                           << QStringList {"P1:3.5:0,0,1,0"};
        QTest::newRow("refused") << true << item(QStringLiteral("P1"), 2, 0, 2, 0) << QStringList {"P1:3.5:0,0,3,0"};
    }

    void reloadKeepsTheCustomersQuantities()
    {
        QFETCH(bool, refused);
        QFETCH(QString, fresh);
        QFETCH(QStringList, lines);
        m_view->loadStandingOrders(answer({item(QStringLiteral("P1"), 2, 0, 2, 0)}));
        // This edit is what has to survive. Week 4 is left alone, so in the row where its stored
        // quantity becomes 1 it must still send 0.
        m_view->updateOrderQuantity(QStringLiteral("P1"), QStringLiteral("Week3BQuantity"), QStringLiteral("5"));
        // A fault or a refusal of the send asks for a fresh load before the next one.
        if (refused)
            m_view->updateStandingOrderService_resultHandler(QStringLiteral("Unknown product P1."));
        else
            m_view->updateStandingOrderService_faultHandler(SoapFault {});
        // The edit is still there, but the stored quantities can no longer be relied on, so
        // sending stays off until the load below.
        QVERIFY(!m_view->updateEnabled());
        m_view->loadStandingOrders(answer({fresh}));
        QCOMPARE(m_view->updateEnabled(), !lines.isEmpty());
        QCOMPARE(stocklines(m_view->assembleUpdateOrderXML()), lines);
    }
};

QTEST_GUILESS_MAIN(TstStandingOrderView)
#include "tst_standingorderview.moc"
