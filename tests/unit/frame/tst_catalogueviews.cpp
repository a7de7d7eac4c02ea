// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// The catalogue screens' logic without QML and without a service: data values, the mode
// test, building the product list from an answer, the details screen's quantities.
#include "app/cartlines.h"
#include "app/frame/navigator.h"
#include "app/zeltomobile.h"
#include "platform/analyticstracker.h"
#include "platform/clock.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "views/shop/categoryviews.h"
#include "views/shop/productdetailsview.h"
#include "views/shop/productsview.h"

#include <QTest>
#include <memory>

namespace {
// Drives the catalogue screens' classes directly, in place of the QML that would show them,
// against servers that cannot be reached. init() builds a fresh app, session and navigator with a
// signed-in customer and a selected delivery date, and make() hands these to a view. A test then
// calls the view's creation handler, which starts a call that fails, or passes a hand-written
// answer to loadProducts(), and checks the view, the cart, the navigator and the busy overlay.
// Calls end only when the event loop runs, so what follows a call at once can be checked before
// its fault arrives.
const QString Selected = QStringLiteral("2026-12-22");
// A second delivery date with the same order week as Selected. Cart lines must be told apart by
// date, since the week alone would mix the two.
const QString OtherDay = QStringLiteral("2026-12-25");
// init() puts this into the app's orderWeekId and both helpers below use it, so Week + 1 stands
// for a product of a later order week.
constexpr int Week = 1404;

// Builds one product as the service would answer it. The OrderQty of 4 is there to be ignored:
// listFromAnAnswer() expects quantities from the cart instead. An empty code gives an element that
// loadProducts() must drop.
QString productElement(const QString &code, int week = Week, int hidden = 0, double regular = 5)
{
    return QStringLiteral("<Product><Item_Code>%1</Item_Code><WebName>Name %1</WebName><OrderWeekID>%2</OrderWeekID>"
                          "<Item_HideFromWeb>%3</Item_HideFromWeb><RegularPrice>%4</RegularPrice>"
                          "<OrderQty>4</OrderQty><Item_LimitPerOrder>10</Item_LimitPerOrder>"
                          "<Item_LimitedQty>20</Item_LimitedQty></Product>")
        .arg(code)
        .arg(week)
        .arg(hidden)
        .arg(regular);
}

// Makes a product at 5.00 with the same limits as productElement(). With a date it serves as a
// line of the cart; with an empty date and quantity 0 it serves as the plain catalogue record that
// a details screen is opened with.
ProductPtr cartLine(const QString &code, const QString &date, double qty)
{
    auto p = std::make_shared<Product>();
    p->Item_Code = code;
    p->DeliveryDate = date;
    p->OrderQty = qty;
    p->Qty = qty;
    p->RegularPrice = 5;
    p->OrderWeekID = Week;
    p->Item_LimitPerOrder = 10;
    p->Item_LimitedQty = 20;
    return p;
}
}

// Views get plain pointers to the three objects held here. They are locals of the test functions,
// so they are gone before cleanup() destroys what they point to.
class tst_CatalogueViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<Navigator> m_nav;

    // The overlay belongs to the app and not to one view, so this tells whether a call of
    // whichever view is under way. It goes up in the same step that starts a call.
    [[nodiscard]] bool busy() const { return m_app->busyIndicatorAlert->isOpened(); }

    // Gives a view its surroundings and its data value, but does not run its creation handler. A
    // test that leaves the handler out can load a list of its own with no call started first.
    template<typename View>
    std::unique_ptr<View> make(const QVariant &data = {})
    {
        auto view = std::make_unique<View>();
        view->setApp(m_app.get());
        view->setSession(m_session.get());
        view->setNavigator(m_nav.get());
        view->setDataValue(data);
        return view;
    }

