// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// A stateful property of the cart: random sequences of the customer's changes, check-outs
// (with answers lost after the service carried them out, faults before it did; from the
// cart page, which a tab change may destroy meanwhile), reloads of the orders, relaunches
// on the same storage (the offer taken or declined), the clock crossing the deadline (the
// roll-over), a tap on the deadline reminder, sign-out and sign-in (the sign-out question
// answered either way) and a reset of the service, against the real session objects and
// the stand-in service over sockets. The service's stored orders are the oracle. After
// every step:
//  - the service holds each change exactly once: its quantity is what the customer
//    wanted when the last check-out began (a quantity typed while it ran goes with it
//    only where a send was built again afterwards);
//  - what the cart shows is what the service holds plus the unsent changes;
//  - no unsent change is lost unless the customer declined it, confirmed a sign-out that
//    drops it, or its date closed and the customer was told;
//  - no unsent change of a closed date, and the service keeps what it held for it;
//  - cart.xml holds exactly the unsent changes of open dates;
//  - a check-out sends something exactly when something is unsent, and is confirmed;
//  - a relaunch offers changes exactly when something was unsent.
// RC_PARAMS chooses the seed and the number of sequences (a failure prints both, and the
// shrunk sequence); tools/cart-property.sh runs the long form.
#include "app/orderagain.h"
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/ordersubmission.h"
#include "app/settings.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"
#include "servicerun.h"
#include "app/frame/tabframe.h"
#include "views/cart/shoppingcartview.h"
#include "views/more/settingsview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>
#include <memory>

/// RC_ASSERT, also reported on stderr at once: a failure that depends on timing may not
/// come back when RapidCheck runs the sequence again for its report.
#define CART_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition))                                                                              \
            std::fprintf(stderr, "cart property: %s failed (line %d)\n", #condition, __LINE__);        \
        RC_ASSERT(condition);                                                                          \
    } while (false)

