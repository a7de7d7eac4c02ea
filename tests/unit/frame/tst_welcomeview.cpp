// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "platform/analyticstracker.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/utils.h"
#include "views/home/welcomeview.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Wednesday; the calendar runs from Sunday 26 April to Saturday 30 May 2026.
const QDateTime WednesdayMorning(QDate(2026, 4, 29), QTime(10, 0));
// The same day exists in two forms here: cart lines carry it as this ISO text, while the app's
// selected date is a QDateTime made with Utils::midnight. Both have to name the same day, which is
// cell 9 of the April calendar (26 April plus 9 days).
const QString May5 = QStringLiteral("2026-05-05");

/// A calendar of `days` days from `start`, with the service's numbers; `colours` gives
/// the colour word of some cells (others are WHITE).
QList<Days> calendarFrom(const QDate &start, int days, const QHash<int, QString> &colours = {})
{
    // A cell keeps only the day of the month as text, with no month or year, so 26 April and 26
    // May become equal strings. That is why the view has to work out a date from a cell's
    // position. The colour keys are cell indexes counted from 0, not day numbers.
    QList<Days> out;
    for (int i = 0; i < days; ++i)
        out << Days(QString::number(start.addDays(i).day()), colours.value(i, QStringLiteral("WHITE")));
    return out;
}

// The gap between the two quantities is what the tests treat as an unsent change: OrderQty 2 with
// Qty 5 reads as "+3", and equal values mean there is nothing to send. The date is text in the
// form yyyy-MM-dd.
ProductPtr cartLine(const QString &code, const QString &date, double orderQty, double qty)
{
    auto p = std::make_shared<Product>();
    p->Item_Code = code;
    p->WebName = QStringLiteral("Product ") + code;
    p->DeliveryDate = date;
    p->OrderQty = orderQty;
    p->Qty = qty;
    p->RegularPrice = 2;
    return p;
}

// The code decides whose saved cart is offered: a file written for "C100" matches the default user
// of signIn(), one for "C200" does not. The location decides the cut-off time, 15:10 for location
// 1 and 14:10 for location 4.
zeltoUserPtr customer(const QString &code, int location = 1)
{
    auto u = std::make_shared<zeltoUser>();
    u->CustCode = code;
    u->CustID = 100;
    u->FirstName = QStringLiteral("Dana");
    u->LastName = QStringLiteral("Okafor");
    u->Location = location;
    u->DeliveryDay = QStringLiteral("Tuesday");
    return u;
}
} // namespace