private Q_SLOTS:
    // Runs before each row, so changes to the user, the cart or the selected date do not reach the
    // next one.
    void init()
    {
        // Nothing listens on port 1: every call fails at once, as a fault.
        Settings settings;
        settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.set(QStringLiteral("usServer"), QStringLiteral("127.0.0.2"));
        settings.set(QStringLiteral("httpPort"), QStringLiteral("1"));
        settings.set(QStringLiteral("httpsPort"), QStringLiteral("1"));
        m_session = std::make_unique<SoapSession>();
        m_app = std::make_unique<ZELTO_Mobile>(settings);
        auto customer = std::make_shared<zeltoUser>();
        customer->CustCode = QStringLiteral("ZC1001");
        customer->CustID = 1001;
        customer->Location = 1;
        customer->DeliveryDay = QStringLiteral("Tuesday");
        m_app->setUser(customer);
        // loadProducts() compares this with the week of each product when it fills the list of
        // ProductsView.
        m_app->orderWeekId = Week;
        // The selected date's deadline is still ahead, whatever day the suite runs on.
        Clock::pin(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
        // Must be the same day as the constant Selected, which the cart lines carry as text. The
        // deadline set next is 29 hours and 10 minutes after the pinned time.
        m_app->setSelectedDeliveryDate(QDateTime(QDate(2026, 12, 22), QTime(0, 0)));
        m_app->setSelectedDeadline(QDateTime(QDate(2026, 12, 21), QTime(15, 10)));
        m_nav = std::make_unique<Navigator>(QStringLiteral("shoptab"), QStringLiteral("MainCategoriesView"));
    }
    // Takes the objects down in the reverse order of their making. Left to the next init(), the
    // old session would be replaced while the old app was still alive.
    void cleanup()
    {
        m_nav.reset();
        m_app.reset();
        m_session.reset();
        Clock::release();
    }

    void pageViews_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("page");
        QTest::newRow("main categories") << "MainCategoriesView" << "/MainCategories";
        QTest::newRow("groups") << "SubCategoryGroupsView" << "/SubCategoryGroups";
        QTest::newRow("subcategories") << "SubCategoryView" << "/SubCategory";
        QTest::newRow("products") << "ProductsView" << "/Products";
        QTest::newRow("specials, no tracker yet") << "SpecialsView" << "/Specials";
        QTest::newRow("details") << "ProductDetailsView" << "/ProductDetails";
        QTest::newRow("details info") << "ProductDetailsInfoView" << "/ProductDetailsInfo";
    }
    // Each screen must report exactly one page view when it is created. The comparison is with the
    // whole list, so a second report of the same page fails as well.
    void pageViews()
    {
        QFETCH(QString, screen);
        QFETCH(QString, page);
        // SpecialsView is left without a tracker, and the check after the branches requires one to
        // exist, so its creation handler has to provide it.
        if (screen != u"SpecialsView")
            m_app->tracker = new AnalyticsTracker(m_app.get());
        const QVariant data = QVariantList {12, QStringLiteral("Group"), QStringLiteral("Sub")};
        // Holds the view beyond its branch. Without it the view would be destroyed at the closing
        // brace, while its call was still under way.
        std::unique_ptr<QObject> keep;
        if (screen == u"MainCategoriesView") {
            auto v = make<MainCategoriesView>();
            v->initializeCategories();
            keep = std::move(v);
        } else if (screen == u"SubCategoryGroupsView") {
            auto v = make<SubCategoryGroupsView>(data);
            v->SubCategoryGroupsView_creationComplete();
            keep = std::move(v);
        } else if (screen == u"SubCategoryView") {
            auto v = make<SubCategoryView>(data);
            v->SubCategoryView_creationComplete();
            keep = std::move(v);
        } else if (screen == u"ProductsView") {
            auto v = make<ProductsView>(data);
            v->ProductsView_CreationComplete();
            keep = std::move(v);
        } else if (screen == u"SpecialsView") {
            auto v = make<SpecialsView>(QStringLiteral("Main Categories"));
            v->SpecialsView_CreationComplete();
            QCOMPARE(m_app->backBtnLbl(), QStringLiteral("Main Categories"));
            keep = std::move(v);
        } else if (screen == u"ProductDetailsView") {
            // Details screens are opened with a list of two: the product and the label for the
            // back button.
            auto v = make<ProductDetailsView>(QVariantList {QVariant::fromValue(cartLine(QStringLiteral("P1"), QString(), 0)),
                                                            QStringLiteral("Specials")});
            v->ProductDetailsView_contentCreationComplete();
            QCOMPARE(m_app->backBtnLbl(), QStringLiteral("Specials"));
            keep = std::move(v);
        } else {
            auto v = make<ProductDetailsInfoView>(QVariantList {QVariant::fromValue(cartLine(QStringLiteral("P1"), QString(), 0)),
                                                                QStringLiteral("Back")});
            v->detailsInfo_creationCompleteHandler();
            keep = std::move(v);
        }
        QVERIFY(m_app->tracker);
        QCOMPARE(m_app->tracker->pageViews(), QStringList {page});
        // Every call fails here: the overlay never stays up.
        QTRY_VERIFY(!busy());
    }

    // A failed call must not empty a list that is already on screen, neither the view's model nor
    // the app's productList.
    void faultKeepsTheList()
    {
        auto view = make<ProductsView>(QVariantList {111, QStringLiteral("Fruit"), QStringLiteral("Apples")});
        view->loadProducts(ResultDocument::parse(QStringLiteral("<Products>") + productElement(QStringLiteral("P1"))
                                                 + productElement(QStringLiteral("P2")) + QStringLiteral("</Products>")));
        QCOMPARE(view->productModel()->count(), 2);
        // On ProductsView a search runs in the same view, unlike on the category screens, which
        // push a new one. That is why the old list is at stake here.
        view->txtSearch_enterHandler(QStringLiteral("kale"));
        QVERIFY(busy());
        QTRY_VERIFY(!busy());
        QCOMPARE(view->productModel()->count(), 2);
        QCOMPARE(m_app->productList.size(), 2);
    }

    // The date in the app's one short style in every region; the money in the region's.
    void totalsNameTheDateInTheRegionsForm_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("text");
        QTest::newRow("Canada") << 1 << QStringLiteral("Tue, Dec 22 \u00b7 Total $10.00 \u00b7 2 items");
        QTest::newRow("Alberta, location 8") << 8 << QStringLiteral("Tue, Dec 22 \u00b7 Total $10.00 \u00b7 2 items");
        QTest::newRow("United States") << 3 << QStringLiteral("Tue, Dec 22 \u00b7 Total $10.00 \u00b7 2 items");
    }
    // Only lines of the selected date count: 2 of P1 at 5.00 make 10.00 and 2 items, while the 4
    // of P2 for Friday stay out of both the text and the badge.
    void totalsNameTheDateInTheRegionsForm()
    {
        QFETCH(int, location);
        QFETCH(QString, text);
        // Changes the signed-in customer in place, before the view exists, so that the view is
        // created for the row's region.
        m_app->user()->Location = location;
        m_app->shoppingCart.append(cartLine(QStringLiteral("P1"), Selected, 2));
        m_app->shoppingCart.append(cartLine(QStringLiteral("P2"), OtherDay, 4));
        auto view = make<ProductDetailsView>(QVariantList {QVariant::fromValue(cartLine(QStringLiteral("P1"), QString(), 0)),
                                                           QStringLiteral("Back")});
        view->ProductDetailsView_contentCreationComplete();
        QCOMPARE(view->totalText(), text);
        QCOMPARE(m_app->badgeNumber(), QStringLiteral("2"));
    }

    // ProductsView serves both a subcategory and a search, and the kind of the first value decides
    // which: a whole number means a subcategory, a text means a search.
    void modeTest_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<bool>("subcategory");
        QTest::newRow("subcategory") << QVariant(QVariantList {12, QStringLiteral("Fruit"), QStringLiteral("Citrus")})
                                     << true;
        // Numbers that pass through JavaScript can arrive as doubles, so 12.0 has to count as the
        // whole number 12, while 1.5 further down does not.
        QTest::newRow("subcategory as a JS number")
            << QVariant(QVariantList {12.0, QStringLiteral("Fruit"), QStringLiteral("Citrus")}) << true;
        QTest::newRow("search for words") << QVariant(CatalogueSearch::searchValue(QStringLiteral("apples"))) << false;
        QTest::newRow("search beginning with digits")
            << QVariant(CatalogueSearch::searchValue(QStringLiteral("2 litre"))) << false;
        // The text "1001" looks like a number but stays a search. A test by conversion instead of
        // by type would open a subcategory here.
        QTest::newRow("search for a number") << QVariant(CatalogueSearch::searchValue(QStringLiteral("1001")))
                                             << false;
        QTest::newRow("empty search") << QVariant(CatalogueSearch::searchValue(QString())) << false;
        QTest::newRow("no value") << QVariant() << false;
        QTest::newRow("a fraction") << QVariant(QVariantList {1.5, QStringLiteral("Back")}) << false;
    }
    void modeTest()
    {
        QFETCH(QVariant, data);
        QFETCH(bool, subcategory);
        QCOMPARE(ProductsView::isSubcategoryValue(data), subcategory);
    }

    // Follows the path from group to subcategory to products, making each view from the value the
    // one before it pushed. This way the sender's format and the receiver's reading of it are
    // checked together.
    void pushedValuesTellTheModesApart()
    {
        auto groups = make<SubCategoryGroupsView>(QVariantList {1, QStringLiteral("Fresh Produce")});
        groups->subcategoryArray = {SubcategoryGroup(1, QStringLiteral("11"), QStringLiteral("Fruit"), QStringLiteral("01"))};
        // The code "11" is a text in the record but has to be pushed as a number. The other two
        // values are the title of the screen being left, for the back button, and the title of the
        // new one.
        groups->listClick(0);
        QCOMPARE(m_nav->topType(), QStringLiteral("SubCategoryView"));
        QCOMPARE(m_nav->topData().toList(),
                 (QVariantList {11, QStringLiteral("Fresh Produce"), QStringLiteral("Fruit")}));

        auto subcategories = make<SubCategoryView>(m_nav->topData());
        subcategories->subcategoryArray = {Subcategory(11, QStringLiteral("112"), QStringLiteral("Citrus"), QString())};
        subcategories->listClick(0);
        QCOMPARE(m_nav->topType(), QStringLiteral("ProductsView"));
        QVERIFY(ProductsView::isSubcategoryValue(m_nav->topData()));
        QCOMPARE(m_nav->topData().toList().value(0).toInt(), 112);
        QCOMPARE(m_nav->topData().toList().value(1).toString(), QStringLiteral("Fruit"));

        // Types the same digits as the subcategory opened above. The value must stay a text, or
        // the search would show subcategory 112.
        subcategories->txtSearch_enterHandler(QStringLiteral("112"));
        QVERIFY(!ProductsView::isSubcategoryValue(m_nav->topData()));
        QCOMPARE(m_nav->topData().toList(), (QVariantList {QStringLiteral("112"), QStringLiteral("Fruit")}));
        // Untrimmed, and an empty text is a search too.
        subcategories->txtSearch_enterHandler(QStringLiteral(" kale "));
        QCOMPARE(m_nav->topData().toList().value(0).toString(), QStringLiteral(" kale "));
    }

    // A search's results are a screen of their own: their back label names the screen
    // that Back returns to, the one the search was typed on.
    void searchResultsNameWhereBackGoes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("label");
        QTest::newRow("main categories") << "MainCategoriesView" << "Main Categories";
        QTest::newRow("groups") << "SubCategoryGroupsView" << "Fresh Produce";
        QTest::newRow("subcategories") << "SubCategoryView" << "Fruit";
    }
    void searchResultsNameWhereBackGoes()
    {
        QFETCH(QString, from);
        QFETCH(QString, label);
        std::unique_ptr<QObject> keep;
        if (from == u"MainCategoriesView") {
            auto v = make<MainCategoriesView>();
            v->txtSearch_enterHandler(QStringLiteral("kale"));
            keep = std::move(v);
        } else if (from == u"SubCategoryGroupsView") {
            auto v = make<SubCategoryGroupsView>(QVariantList {1, QStringLiteral("Fresh Produce")});
            v->txtSearch_enterHandler(QStringLiteral("kale"));
            keep = std::move(v);
        } else {
            auto v = make<SubCategoryView>(QVariantList {11, QStringLiteral("Fresh Produce"), QStringLiteral("Fruit")});
            v->txtSearch_enterHandler(QStringLiteral("kale"));
            keep = std::move(v);
        }
        QCOMPARE(m_nav->topType(), QStringLiteral("ProductsView"));
        // Makes the results view from the value just pushed, as pushedValuesTellTheModesApart()
        // does, so the label is checked as the new screen takes it up.
        auto results = make<ProductsView>(m_nav->topData());
        results->ProductsView_CreationComplete();
        QVERIFY(!results->subcategoryMode());
        QCOMPARE(m_app->backBtnLbl(), label);
        QTRY_VERIFY(!busy());
    }

    // With no user the view shows its message and does not even create its service object. Since
    // the overlay would go up at once with a call, looking at it without waiting is enough.
    void notSignedIn()
    {
        m_app->setUser(nullptr);
        auto view = make<MainCategoriesView>();
        view->initializeCategories();
        QVERIFY(!view->contentShown());
        QCOMPARE(view->lblPleaseLoginText(), QStringLiteral("Please log in to view this page."));
        QVERIFY(!view->catServiceZELTO);
        QVERIFY(!m_app->busyIndicatorAlert->isOpened());
    }

    // Five elements come in. One has no code and is dropped, so the app keeps four; P2 is hidden
    // and P3 belongs to the next week, so the list shows P1 and P4 only.
    void listFromAnAnswer()
    {
        // A line of Friday of the same order week: the list's quantity is Tuesday's, 0.
        m_app->shoppingCart.append(cartLine(QStringLiteral("P1"), OtherDay, 5));
        m_app->shoppingCart.append(cartLine(QStringLiteral("P4"), Selected, 3));
        auto view = make<ProductsView>(QVariantList {111, QStringLiteral("Fruit"), QStringLiteral("Apples")});
        const QString answer = QStringLiteral("<Products>") + productElement(QStringLiteral("P1"))
            + productElement(QString()) + productElement(QStringLiteral("P2"), Week, 1)
            + productElement(QStringLiteral("P3"), Week + 1) + productElement(QStringLiteral("P4"))
            + QStringLiteral("</Products>");
        view->loadProducts(ResultDocument::parse(answer));

        QCOMPARE(m_app->productList.size(), 4); // the empty code is dropped
        QCOMPARE(view->productArray.size(), 2); // hidden and next week's stay out of the list
        QCOMPARE(view->productModel()->count(), 2);
        QCOMPARE(view->productArray.at(0)->Item_Code, QStringLiteral("P1"));
        // Neither the 5 of Friday's line nor the OrderQty of 4 in the answer may appear here.
        QCOMPARE(view->productArray.at(0)->Qty, 0.0);
        QCOMPARE(view->productArray.at(0)->OrderQty, 0.0);
        QCOMPARE(view->productArray.at(1)->Qty, 3.0);

        // P1 has no line for the selected date yet, so the cart grows from two lines to three and
        // Friday's is left alone. The total is then 1 of P1 and 3 of P4: 4 items at 5.00, or
        // 20.00.
        view->addToShoppingCart(0);
        QCOMPARE(m_app->shoppingCart.size(), 3);
        QCOMPARE(view->productArray.at(0)->Qty, 1.0);
        QCOMPARE(view->productArray.at(0)->DeliveryDate, Selected);
        QCOMPARE(view->itemCount, 4.0);
        QCOMPARE(view->totalText(), QStringLiteral("Tue, Dec 22 \u00b7 Total $20.00 \u00b7 4 items"));

        // The same answer without the list filter: the hidden product and next week's are shown
        // too, but the element without a code is still dropped.
        auto specials = make<SpecialsView>(QStringLiteral("Main Categories"));
        specials->loadProducts(ResultDocument::parse(answer));
        QCOMPARE(specials->productArray.size(), 4); // no filter on the specials
    }

    // The quantity shown comes from the cart line of the selected date, 3, and not from the record
    // the screen was opened with, which says 8.
    void detailsQuantities()
    {
        auto tuesday = cartLine(QStringLiteral("P1"), Selected, 3);
        m_app->shoppingCart.append(tuesday);
        auto record = cartLine(QStringLiteral("P1"), QString(), 0);
        record->Qty = 8; // stale
        auto view = make<ProductDetailsView>(QVariantList {QVariant::fromValue(record), QStringLiteral("Back")});
        view->ProductDetailsView_contentCreationComplete();
        QCOMPARE(view->quantityText(), QStringLiteral("3"));
        QCOMPARE(view->summary, QStringLiteral("$15.00"));
        QCOMPARE(m_app->backBtnLbl(), QStringLiteral("Back"));

        // The smaller of the two limits applies: 150 is cut to the 10 allowed per order, below the
        // limited quantity of 20.
        view->updateQuantity(QStringLiteral("150"));
        QCOMPARE(view->quantityText(), QStringLiteral("10"));
        QCOMPARE(tuesday->Qty, 10.0);
        // Too large for a 32-bit integer. It has to end at the limit like other large input, not
        // wrap around to a negative or small number.
        view->updateQuantity(QStringLiteral("99999999999"));
        QCOMPARE(tuesday->Qty, 10.0);
        // A negative entry becomes 0. The pointer to the line is kept, and the last steps show
        // that adding again raises this same line to 1 instead of appending a second one.
        view->updateQuantity(QStringLiteral("-3"));
        QCOMPARE(view->quantityText(), QStringLiteral("0"));
        QCOMPARE(tuesday->Qty, 0.0);
        QCOMPARE(view->summary, QStringLiteral("$0.00"));
        // Minus at 0 stays at 0.
        view->minusFromShoppingCart();
        QCOMPARE(tuesday->Qty, 0.0);
        view->addToShoppingCart();
        QCOMPARE(tuesday->Qty, 1.0);
        QCOMPARE(m_app->shoppingCart.size(), 1);
    }

    // Here the object handed to the screen is Friday's cart line itself. If the view wrote the new
    // quantity into it, Friday's order would change; it has to append a line for the selected date
    // instead.
    void detailsOfALineOfAnotherDate()
    {
        auto friday = cartLine(QStringLiteral("P1"), OtherDay, 5);
        m_app->shoppingCart.append(friday);
        auto view = make<ProductDetailsView>(QVariantList {QVariant::fromValue(friday), QStringLiteral("Back")});
        view->ProductDetailsView_contentCreationComplete();
        QCOMPARE(view->quantityText(), QStringLiteral("0"));
        view->addToShoppingCart();
        QCOMPARE(view->quantityText(), QStringLiteral("1"));
        QCOMPARE(friday->Qty, 5.0);
        QCOMPARE(friday->DeliveryDate, OtherDay);
        QCOMPARE(m_app->shoppingCart.size(), 2);
    }

    // A list whose load failed says so and loads again on a retry, and by itself once the
    // session is back online; a list that shows products keeps them and asks for nothing.
    void failedLoadOffersARetry_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("main categories") << "main";
        QTest::newRow("groups") << "groups";
        QTest::newRow("subcategories") << "subcategories";
        QTest::newRow("products") << "products";
        QTest::newRow("specials") << "specials";
    }
    // Takes each screen through three failures: the first load, a retry by hand and the reload
    // after coming back online.
    void failedLoadOffersARetry()
    {
        QFETCH(QString, screen);
        m_app->setUserAgreement(true);
        const QVariant data = QVariantList {12, QStringLiteral("Group"), QStringLiteral("Sub")};
        // The base type is enough, because the failure flag and the retry are shared by all
        // catalogue views.
        std::unique_ptr<CatalogueView> view;
        if (screen == u"main") {
            auto v = make<MainCategoriesView>();
            v->initializeCategories();
            view = std::move(v);
        } else if (screen == u"groups") {
            auto v = make<SubCategoryGroupsView>(data);
            v->SubCategoryGroupsView_creationComplete();
            view = std::move(v);
        } else if (screen == u"subcategories") {
            auto v = make<SubCategoryView>(data);
            v->SubCategoryView_creationComplete();
            view = std::move(v);
        } else if (screen == u"products") {
            auto v = make<ProductsView>(data);
            v->ProductsView_CreationComplete();
            view = std::move(v);
        } else {
            auto v = make<SpecialsView>(QStringLiteral("Main Categories"));
            v->SpecialsView_CreationComplete();
            view = std::move(v);
        }
        QTRY_VERIFY(view->loadFailed());
        QVERIFY(!busy());
        // The flag is cleared and the overlay raised before the new call can fail, as no event is
        // handled between this line and the two checks after it.
        view->retry();
        QVERIFY(!view->loadFailed());
        QVERIFY(busy()); // asked again
        QTRY_VERIFY(view->loadFailed());
        // Going offline starts no call. The reload comes with the change back to online, and only
        // because the last load had failed.
        m_app->setOffline(true);
        QVERIFY(!busy());
        m_app->setOffline(false);
        QVERIFY(busy()); // back online: asked again by itself
        QTRY_VERIFY(view->loadFailed());
        QTRY_VERIFY(!busy());
    }

    // The counterpart to failedLoadOffersARetry(): a search that fails over a list already shown
    // does not count as a failed load, so coming back online must not start a call either.
    void faultAfterAListIsNoFailedLoad()
    {
        auto view = make<ProductsView>(QVariantList {111, QStringLiteral("Fruit"), QStringLiteral("Apples")});
        view->loadProducts(ResultDocument::parse(QStringLiteral("<Products>") + productElement(QStringLiteral("P1"))
                                                 + QStringLiteral("</Products>")));
        view->txtSearch_enterHandler(QStringLiteral("kale"));
        QTRY_VERIFY(!busy());
        QVERIFY(!view->loadFailed());
        m_app->setOffline(true);
        m_app->setOffline(false);
        QVERIFY(!busy());
    }

    // What a search shows: its own title, its text and count; an emptied field brings the
    // subcategory (and its title) back.
    void searchResultsTellThemselvesApart()
    {
        auto view = make<ProductsView>(QVariantList {111, QStringLiteral("Fruit"), QStringLiteral("Apples")});
        view->ProductsView_CreationComplete();
        QTRY_VERIFY(!busy());
        QVERIFY(!view->loaded());
        const QString two = QStringLiteral("<Products>") + productElement(QStringLiteral("P1"))
            + productElement(QStringLiteral("P2")) + QStringLiteral("</Products>");
        view->loadProducts(ResultDocument::parse(two));
        QVERIFY(view->loaded());
        QVERIFY(!view->searchShown());
        QCOMPARE(view->heading(), QStringLiteral("Apples"));
        QVERIFY(view->hasOwnList());

        // This starts a call that will fail, but no event is handled before the last check on this
        // view, so the answers passed in by hand are taken as those of the searches.
        view->txtSearch_enterHandler(QStringLiteral("kale"));
        view->loadProducts(ResultDocument::parse(QStringLiteral("<Products/>")));
        QVERIFY(view->searchShown());
        QCOMPARE(view->shownSearch(), QStringLiteral("kale"));
        QCOMPARE(view->count(), 0);
        QCOMPARE(view->heading(), QStringLiteral("Results"));

        // An empty text on a view opened for a subcategory means going back to it. A view opened
        // with a search, like the one made below, has no list of its own to go back to.
        view->txtSearch_enterHandler(QString());
        view->loadProducts(ResultDocument::parse(two));
        QVERIFY(!view->searchShown());
        QCOMPARE(view->count(), 2);
        QCOMPARE(view->heading(), QStringLiteral("Apples"));

        auto search = make<ProductsView>(CatalogueSearch::searchValue(QStringLiteral("apple")));
        search->ProductsView_CreationComplete();
        search->loadProducts(ResultDocument::parse(two));
        QVERIFY(search->searchShown());
        QVERIFY(!search->hasOwnList());
        QCOMPARE(search->shownSearch(), QStringLiteral("apple"));
        QCOMPARE(search->count(), 2);
        QCOMPARE(search->heading(), QStringLiteral("Results"));
        QTRY_VERIFY(!busy());
    }

    // Out of stock: nothing more of it from the list or the details, by a tap or typed;
    // what the cart holds of it can still be lowered. The list's minus never adds a line.
    void outOfStock_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<double>("held");
        QTest::newRow("list, not in the cart") << false << 0.0;
        QTest::newRow("list, in the cart") << false << 2.0;
        QTest::newRow("details, not in the cart") << true << 0.0;
        QTest::newRow("details, in the cart") << true << 2.0;
    }
    // Opens the list and the details on the same record, takes the row's way to add, which must
    // change nothing, and then the same way to lower the quantity.
    void outOfStock()
    {
        QFETCH(bool, details);
        QFETCH(double, held);
        ProductPtr line;
        if (held > 0) {
            line = cartLine(QStringLiteral("P1"), Selected, held);
            m_app->shoppingCart.append(line);
        }
        auto list = make<ProductsView>(QVariantList {111, QStringLiteral("Fruit"), QStringLiteral("Apples")});
        // Puts the stock element into the product by replacing its closing tag, so the flag is
        // read from an answer as the others are.
        list->loadProducts(ResultDocument::parse(
            QStringLiteral("<Products>")
            + productElement(QStringLiteral("P1")).replace(QStringLiteral("</Product>"),
                                                           QStringLiteral("<Item_InStock>0</Item_InStock></Product>"))
            + QStringLiteral("</Products>")));
        const ProductPtr record = list->productArray.at(0);
        QVERIFY(CatalogueView::outOfStock(*record));
        auto view = make<ProductDetailsView>(QVariantList {QVariant::fromValue(record), QStringLiteral("Back")});
        view->ProductDetailsView_contentCreationComplete();
        QVERIFY(view->isOutOfStock());
        QCOMPARE(view->inCart(), held > 0);
        // Reads the cart line where there is one and the list's record otherwise, since without a
        // line there is nothing else that could have been raised.
        const auto quantity = [&] { return line ? line->Qty : record->Qty; };
        // The number of lines is compared after both steps: adding must not append a line, and
        // lowering must neither append nor remove one.
        const qsizetype lines = m_app->shoppingCart.source().size();

        if (details) {
            view->addToShoppingCart();
            view->updateQuantity(QStringLiteral("5"));
        } else {
            list->addToShoppingCart(0);
        }
        QCOMPARE(quantity(), held);
        QCOMPARE(m_app->shoppingCart.source().size(), lines);

        if (details)
            view->minusFromShoppingCart();
        else
            list->minusFromShoppingCart(0);
        // Held 2 becomes 1, and held 0 stays 0 instead of going to -1.
        QCOMPARE(quantity(), std::max(0.0, held - 1));
        QCOMPARE(m_app->shoppingCart.source().size(), lines);
        // The details view is asked again even when the list did the lowering, so its answer has
        // to come from the present state of the cart. With 2 held, 1 is left and it is still in
        // the cart.
        QCOMPARE(view->inCart(), held > 1);
    }

    // Line break markers become line feeds in the description only; in the ingredients they stay
    // as they are. Both headings are kept when there is no text, and the space after DESCRIPTION
    // is part of the expected result.
    void infoText_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("ingredients");
        QTest::addColumn<QString>("text");
        QTest::newRow("two markers") << "One<br />Two<br />Three" << "Apples."
                                     << "DESCRIPTION \n\nOne\nTwo\nThree\n\n\nINGREDIENTS\n\nApples.";
        QTest::newRow("marker in the ingredients") << "Plain" << "A<br />B"
                                                   << "DESCRIPTION \n\nPlain\n\n\nINGREDIENTS\n\nA<br />B";
        QTest::newRow("nothing") << "" << "" << "DESCRIPTION \n\n\n\n\nINGREDIENTS\n\n";
    }
    // infoText() is static and works on its two arguments alone, so no view is made for it.
    void infoText()
    {
        QFETCH(QString, description);
        QFETCH(QString, ingredients);
        QFETCH(QString, text);
        QCOMPARE(ProductDetailsInfoView::infoText(description, ingredients), text);
    }
};

// Needs no display, but does set up the QCoreApplication whose event loop QTRY_VERIFY runs while
// it waits for the failing calls.
QTEST_GUILESS_MAIN(tst_CatalogueViews)
#include "tst_catalogueviews.moc"