namespace {

const char *const Products[] = {"P1001", "P1002", "P1004"};
const QString Customer = QStringLiteral("ZC1010");
constexpr qint32 CustomerId = 1010;
/// Wednesday 10:00; the customer's Tuesday, 5 May, is open until Monday 15:10. Each roll-over
/// moves the selected date a week on.
const QDateTime Now(QDate(2026, 4, 29), QTime(10, 0));
const QDate Delivery(2026, 5, 5);

/// What the customer wants and what the service must hold, per product, on the selected
/// date; what the service holds for each date that closed.
struct Model
{
    std::map<std::string, int> wanted;
    std::map<std::string, int> service;
    std::map<std::string, std::map<std::string, int>> closed;
    int rollOvers = 0;
};

/// Runs events until `done` holds (or a generous limit passes, which fails the step).
bool waitUntil(const std::function<bool()> &done, int limitMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

/// The system under test: one run of the app on its storage, against the service.
struct Sut
{
    ServiceRun *run = nullptr;
    Settings settings;
    std::unique_ptr<SoapSession> session;
    std::unique_ptr<ZELTO_Mobile> app;
    std::map<std::string, ProductPtr> catalogue;
    /// The oracle's own state: RapidCheck's model follows the commands as generated, this
    /// one what a step's outcome settled (a quantity typed during a check-out goes with
    /// it only if a send was built again after it, which a fault of the connection can
    /// cause even where none was injected).
    Model model;

    /// The selected delivery date (a roll-over moves it on).
    QDate date = Delivery;
    std::unique_ptr<TabFrame> frame;

    /// The service's stored quantities of the customer on a delivery date (the selected one
    /// when invalid).
    std::map<std::string, int> stored(QDate day = QDate()) const
    {
        std::map<std::string, int> out;
        const QString prefix =
            QStringLiteral("%1 %2 ").arg(Customer, (day.isValid() ? day : date).toString(Qt::ISODate));
        for (const QByteArray &raw : run->controlGet(QStringLiteral("orders")).split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (!line.startsWith(prefix))
                continue;
            const QStringList parts = line.mid(prefix.size()).split(u' ');
            if (parts.size() == 2)
                out[parts.at(0).toStdString()] += int(parts.at(1).toDouble());
        }
        return out;
    }

    /// A launch on the same storage: the customer signed in, the orders loaded through
    /// the cart's reconcile rule (which takes in cart.xml).
    bool launch()
    {
        frame.reset();
        app = std::make_unique<ZELTO_Mobile>(settings);
        frame = std::make_unique<TabFrame>(app.get());
        return signIn();
    }

    /// The customer signs in on this run (the orders loaded as at any sign-in).
    bool signIn()
    {
        auto c = std::make_shared<zeltoUser>();
        c->CustCode = Customer;
        c->CustID = CustomerId;
        c->Location = 1;
        c->Email = QStringLiteral("pat@example.org");
        c->DeliveryDay = QStringLiteral("Tuesday");
        c->Address = QStringLiteral("12 Main St");
        app->setUser(c);
        app->setUserAgreement(true);
        app->setSelectedDeliveryDate(Utils::midnight(date));
        app->setSelectedDeadline(Utils::cutOffOf(date));
        catalogue.clear();
        for (const char *code : Products) {
            auto p = std::make_shared<Product>();
            p->Item_Code = QString::fromLatin1(code);
            p->WebName = p->Item_Code;
            p->RegularPrice = 2;
            catalogue[code] = p;
        }
        return reload();
    }

    bool reload()
    {
        SoapClient orders(session.get(), app->wsdlGetAllOrders);
        SoapCall *load = Operations::GetAllOrders(orders, Credentials {app->produce, app->grocery}, Customer, CustomerId);
        QSignalSpy loaded(load, &SoapCall::finished);
        if (!loaded.wait(30000))
            return false;
        OrderSubmission::reloadCart(*app, Readers::orderLines(ResultDocument::parse(loaded.at(0).at(0).toString())));
        app->setOrdersLoaded(true);
        return true;
    }

    [[nodiscard]] ProductPtr lineOf(const std::string &code, QDate day = QDate()) const
    {
        const QString text = (day.isValid() ? day : date).toString(Qt::ISODate);
        for (const ProductPtr &l : app->shoppingCart.source()) {
            if (l->Item_Code == QString::fromStdString(code) && l->DeliveryDate == text && l->Item_SubCatGroupID != 7)
                return l;
        }
        return {};
    }

    /// Unsent changes per product as cart.xml holds them for the selected date; `others`
    /// counts those of any other open date, `closedDays` is told whether the file names
    /// any of those dates at all.
    [[nodiscard]] std::map<std::string, double> fileChanges(double *others = nullptr,
                                                            const std::vector<QString> &closedDays = {},
                                                            bool *namesClosed = nullptr) const
    {
        std::map<std::string, double> out;
        if (others)
            *others = 0;
        if (namesClosed)
            *namesClosed = false;
        const auto content = PrivateStorage::read(QString::fromLatin1(CartFile::FileName));
        if (!content)
            return out;
        for (const QString &day : closedDays) {
            if (namesClosed && content->contains(QStringLiteral("<DeliveryDate>%1</DeliveryDate>").arg(day).toUtf8()))
                *namesClosed = true;
        }
        const CartFile::ReadResult r = CartFile::parse(*content, Clock::now());
        const QString selected = date.toString(Qt::ISODate);
        for (const QList<ProductPtr> *list : {&r.lines, &r.sentLines}) {
            for (const ProductPtr &l : *list) {
                if (l->DeliveryDate == selected)
                    out[l->Item_Code.toStdString()] += l->Qty;
                else if (others)
                    *others += std::abs(l->Qty);
            }
        }
        return out;
    }

};

/// The properties of a settled step.
void checkSettled(const Model &m, Sut &sut)
{
    CartIntent &intent = *sut.app->cartIntent();
    CART_CHECK(!intent.hasInFlight());
    CART_CHECK(!intent.hasDoubtful());
    const std::map<std::string, int> stored = sut.stored();
    sut.app->cacheExiting();
    double otherDates = 0;
    bool namesClosed = false;
    std::vector<QString> closedDays;
    for (const auto &entry : m.closed)
        closedDays.push_back(QString::fromStdString(entry.first));
    const std::map<std::string, double> file = sut.fileChanges(&otherDates, closedDays, &namesClosed);
    CART_CHECK(otherDates == 0);
    CART_CHECK(!namesClosed); // cart.xml holds nothing of a date that closed
    for (const auto &[day, held] : m.closed) {
        const QDate closedDay = QDate::fromString(QString::fromStdString(day), Qt::ISODate);
        const std::map<std::string, int> now = sut.stored(closedDay);
        for (const char *code : Products) {
            const int was = held.count(code) ? held.at(code) : 0;
            const int is = now.count(code) ? now.at(code) : 0;
            if (was != is)
                RC_LOG() << day << " " << code << ": the service held " << was << ", now " << is << std::endl;
            CART_CHECK(was == is); // what a closed date held stays, nothing more reaches it
            const ProductPtr line = sut.lineOf(code, closedDay);
            CART_CHECK(!line || intent.unsent(line) == 0); // no unsent change of a closed date
        }
    }
    for (const char *code : Products) {
        const int wanted = m.wanted.count(code) ? m.wanted.at(code) : 0;
        const int service = m.service.count(code) ? m.service.at(code) : 0;
        const int held = stored.count(code) ? stored.at(code) : 0;
        const ProductPtr line = sut.lineOf(code);
        const double shown = line ? intent.wanted(line) : 0;
        const double unsent = line ? intent.unsent(line) : 0;
        if (held != service || shown != double(wanted) || unsent != double(wanted - service)) {
            // Also outside RapidCheck's log: a failure that depends on timing may not come
            // back when the sequence is run again for its report.
            std::fprintf(stderr, "%s: model wanted %d service %d; stored %d, shown %g, unsent %g\n", code, wanted,
                         service, held, shown, unsent);
            RC_LOG() << code << ": model wanted " << wanted << " service " << service << "; stored " << held
                     << ", shown " << shown << ", unsent " << unsent << std::endl;
        }
        CART_CHECK(held == service); // each change at most once, and none lost on the way
        CART_CHECK(shown == double(wanted));
        CART_CHECK(unsent == double(wanted - service));
        if (line)
            CART_CHECK(line->Qty == double(wanted));
        const double inFile = file.count(code) ? file.at(code) : 0;
        if (inFile != unsent)
            RC_LOG() << code << ": unsent " << unsent << ", in cart.xml " << inFile << std::endl;
        CART_CHECK(inFile == unsent);
    }
}

using Cmd = rc::state::Command<Model, Sut>;

struct Plus : Cmd
{
    std::string code = *rc::gen::element<std::string>("P1001", "P1002", "P1004");
    void apply(Model &m) const override { m.wanted[code] = std::min(99, m.wanted[code] + 1); }
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        CartLines(*sut.app).add(sut.lineOf(code) ? sut.lineOf(code) : sut.catalogue.at(code));
        apply(sut.model);
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "plus " << code; }
};

struct Minus : Cmd
{
    std::string code = *rc::gen::element<std::string>("P1001", "P1002", "P1004");
    void apply(Model &m) const override { m.wanted[code] = std::max(0, m.wanted[code] - 1); }
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        if (const ProductPtr line = sut.lineOf(code))
            CartLines(*sut.app).minus(line);
        apply(sut.model);
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "minus " << code; }
};