// Qt Test runs init(), one slot and cleanup() for each data row, so no row sees the cart, the
// clock or the files of another. A slot ending in _data only fills the table for the slot it is
// named after.
class TstWelcomeView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    // The frame and the view receive this object as a raw pointer, so it has to outlive both. The
    // declaration order gives that even without cleanup(), because members are destroyed from the
    // last to the first.
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<TabFrame> m_frame;
    std::unique_ptr<WelcomeView> m_view;

    /// A signed-in customer on the welcome screen, shopping for 5 May (cell 9), with the
    /// Tuesdays open: 28 April view only, 5 May with an order, 12 to 26 May to order.
    void signIn(int location = 1, const QString &code = QStringLiteral("C100"))
    {
        // All session state is put in place before makeView(), because the creation handler reads
        // it to choose the selected cell and to fill the date and deadline texts.
        m_app->setUser(customer(code, location));
        // The colour words are in mixed case on purpose, so the tests that tap these cells also
        // depend on the lookup ignoring case.
        m_app->calendarDays = calendarFrom(QDate(2026, 4, 26), 35,
                                           {{2, "GRAY"}, {9, "blue"}, {16, "Green"}, {23, "MAGENTA"}, {30, "magenta"}});
        m_app->calendarLegend = {Legend(QStringLiteral("BLUE"), QStringLiteral("Your order")),
                                 Legend(QStringLiteral("WHITE"), QStringLiteral("Closed"))};
        m_app->setSelectedDeliveryDate(Utils::midnight(QDate(2026, 5, 5)));
        m_app->setSelectedDeadline(Utils::cutOffOf(QDate(2026, 5, 5)));
        // Both lines start with Qty equal to OrderQty, so a fresh session has no unsent change. A
        // test creates one simply by raising Qty, and it belongs to the date of that line: A to 5
        // May, B to 12 May.
        m_app->shoppingCart.append(cartLine(QStringLiteral("A"), May5, 2, 2));
        m_app->shoppingCart.append(cartLine(QStringLiteral("B"), QStringLiteral("2026-05-12"), 1, 1));
        makeView();
    }

    // Stands in for the page being created by a tab. It can be called again within one test to get
    // a second page on the same app, which is how the tests tell state kept by the session from
    // state kept by the page. The new view is constructed before the assignment destroys the old
    // one.
    void makeView()
    {
        m_view = std::make_unique<WelcomeView>();
        m_view->setApp(m_app.get());
        m_view->setFrame(m_frame.get());
        m_view->setNavigator(m_frame->hometab());
        m_view->setDataValue(QString());
        // Nothing else in the fixture runs the creation step, so it is called by hand, and last,
        // once the app, frame and navigator it works with are set.
        m_view->WelcomeView_contentCreationCompleteHandler();
    }

    // Searches source(), the unfiltered cart, because the cart itself shows only the lines of the
    // selected date. The result shares ownership with the cart, so writing Qty through it changes
    // the cart's own line. With a code present twice, the first line would be returned.
    [[nodiscard]] ProductPtr lineOf(const QString &code) const
    {
        for (const ProductPtr &l : m_app->shoppingCart.source()) {
            if (l->Item_Code == code)
                return l;
        }
        // Most callers dereference the result at once, so they may only ask for codes they know to
        // be in the cart. The test that expects a new line C checks the pointer first.
        return nullptr;
    }