struct Type : Cmd
{
    std::string code = *rc::gen::element<std::string>("P1001", "P1002", "P1004");
    int qty = *rc::gen::element(0, 1, 2, 3, 4, 5, 6, 7);
    void apply(Model &m) const override { m.wanted[code] = qty; }
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        CartLines(*sut.app).setQuantity(sut.lineOf(code) ? sut.lineOf(code) : sut.catalogue.at(code), qty);
        apply(sut.model);
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "type " << qty << " for " << code; }
};

/// Check-out; the service may lose the answer after carrying the order out, or fail
/// before it does. Meanwhile an order load may run whose answer comes late (it may have
/// been read before the order), and the customer may type a quantity.
struct CheckOut : Cmd
{
    // 0 none, 1 answer cut after applying, 2 SOAP fault before, 3 connection reset after applying
    int fault = *rc::gen::element(0, 1, 2, 3);
    bool lateLoad = *rc::gen::arbitrary<bool>();
    // 0: the session's order as a screen-less road starts it; 1: the cart page's Check Out;
    // 2: the same, and a tab change destroys the page while the order runs (the cart is
    // made again afterwards and shows it).
    int page = *rc::gen::element(0, 1, 2);
    std::string typedCode = *rc::gen::element<std::string>("P1001", "P1002", "P1004");
    int typedQty = *rc::gen::element(-1, -1, 0, 1, 2, 3); // -1: nothing typed

    void apply(Model &m) const override
    {
        bool changed = false;
        for (const char *code : Products)
            changed = changed || m.wanted[code] != m.service[code];
        m.service = m.wanted;
        if (typedQty >= 0)
            m.wanted[typedCode] = typedQty;
        // A send that failed is built again from the cart (what was typed meanwhile too).
        if (changed && fault != 0)
            m.service = m.wanted;
    }
    void run(const Model &m, Sut &sut) const override
    {
        static const char *const modes[] = {"", "close", "soapfault", "reset"};
        const bool changed = sut.app->cartIntent()->hasUnsent(sut.date.toString(Qt::ISODate));
        if (fault != 0 && changed) {
            CART_CHECK(sut.run->control(QStringLiteral("fail"),
                                       {{QStringLiteral("operation"), QStringLiteral("UpdateOrders")},
                                        {QStringLiteral("mode"), QString::fromLatin1(modes[fault])},
                                        {QStringLiteral("count"), 1},
                                        {QStringLiteral("apply"), fault != 2}}));
        }
        bool confirmed = false;
        bool ended = false;
        bool failed = false;
        bool started = false;
        std::unique_ptr<ShoppingCartView> cartPage;
        OrderSubmission *submission = nullptr;
        if (page == 0) {
            submission = new OrderSubmission(sut.app.get(), sut.session.get(), OrderSubmission::Road::Cart);
            submission->showConfirmation = [&confirmed] { confirmed = true; };
            started = submission->start(QString());
            if (!started) {
                delete submission;
                submission = nullptr;
            }
        } else {
            cartPage = std::make_unique<ShoppingCartView>();
            cartPage->setApp(sut.app.get());
            cartPage->setSession(sut.session.get());
            cartPage->setFrame(sut.frame.get());
            cartPage->ShoppingCartView_creationCompleteHandler();
            cartPage->btnCheckOut_clickHandler();
            submission = OrderSubmission::running(sut.app.get());
            started = submission != nullptr;
            CART_CHECK(started == cartPage->orderUnderWay());
            if (submission) // the confirmation is pushed right after finished()
                QObject::connect(submission, &OrderSubmission::finished, [&confirmed] { confirmed = true; });
        }
        if (submission) {
            QObject::connect(submission, &OrderSubmission::ended, [&ended] { ended = true; });
            QObject::connect(submission, &OrderSubmission::failedAfterRetries, [&failed] { failed = true; });
        }
        CART_CHECK(started == changed); // nothing to send: nothing sent, nothing confirmed
        if (page == 2)
            cartPage.reset(); // a tab change destroys the page; the order goes on

        bool loaded = !lateLoad;
        std::unique_ptr<SoapClient> orders;
        if (lateLoad) {
            CART_CHECK(sut.run->control(QStringLiteral("delay"), {{QStringLiteral("operation"), QStringLiteral("GetAllOrders")},
                                                                 {QStringLiteral("ms"), 150},
                                                                 {QStringLiteral("count"), 1}}));
            orders = std::make_unique<SoapClient>(sut.session.get(), sut.app->wsdlGetAllOrders);
            ZELTO_Mobile *app = sut.app.get();
            const quint64 ticket = app->cartIntent()->loadTicket();
            SoapCall *call = Operations::GetAllOrders(*orders, Credentials {app->produce, app->grocery}, Customer,
                                                      CustomerId);
            QObject::connect(call, &SoapCall::finished, [app, ticket, &loaded](const QString &result) {
                OrderSubmission::reloadCart(*app, Readers::orderLines(ResultDocument::parse(result)), ticket);
                loaded = true;
            });
            QObject::connect(call, &SoapCall::failed, [&loaded] { loaded = true; });
        }
        if (typedQty >= 0) {
            const ProductPtr line = sut.lineOf(typedCode);
            CartLines(*sut.app).setQuantity(line ? line : sut.catalogue.at(typedCode), typedQty);
        }
        if (started) {
            CART_CHECK(waitUntil([&] { return (ended || failed) && loaded; }));
            CART_CHECK(!failed);
            CART_CHECK(confirmed); // confirmed exactly when the service holds the order
        } else {
            CART_CHECK(waitUntil([&] { return loaded; }));
        }
        if (page == 2) {
            // The cart made again shows no order under way and the quantities as settled.
            cartPage = std::make_unique<ShoppingCartView>();
            cartPage->setApp(sut.app.get());
            cartPage->setSession(sut.session.get());
            cartPage->ShoppingCartView_creationCompleteHandler();
            CART_CHECK(!cartPage->orderUnderWay());
        }
        cartPage.reset();
        Q_UNUSED(m)
        // The service holds what the cart asked for when the check-out began; a quantity
        // typed meanwhile went too if a send was built again after it.
        Model &model = sut.model;
        const int before = model.wanted[typedCode];
        model.service = model.wanted;
        if (typedQty >= 0) {
            model.wanted[typedCode] = typedQty;
            const std::map<std::string, int> stored = sut.stored();
            const int now = stored.count(typedCode) ? stored.at(typedCode) : 0;
            CART_CHECK(now == before || (started && now == typedQty));
            model.service[typedCode] = now;
        }
        checkSettled(model, sut);
    }
    void show(std::ostream &os) const override
    {
        static const char *const pages[] = {"", ", from the cart page", ", from the cart page, left meanwhile"};
        os << "check out (fault " << fault << pages[page] << (lateLoad ? ", a late order load" : "");
        if (typedQty >= 0)
            os << ", " << typedQty << " typed for " << typedCode << " meanwhile";
        os << ")";
    }
};