private Q_SLOTS:
    // Sends QStandardPaths to Qt's test locations for the whole run, so that the user's own
    // settings and data directories are not used.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The directory and the clock come first, so that whatever the app reads while it is being
    // built comes from an empty folder and from Wednesday 10:00. The frame follows the app because
    // it takes a pointer to it.
    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
        Clock::pin(WednesdayMorning);
        m_app = std::make_unique<ZELTO_Mobile>();
        m_frame = std::make_unique<TabFrame>(m_app.get());
        m_frame->createFirstScreens();
    }

    // Tears down in the reverse order of creation, since the view points to the frame and the app,
    // and the frame to the app. Qt Test also calls this after a failed test, so a pinned clock
    // cannot leak into the next one. The temporary directory stays until the next init() replaces
    // it.
    void cleanup()
    {
        m_view.reset();
        m_frame.reset();
        m_app.reset();
        Clock::release();
        PrivateStorage::setDirectory(QString());
    }

    // ---- a cell is a date by its position

    void dateOfCell_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("calendarStart");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QDate>("date");

        // A Sunday. Unless a row says otherwise, the expected date is this start plus the cell
        // index: cell 5 is 26 + 5 = 31, which is 1 May as April has 30 days.
        const QDate apr26(2026, 4, 26);
        QTest::newRow("today's number is today") << QDate(2026, 4, 29) << apr26 << 3 << QDate(2026, 4, 29);
        QTest::newRow("across the month end") << QDate(2026, 4, 29) << apr26 << 5 << QDate(2026, 5, 1);
        // Cells 0 and 30 both show "26". Together with the next row this proves that the position
        // decides, since a search by number would give both cells the same date.
        QTest::newRow("a number shown twice, first") << QDate(2026, 4, 29) << apr26 << 0 << QDate(2026, 4, 26);
        QTest::newRow("a number shown twice, second") << QDate(2026, 4, 29) << apr26 << 30 << QDate(2026, 5, 26);
        // 22 March plus 12 days is 34 March, that is 3 April. The number 3 is lower than today's
        // 28, yet it lies ahead and not at the start of March.
        QTest::newRow("day 3 on the 28th is next month's")
            << QDate(2026, 3, 28) << QDate(2026, 3, 22) << 12 << QDate(2026, 4, 3);
        // With 28 days in February, 3 February (cell 2) and 3 March (cell 30) share both the
        // number and the weekday Tuesday, so even the pair of number and column cannot tell them
        // apart.
        QTest::newRow("February, same weekday twice")
            << QDate(2026, 2, 4) << QDate(2026, 2, 1) << 30 << QDate(2026, 3, 3);
        QTest::newRow("across the year end") << QDate(2026, 12, 30) << QDate(2026, 12, 27) << 6 << QDate(2027, 1, 2);
        // Today is 3 May but the first row still starts on 26 April. Assuming that the first row
        // holds today would place cell 9 on 12 May, whose number does not match the 5 in the cell.
        QTest::newRow("calendar fetched last week") << QDate(2026, 5, 3) << apr26 << 9 << QDate(2026, 5, 5);
        // The valid cells are 0 to 34, so 35 is the first index past the end. It and -1 must give
        // an invalid date and not read outside the list.
        QTest::newRow("no such cell") << QDate(2026, 4, 29) << apr26 << 35 << QDate();
        QTest::newRow("negative cell") << QDate(2026, 4, 29) << apr26 << -1 << QDate();
    }

    // Checks the mapping in both directions: the cell must give the date, and the date must lead
    // back to the same cell. With a number shown twice, the way back is what catches a search that
    // stops at the first match.
    void dateOfCell()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, calendarStart);
        QFETCH(int, cell);
        QFETCH(QDate, date);
        const QList<Days> calendar = calendarFrom(calendarStart, 35);
        QCOMPARE(WelcomeView::dateOfCell(today, calendar, cell), date);
        // An invalid date has no cell to return to, so the rows for missing cells test one
        // direction only.
        if (date.isValid())
            QCOMPARE(WelcomeView::cellOfDate(today, calendar, date), cell);
    }

    void dayNumberThatNamesNoDate_data()
    {
        QTest::addColumn<QString>("day");
        QTest::newRow("outside 1 to 31") << "40";
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "x";
        QTest::newRow("empty") << "";
        // A real day of the month, but cell 10 is 6 May by its position. The disagreement has to
        // give no date at all, not 4 May, which is cell 8.
        QTest::newRow("another day's number") << "4";
    }

    void dayNumberThatNamesNoDate()
    {
        QFETCH(QString, day);
        // Only cell 10 is damaged. Cell 11 must still give 7 May, so one bad number does not spoil
        // the cells around it.
        QList<Days> calendar = calendarFrom(QDate(2026, 4, 26), 35);
        calendar[10].Day = day;
        QVERIFY(!WelcomeView::dateOfCell(QDate(2026, 4, 29), calendar, 10).isValid());
        QCOMPARE(WelcomeView::dateOfCell(QDate(2026, 4, 29), calendar, 11), QDate(2026, 5, 7));

        // Tapping it changes nothing.
        signIn();
        // The number is changed in the view's own calendar after creation, so the page starts out
        // normal and only the tap meets the bad cell. The colour passed below is one that can be
        // ordered, which leaves the number as the sole reason for the tap to be ignored.
        m_view->calendar[10].Day = day;
        m_view->updateOrderDate(10);
        m_view->updateColor(10, QStringLiteral("BLUE"));
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 5)));
        QCOMPARE(m_view->selectedCell(), 9);
        QVERIFY(!m_view->cachedCartOpen());
    }

    // ---- looks

    void looks_data()
    {
        // The colour words arrive as free text, so the rows vary their case, and " green " adds
        // blanks at both ends. Each one must land on the same skin as the plain word.
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("gray") << "gray" << "ViewOrderSkin" << "ViewOrderSkin_selected" << "#848484";
        QTest::newRow("Gray") << "Gray" << "ViewOrderSkin" << "ViewOrderSkin_selected" << "#848484";
        QTest::newRow("GRAY") << "GRAY" << "ViewOrderSkin" << "ViewOrderSkin_selected" << "#848484";
        QTest::newRow("blue") << "Blue" << "EditOrderSkin" << "EditOrderSkin_selected" << "#00bfff";
        QTest::newRow("magenta") << "MAGENTA" << "PlaceOrderSkin" << "PlaceOrderSkin_selected" << "#df01d7";
        QTest::newRow("green") << " green " << "FreeDeliveryOrderSkin" << "FreeDeliveryOrderSkin_selected" << "#6a9c39";
        // White and an empty word share the same look, and selecting such a cell does not change
        // its skin, as there is no order to make on that day.
        QTest::newRow("white") << "WHITE" << "NoOrderSkin" << "NoOrderSkin" << "#000000";
        QTest::newRow("empty") << "" << "NoOrderSkin" << "NoOrderSkin" << "#000000";
    }

    void looks()
    {
        QFETCH(QString, colour);
        QFETCH(QString, plain);
        QFETCH(QString, selected);
        QFETCH(QString, text);
        QCOMPARE(WelcomeView::skinOf(colour), plain);
        QCOMPARE(WelcomeView::skinOf(colour, true), selected);
        QCOMPARE(WelcomeView::legendTextColor(colour), text);
        // The expected answer is derived from the skin: a colour counts as an order colour exactly
        // when its plain skin is not NoOrderSkin. A new colour row therefore needs no extra
        // column.
        QCOMPARE(WelcomeView::isOrderColour(colour), plain != QLatin1String("NoOrderSkin"));
    }

    // ---- creation

    void creation()
    {
        signIn();
        QVERIFY(m_view->loggedInShown());
        QCOMPARE(m_view->customerName(), QStringLiteral("Dana Okafor"));
        QCOMPARE(m_view->calendarDaysArray, (QStringList {"S", "M", "T", "W", "T", "F", "S"}));
        QCOMPARE(m_view->calendar.size(), 35);
        QCOMPARE(m_view->selectedCell(), 9); // the cell of the selected date
        QCOMPARE(m_view->calendarButtonText(), QStringLiteral("Tue, May 5"));
        QCOMPARE(m_view->deliveryDateText(), QStringLiteral("Tuesday, May 5, 2026"));
        // The cut-off lies on the day before delivery, so Tuesday 5 May closes on Monday 4 May at
        // 15:10 for location 1.
        QCOMPARE(m_view->deadlineText(), QStringLiteral("Monday, May 4, 2026 at 3:10 p.m."));
        QVERIFY(m_app->cutOffTimer.isActive());
        // Marks that this run has looked for a saved cart. Later pages of the same run rely on it
        // to leave the file alone.
        QVERIFY(m_app->checkedForCacheData);
        QVERIFY(m_app->tracker);
        // The list is compared as a whole, so a second page view recorded during creation would
        // fail here as well.
        QCOMPARE(m_app->tracker->pageViews(), QStringList {QStringLiteral("/Welcome")});
        QCOMPARE(m_app->backBtnLbl(), QString());
    }

    void selectedByDateNotByNumber()
    {
        // 26 April and 26 May both show 26; 26 May is the selected date.
        m_app->setUser(customer(QStringLiteral("C100")));
        // Both cells showing 26 get an order colour, so colour cannot settle which one is meant. A
        // search for the first open 26 would stop at cell 0.
        m_app->calendarDays = calendarFrom(QDate(2026, 4, 26), 35, {{0, "BLUE"}, {30, "MAGENTA"}});
        m_app->setSelectedDeliveryDate(Utils::midnight(QDate(2026, 5, 26)));
        makeView();
        QCOMPARE(m_view->selectedCell(), 30);
    }

    void signedOut_data()
    {
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<bool>("agreement");
        QTest::newRow("no customer") << false << true;
        QTest::newRow("empty customer record") << true << true;
        QTest::newRow("agreement declined") << true << false;
    }

    // Three different causes must lead to the same signed-out page, whose button then opens the
    // sign-in tab.
    void signedOut()
    {
        QFETCH(bool, withRecord);
        QFETCH(bool, agreement);
        // The declined row uses a complete customer, so only the agreement can be the reason for
        // the signed-out page. The other row with a record keeps the agreement and empties the
        // record instead.
        if (withRecord)
            m_app->setUser(agreement ? std::make_shared<zeltoUser>() : customer(QStringLiteral("C100")));
        m_app->setUserAgreement(agreement);
        makeView();
        QVERIFY(!m_view->loggedInShown());
        QCOMPARE(m_view->pleaseLoginText(), QStringLiteral("Please log in to view this page."));
        // The look for a saved cart must not be used up while nobody is signed in, or the customer
        // who signs in later in this run would get no offer.
        QVERIFY(!m_app->checkedForCacheData);
        QVERIFY(!m_app->cutOffTimer.isActive());
        m_view->toLoginClick();
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        QCOMPARE(m_frame->signin_tab()->topType(), QStringLiteral("SignInView"));
    }

    // ---- picking a day

    void pickedDayDeadline_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QTime>("deadline");
        QTest::newRow("location 1") << 1 << 16 << "Monday, May 11, 2026 at 3:10 p.m." << QTime(15, 10);
        QTest::newRow("location 4 is given 14:10") << 4 << 16 << "Monday, May 11, 2026 at 2:10 p.m." << QTime(14, 10);
        // Cell 30 is 26 May, so its deadline falls on 25 May. Reading the number as 26 April would
        // show a deadline that has already passed.
        QTest::newRow("a number shown twice") << 1 << 30 << "Monday, May 25, 2026 at 3:10 p.m." << QTime(15, 10);
    }

    void pickedDayDeadline()
    {
        QFETCH(int, location);
        QFETCH(int, cell);
        QFETCH(QString, shown);
        QFETCH(QTime, deadline);
        signIn(location);
        const QDate date = QDate(2026, 4, 26).addDays(cell);
        // The two calls together stand for one tap: the first switches the date, the second
        // handles the colour of the cell. The tests keep this order.
        m_view->updateOrderDate(cell);
        m_view->updateColor(cell, m_view->calendar.at(cell).Color);
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(date));
        // The same rule as sign-in and the deadline watch: the deadline the text gives is
        // the one watched (location 4: 14:10).
        QCOMPARE(m_app->selectedDeadline(), QDateTime(date.addDays(-1), deadline));
        QCOMPARE(m_view->deadlineText(), shown);
        QCOMPARE(m_view->selectedCell(), cell);
        QCOMPARE(m_view->selectedOrderDay, QString::number(date.day()));
    }

    void rollOverMovesTheSelectedDay()
    {
        signIn();
        // The deadline of 5 May passes; the watch moves on to the next open date.
        m_app->orderDeliveryDates = {May5, QStringLiteral("2026-05-12")};
        // Thirty seconds after the cut-off of 5 May. The handler is then called directly, so the
        // test need not wait for the real timer.
        Clock::pin(QDateTime(QDate(2026, 5, 4), QTime(15, 10, 30)));
        m_app->cutOffTimerHandler();
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 12)));
        // Nothing was called on the view, so the cell and the text can only have moved because the
        // view follows the app's selected date.
        QCOMPARE(m_view->selectedCell(), 16);
        QCOMPARE(m_view->deliveryDateText(), QStringLiteral("Tuesday, May 12, 2026"));
    }

    void pickWithoutUnsentChanges()
    {
        signIn();
        // Puts a screen on top in the shop and cart tabs, so that the depth of 1 checked below
        // proves the date change took both back to their first screen.
        m_frame->shoptab()->pushView(QStringLiteral("SpecialsView"), QStringLiteral("Main Categories"));
        m_frame->carttab()->pushView(QStringLiteral("ShoppingCartView"), QStringLiteral("More"));
        m_view->updateOrderDate(16);
        QVERIFY(!m_view->cachedCartOpen());
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 12)));
        QCOMPARE(m_frame->shoptab()->depth(), 1);
        QCOMPARE(m_frame->carttab()->depth(), 1);
        // The cart shows the new date only; the badge counts its line.
        QCOMPARE(m_app->shoppingCart.toList(), QList<ProductPtr> {lineOf(QStringLiteral("B"))});
        QCOMPARE(m_app->badgeNumber(), QStringLiteral("1"));
    }

    void pickWithUnsentChanges_data()
    {
        QTest::addColumn<bool>("view");
        QTest::newRow("view changes") << true;
        QTest::newRow("ignore changes") << false;
    }

    void pickWithUnsentChanges()
    {
        QFETCH(bool, view);
        signIn();
        const ProductPtr a = lineOf(QStringLiteral("A"));
        a->Qty = 5;
        // A has 5 where the order has 2, so leaving 5 May would hide an unsent +3. The tap
        // therefore opens the pop-up and remembers cell 16 without switching; the colour call that
        // follows must not switch either.
        m_view->updateOrderDate(16);
        m_view->updateColor(16, QStringLiteral("Green"));
        QVERIFY(m_view->cachedCartOpen());
        QVERIFY(!m_view->isCacheFromFile());
        QCOMPARE(m_app->cachedShoppingCart, QList<ProductPtr> {a});
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 5))); // the pop-up decides
        QCOMPARE(m_view->cachedCartRows().size(), 1);
        QCOMPARE(m_view->cachedCartRows().at(0).toMap().value(QStringLiteral("change")).toString(), QStringLiteral("+3"));
        if (view) {
            // Viewing gives up the date change: 5 May stays selected, A keeps its 5, and the cart
            // tab opens with a badge of 5.
            m_view->viewChanges_clickHandler();
            QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 5)));
            QCOMPARE(a->Qty, 5.0);
            QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::CART_TAB);
            QCOMPARE(m_app->badgeNumber(), QStringLiteral("5"));
        } else {
            // Ignoring takes A back to its ordered 2 and then carries out the postponed switch.
            // The badge becomes 1, as it now counts only line B of 12 May.
            m_view->ignoreChanges_clickHandler();
            QCOMPARE(a->Qty, 2.0);
            QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 12)));
            QCOMPARE(m_app->selectedDeadline(), Utils::cutOffOf(QDate(2026, 5, 12)));
            QCOMPARE(m_app->badgeNumber(), QStringLiteral("1"));
        }
        QVERIFY(!m_view->cachedCartOpen());
        QVERIFY(m_app->cachedShoppingCart.isEmpty());
        QCOMPARE(m_app->shoppingCart.source().size(), 2); // nothing added, nothing lost
    }

    // The offer is the session's: a page destroyed while it is open (a tab change, a tap
    // on the deadline reminder) and made again shows the same offer, from the same origin,
    // and taking it never adds a change to itself.
    void offerOutlivesItsPage_data()
    {
        // The last column is the final quantity of A. Viewing must end at 5, which is 2 plus the
        // change of 3 applied once; applying it again for the second page would give 8.
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<bool>("view");
        QTest::addColumn<double>("qtyA");
        QTest::newRow("date change, view changes") << false << true << 5.0;
        QTest::newRow("date change, ignore changes") << false << false << 2.0;
        QTest::newRow("from the file, view changes") << true << true << 5.0;
        QTest::newRow("from the file, ignore changes") << true << false << 2.0;
    }
    void offerOutlivesItsPage()
    {
        QFETCH(bool, fromFile);
        QFETCH(bool, view);
        QFETCH(double, qtyA);
        // The file has to exist before signIn(), because the first page looks for it during its
        // creation. In the other rows the offer is opened afterwards by raising A and picking
        // another day.
        if (fromFile) {
            auto moreA = cartLine(QStringLiteral("A"), May5, 2, 5);
            const auto content = CartFile::document({moreA}, WednesdayMorning.addSecs(-3600),
                                                    Utils::midnight(QDate(2026, 5, 5)),
                                                    Utils::cutOffOf(QDate(2026, 5, 5)), QStringLiteral("C100"));
            QVERIFY(content && CartFile::write(*content));
        }
        signIn();
        const ProductPtr a = lineOf(QStringLiteral("A"));
        if (!fromFile) {
            a->Qty = 5;
            m_view->updateOrderDate(16);
        }
        QVERIFY(m_view->cachedCartOpen());
        const QVariantList rows = m_view->cachedCartRows();
        QCOMPARE(rows.size(), 1);

        // Destroying the page first matters: for a moment no page exists, so the offer, its origin
        // and the day picked can only survive in the session.
        m_view.reset(); // the tab changes
        makeView();     // and comes back
        QVERIFY(m_view->cachedCartOpen());
        QCOMPARE(m_view->isCacheFromFile(), fromFile);
        QCOMPARE(m_view->cachedCartRows(), rows);
        if (view)
            m_view->viewChanges_clickHandler();
        else
            m_view->ignoreChanges_clickHandler();
        QVERIFY(!m_view->cachedCartOpen());
        QCOMPARE(a->Qty, qtyA);
        QCOMPARE(m_app->shoppingCart.source().size(), 2);
        // Only a date change has a postponed day. It was picked on the destroyed page, so reaching
        // 12 May shows that it was handed on to the new one.
        if (!view && !fromFile)
            QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 12))); // the day picked
        // Once taken or declined, the offer is over for the run.
        makeView();
        QVERIFY(!m_view->cachedCartOpen());
    }

    // The deadline of the date whose changes are offered passes while the offer is open:
    // the roll-over drops them (and says so), and "Ignore changes" then drops nothing of
    // the date the roll-over moved to.
    void ignoreAfterRollOverKeepsTheNewDatesChanges()
    {
        signIn();
        lineOf(QStringLiteral("A"))->Qty = 5;       // 5 May: +3
        const ProductPtr b = lineOf(QStringLiteral("B"));
        b->Qty = 3;                                  // 12 May: +2
        // Three dates are in play: the change offered is for 5 May, the roll-over will go to 12
        // May, and the tap asked for 19 May. Each check below depends on which of them wins.
        m_view->updateOrderDate(23);                 // 19 May picked: the offer for 5 May
        QVERIFY(m_view->cachedCartOpen());
        Clock::pin(QDateTime(QDate(2026, 5, 4), QTime(15, 10, 30)));
        m_app->startCutOffTimer();
        m_app->cutOffTimerHandler();
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 12)));
        // The roll-over has already dropped the offered changes, so this late call finds its offer
        // gone. It must neither reset B, which still has 3 against an order of 1, nor switch on to
        // the 19 May picked earlier.
        m_view->ignoreChanges_clickHandler(); // the tap that was on its way
        QCOMPARE(b->Qty, 3.0);
        QCOMPARE(m_app->cartIntent()->unsent(b), 2.0);
        QCOMPARE(lineOf(QStringLiteral("A"))->Qty, 2.0);
        QCOMPARE(m_app->selectedDeliveryDate(), Utils::midnight(QDate(2026, 5, 12)));
        QVERIFY(!m_view->cachedCartOpen());
    }

    void sameDayAgainSwitchesNothing()
    {
        signIn();
        lineOf(QStringLiteral("A"))->Qty = 5;
        // Cell 9 is the date already selected. No date is left, so the unsent +3 of A is not in
        // danger and no question is needed.
        m_view->updateOrderDate(9);
        QVERIFY(!m_view->cachedCartOpen());
        QCOMPARE(lineOf(QStringLiteral("A"))->Qty, 5.0);
    }

    // ---- the offer of cart.xml

    void offerFromFile_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the customer's own changes") << "C100" << true;
        QTest::newRow("another customer's changes") << "C200" << false;
    }

    void offerFromFile()
    {
        QFETCH(QString, owner);
        QFETCH(bool, offered);
        // Left from the last run: 3 more of A for 5 May, 2 of a new product C for 12 May.
        auto moreA = cartLine(QStringLiteral("A"), May5, 2, 5);
        // An OrderQty of 0 stands for a product that is not on the service's order yet, so
        // applying the file has to add a line and not only change one.
        auto newC = cartLine(QStringLiteral("C"), QStringLiteral("2026-05-12"), 0, 2);
        const auto content = CartFile::document({moreA, newC}, WednesdayMorning.addSecs(-3600),
                                                Utils::midnight(QDate(2026, 5, 5)), Utils::cutOffOf(QDate(2026, 5, 5)),
                                                owner);
        QVERIFY(content && CartFile::write(*content));

        signIn();
        QCOMPARE(m_view->cachedCartOpen(), offered);
        // A file of another customer is deleted as soon as it is found, while the customer's own
        // file stays for as long as the offer is undecided.
        QCOMPARE(PrivateStorage::exists(QStringLiteral("cart.xml")), offered);
        if (!offered)
            return;
        QVERIFY(m_view->isCacheFromFile());
        m_view->viewChanges_clickHandler();
        // Each line went to its own date; the other date's line stays.
        QCOMPARE(lineOf(QStringLiteral("A"))->Qty, 5.0);
        QCOMPARE(lineOf(QStringLiteral("B"))->Qty, 1.0);
        const ProductPtr c = lineOf(QStringLiteral("C"));
        QVERIFY(c);
        QCOMPARE(c->OrderQty, 0.0);
        QCOMPARE(c->Qty, 2.0);
        QCOMPARE(m_app->shoppingCart.source().size(), 3);
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::CART_TAB);
        // The badge counts 5 May only, which is A's 5. The 2 of C belong to 12 May and are left
        // out, although the line is in the cart.
        QCOMPARE(m_app->badgeNumber(), QStringLiteral("5"));
        QVERIFY(PrivateStorage::exists(QStringLiteral("cart.xml"))); // kept until sent or declined

        // A second screen in the run never reads the file again.
        makeView();
        QVERIFY(!m_view->cachedCartOpen());
    }

    // Declining an offer from the file differs from declining one after a date change: the cart
    // never took the changes over, so the file is what has to go.
    void ignoreFromFileDeletesIt()
    {
        auto moreA = cartLine(QStringLiteral("A"), May5, 2, 5);
        const auto content = CartFile::document({moreA}, WednesdayMorning.addSecs(-3600),
                                                Utils::midnight(QDate(2026, 5, 5)), Utils::cutOffOf(QDate(2026, 5, 5)),
                                                QStringLiteral("C100"));
        QVERIFY(content && CartFile::write(*content));
        signIn();
        QVERIFY(m_view->cachedCartOpen());
        m_view->ignoreChanges_clickHandler();
        QVERIFY(!PrivateStorage::exists(QStringLiteral("cart.xml")));
        QCOMPARE(lineOf(QStringLiteral("A"))->Qty, 2.0); // the cart is not touched
        QVERIFY(!m_view->cachedCartOpen());
    }

    // ---- the other buttons

    void shortcuts_data()
    {
        QTest::addColumn<bool>("specials");
        QTest::addColumn<QString>("pushed");
        QTest::newRow("weekly specials") << true << "SpecialsView";
        QTest::newRow("shop by category") << false << "MainCategoriesView";
    }

    // Both buttons open the shop tab and pass the same data, so the type of the screen on top is
    // what tells them apart.
    void shortcuts()
    {
        QFETCH(bool, specials);
        QFETCH(QString, pushed);
        signIn();
        if (specials)
            m_view->btnWeeklySpecials_clickHandler();
        else
            m_view->btnShopByCategory_clickHandler();
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::SHOP_TAB);
        QCOMPARE(m_frame->shoptab()->topType(), pushed);
        QCOMPARE(m_frame->shoptab()->topData(), QVariant(QStringLiteral("Main Categories")));
    }

    // This screen is pushed on the home tab's own navigator, with "Welcome" as its data, so the
    // customer does not change tabs.
    void thisWeeksOrder()
    {
        signIn();
        m_view->btnThisWeeksOrder_clickHandler();
        QCOMPARE(m_frame->hometab()->topType(), QStringLiteral("CurrentWeekOrderViewReadOnly"));
        QCOMPARE(m_frame->hometab()->topData(), QVariant(QStringLiteral("Welcome")));
    }
};

// Creates the application object and runs the private slots. The .moc file has to be included
// below because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TstWelcomeView)
#include "tst_welcomeview.moc"