/// The app ends (or is killed after its last write) and starts again on the same storage;
/// the offer of the unsent changes is taken or declined.
struct Relaunch : Cmd
{
    bool take = *rc::gen::arbitrary<bool>();
    void apply(Model &m) const override
    {
        if (!take)
            m.wanted = m.service;
    }
    void run(const Model &m, Sut &sut) const override
    {
        const bool unsent = sut.app->cartIntent()->hasUnsent();
        sut.app->cacheExiting();
        sut.app.reset();
        CART_CHECK(sut.launch());
        CartOffer *offer = sut.app->cartIntent()->offer();
        CART_CHECK(offer->isOpen() == unsent); // offered exactly when something is unsent
        if (offer->isOpen()) {
            if (take)
                offer->take();
            else
                offer->decline();
        }
        Q_UNUSED(m)
        apply(sut.model);
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "relaunch, " << (take ? "take" : "decline") << " the offer"; }
};

/// The orders are loaded again (sign-in, the welcome screen, a check-out elsewhere).
struct Reload : Cmd
{
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        CART_CHECK(sut.reload());
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "reload the orders"; }
};


/// The clock crosses the selected date's deadline while the app runs: the watch's tick
/// rolls over to the next week's date. The unsent changes of the closed date are dropped,
/// and the customer is told; what the service holds for it stays.
struct CrossDeadline : Cmd
{
    void checkPreconditions(const Model &m) const override { RC_PRE(m.rollOvers < 3); }
    void apply(Model &m) const override
    {
        m.closed[std::to_string(m.rollOvers)] = m.service;
        m.wanted.clear();
        m.service.clear();
        ++m.rollOvers;
    }
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        ZELTO_Mobile &app = *sut.app;
        QSignalSpy told(&app, &ZELTO_Mobile::alertYouWereTooLateRequested);
        const QDate closed = sut.date;
        const bool unsent = app.cartIntent()->hasUnsent(closed.toString(Qt::ISODate));
        app.startCutOffTimer();
        Clock::pin(Utils::cutOffOf(closed).addSecs(-30));
        app.cutOffTimerHandler();
        CART_CHECK(told.isEmpty()); // not before the deadline
        Clock::pin(Utils::cutOffOf(closed).addSecs(20));
        app.cutOffTimerHandler();
        CART_CHECK(told.size() == 1);
        CART_CHECK(app.rollOverDroppedChanges() == unsent); // the notice says whether changes went
        sut.date = closed.addDays(7);
        CART_CHECK(app.selectedDeliveryDate() == Utils::midnight(sut.date));
        CART_CHECK(app.selectedDeadline() == Utils::cutOffOf(sut.date));
        sut.model.closed[closed.toString(Qt::ISODate).toStdString()] = sut.model.service;
        sut.model.wanted.clear();
        sut.model.service = sut.stored(); // the new date as the service has it
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "the clock crosses the deadline"; }
};

/// The app goes to the background (cart.xml written as at a suspension), the deadline
/// reminder is tapped: the app comes back on the Cart tab, whose page is made afresh.
struct ReminderTap : Cmd
{
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        sut.app->cacheExiting();
        sut.frame->setSelectedIndex(ZELTO_Mobile::CART_TAB);
        sut.app->resume();
        ShoppingCartView cart;
        cart.setApp(sut.app.get());
        cart.setSession(sut.session.get());
        cart.setFrame(sut.frame.get());
        cart.ShoppingCartView_creationCompleteHandler();
        CART_CHECK(!cart.orderUnderWay());
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override { os << "tap the deadline reminder"; }
};

/// Sign-out from the More tab, then sign-in again. With unsent changes the customer is
/// asked first: "send them" keeps the customer signed in with the changes; signing out
/// drops them.
struct SignOutIn : Cmd
{
    bool drop = *rc::gen::arbitrary<bool>();
    void apply(Model &m) const override
    {
        if (drop)
            m.wanted = m.service;
    }
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        ZELTO_Mobile &app = *sut.app;
        const bool unsent = app.hasUnsentChanges();
        SettingsView more;
        more.setApp(&app);
        more.setFrame(sut.frame.get());
        more.setSession(sut.session.get());
        more.setNavigator(sut.frame->settingtab());
        more.SettingsView_creationComplete();
        more.listClick(5);
        CART_CHECK(more.signOutQuestionOpen() == unsent); // asked exactly when something is unsent
        if (unsent) {
            if (drop) {
                more.signOutDroppingChanges();
            } else {
                more.sendChangesFirst();
                CART_CHECK(app.IsLoggedIn());
                CART_CHECK(sut.frame->selectedIndex() == ZELTO_Mobile::CART_TAB);
                checkSettled(sut.model, sut);
                return;
            }
        }
        CART_CHECK(waitUntil([&] { return !app.IsLoggedIn(); }, 10000));
        CART_CHECK(!PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));
        CART_CHECK(sut.signIn());
        CART_CHECK(!app.cartIntent()->offer()->isOpen()); // nothing of the dropped changes comes back
        if (unsent && drop)
            sut.model.wanted = sut.model.service;
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override
    {
        os << "sign out (" << (drop ? "dropping unsent changes" : "asked: send them first") << "), sign in";
    }
};

/// The service starts afresh from its fixture (its stored orders as at its start), and the
/// orders are loaded again: the unsent changes stay on top of what the service now holds.
struct ServiceReset : Cmd
{
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        CART_CHECK(sut.run->control(QStringLiteral("reset")));
        Model &model = sut.model;
        const std::map<std::string, int> now = sut.stored();
        for (const char *code : Products) {
            const int unsent = model.wanted[code] - model.service[code];
            const int held = now.count(code) ? now.at(code) : 0;
            model.service[code] = held;
            model.wanted[code] = std::max(0, held + unsent);
        }
        for (auto &[day, held] : model.closed)
            held = sut.stored(QDate::fromString(QString::fromStdString(day), Qt::ISODate));
        CART_CHECK(sut.reload());
        checkSettled(model, sut);
    }
    void show(std::ostream &os) const override { os << "the service is reset, the orders loaded again"; }
};
} // namespace

// ---- Order again ---------------------------------------------------------------------
// An earlier order is ordered again for the delivery date, each product looked up in the
// date's catalogue (the stand-in's, over sockets), a product it does not know left out;
// the customer may undo it at once. After it: nothing was sent, no product has a second
// line of the date, no line went past its limit (99 for these products), the left-out
// product has no line, and an undo gave back exactly the cart before.

struct OrderAgainStep : Cmd
{
    int q1001 = *rc::gen::inRange(0, 61);
    int q1002 = *rc::gen::inRange(0, 61);
    int q1004 = *rc::gen::inRange(0, 61);
    bool withGone = *rc::gen::arbitrary<bool>(); // a product no longer in the catalogue
    bool undo = *rc::gen::arbitrary<bool>();

    [[nodiscard]] std::map<std::string, int> ordered() const
    {
        return {{"P1001", q1001}, {"P1002", q1002}, {"P1004", q1004}};
    }
    void apply(Model &m) const override
    {
        if (undo)
            return;
        for (const auto &[code, q] : ordered()) {
            if (q > 0)
                m.wanted[code] = std::max(m.wanted[code], std::min(99, m.wanted[code] + q));
        }
    }
    void run(const Model &m, Sut &sut) const override
    {
        Q_UNUSED(m)
        struct Seen
        {
            ProductPtr line;
            double held, wanted, sent;
            bool operator==(const Seen &o) const = default;
        };
        CartIntent &intent = *sut.app->cartIntent();
        const auto cart = [&] {
            std::vector<Seen> out;
            for (const ProductPtr &l : sut.app->shoppingCart.source())
                out.push_back({l, intent.held(l), intent.wanted(l), intent.sent(l)});
            return out;
        };
        QList<OrderAgain::Source> sources;
        for (const auto &[code, q] : ordered()) {
            if (q > 0)
                sources.append({QString::fromStdString(code), QString::fromStdString(code), double(q)});
        }
        if (withGone)
            sources.append({QStringLiteral("P8999"), QStringLiteral("Gone"), 2});
        const std::vector<Seen> before = cart();
        const std::map<std::string, int> storedBefore = sut.stored();

        OrderAgain again(*sut.app, sut.session.get());
        bool finished = false;
        QObject::connect(&again, &OrderAgain::finished, [&finished] { finished = true; });
        const bool started = again.start(sources, QStringLiteral("2026-04-28")); // once: CART_CHECK reads twice
        CART_CHECK(started == !sources.isEmpty());
        if (started)
            CART_CHECK(waitUntil([&] { return finished; }));

        CART_CHECK(sut.stored() == storedBefore); // nothing is sent until check-out
        CART_CHECK(!intent.hasInFlight());
        const QString date = Delivery.toString(Qt::ISODate);
        std::map<std::string, int> linesPerCode;
        for (const ProductPtr &l : sut.app->shoppingCart.source()) {
            if (l->DeliveryDate == date && l->Item_SubCatGroupID != 7)
                ++linesPerCode[l->Item_Code.toStdString()];
        }
        for (const auto &[code, n] : linesPerCode)
            CART_CHECK(n == 1); // raised, never a second line
        for (const Seen &s : before) {
            // Never past the limit, never lowered.
            const double now = intent.wanted(s.line);
            CART_CHECK(now >= s.wanted);
            CART_CHECK(now <= std::max(s.wanted, CartLines::limitOf(*s.line)));
        }
        CART_CHECK(!sut.lineOf("P8999"));
        if (withGone) {
            const QList<OrderAgain::Result> results = again.results();
            CART_CHECK(!results.isEmpty() && results.last().outcome == OrderAgain::Outcome::NotOffered);
        }
        if (undo && started) {
            const bool anyAdded = std::any_of(again.results().cbegin(), again.results().cend(),
                                              [](const OrderAgain::Result &r) { return r.added > 0; });
            const bool undone = again.undo();
            CART_CHECK(undone == anyAdded);
            CART_CHECK(cart() == before); // exactly the cart before
        }
        apply(sut.model);
        checkSettled(sut.model, sut);
    }
    void show(std::ostream &os) const override
    {
        os << "order again P1001 x" << q1001 << ", P1002 x" << q1002 << ", P1004 x" << q1004
           << (withGone ? ", a product no longer offered" : "") << (undo ? ", undone" : "");
    }
};
// ---- end of order again ---------------------------------------------------------------

class TestCartProperty : public QObject
{
    Q_OBJECT
    ServiceRun m_run;
    Settings m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        QVERIFY2(m_settings.loadFile(m_run.clientIni(), &error), qPrintable(error));
    }
    void cleanup() { Clock::release(); }

    void everyChangeReachesTheServiceOnce()
    {
        QTemporaryDir storage;
        PrivateStorage::setDirectory(storage.path());
        const bool ok = rc::check("every change reaches the service exactly once", [this] {
            Clock::pin(Now);
            CART_CHECK(m_run.control(QStringLiteral("now"), {{QStringLiteral("now"), Now.toString(Qt::ISODate)}}));
            CART_CHECK(m_run.control(QStringLiteral("reset")));
            PrivateStorage::remove(QString::fromLatin1(CartFile::FileName));
            Sut sut;
            sut.run = &m_run;
            sut.settings = m_settings;
            sut.session = std::make_unique<SoapSession>();
            QString error;
            if (!sut.session->setExtraCaCertificates(m_run.caFile, &error))
                std::fprintf(stderr, "cart property: %s\n", qPrintable(error));
            CART_CHECK(error.isEmpty());
            CART_CHECK(sut.launch());
            rc::state::check(Model {}, sut,
                             rc::state::gen::execOneOfWithArgs<Plus, Minus, Type, CheckOut, Relaunch, Reload, CrossDeadline,
                                                                 ReminderTap, SignOutIn, ServiceReset,
                                                                 OrderAgainStep>());
            sut.frame.reset();
            sut.app.reset();
        });
        PrivateStorage::setDirectory(QString());
        QVERIFY(ok);
    }
};

QTEST_GUILESS_MAIN(TestCartProperty)
#include "tst_cartproperty.moc"
