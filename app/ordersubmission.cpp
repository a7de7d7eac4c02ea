// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "ordersubmission.h"

#include "app/cartfile.h"
#include "app/orderdocument.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Carries one check-out through a chain of asynchronous service calls, in which each answer starts
// the next step. start() builds a document from the cart intent's unsent changes and sendUpdate()
// posts it; the answer leads to accepted(), to a refusal or to attemptFailed(), which sends again
// at once or after verifyThenSend() has fetched the order list. accepted() goes on to reload() and
// loadCalendar(), and end() closes the chain. Answer handlers check stillCurrent() before using
// the session's data, because the customer may have changed while a call was out. The static hash
// here maps a session to its order for running().
QHash<const ZELTO_Mobile *, QPointer<OrderSubmission>> &runningOrders()
{
    static QHash<const ZELTO_Mobile *, QPointer<OrderSubmission>> orders;
    return orders;
}

bool sameCode(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- the rules

OrderSubmission::Built OrderSubmission::build(const zeltoUser &customer, const QList<CartIntent::Change> &changes,
                                              Road road, const QString &deliveryDate, const QString &promoCode,
                                              const QDateTime &now)
{
    Built built;
    OrderDocument doc;
    doc.setHeader(customer.CustCode, customer.Email, QString::number(customer.CustID),
                  now.toString(QStringLiteral("yyyy-MM-dd")), deliveryDate);
    for (const CartIntent::Change &c : changes) {
        // A change without a line, for another delivery date or of zero stays out of both the
        // document and `carried`. The two must match, because sendUpdate() marks exactly `carried`
        // as sent: a change in only one of them would be marked without being sent, or sent
        // without being marked.
        if (!c.line || c.line->DeliveryDate != deliveryDate || c.change == 0)
            continue;
        doc.addChange(*c.line, c.change);
        built.carried.append(c);
    }
    // With a promotion code but no changed line, Road::Cart still makes a document and Road::Card
    // does not. When nothing is to be sent, the document stays empty, which start() and send()
    // test for.
    const bool any = road == Road::Cart ? (!built.carried.isEmpty() || !promoCode.isEmpty()) : !built.carried.isEmpty();
    if (!any)
        return built;
    doc.setPromoCode(promoCode, road == Road::Cart ? OrderDocument::PromoPlacement::AfterOrders
                                                   : OrderDocument::PromoPlacement::InsideOrdersAfterDetails);
    built.document = doc.toString();
    built.promoCode = promoCode;
    return built;
}

bool OrderSubmission::isAccepted(const ResultDocument &doc)
{
    return Readers::isCartUpdateAccepted(doc) || Readers::isOkText(doc);
}

QString OrderSubmission::refusalText(const ResultDocument &doc)
{
    // The acceptance test comes first because an ERROR root can also carry the "OK" of an applied
    // order, which must not be shown as a refusal.
    if (!isAccepted(doc) && doc.isXml() && doc.rootName() == QLatin1String("ERROR"))
        return doc.childText("DATA").trimmed();
    return {};
}

bool OrderSubmission::promoOnOrder(const QList<ProductPtr> &serviceLines, const QString &deliveryDate,
                                   const QString &promoCode)
{
    if (promoCode.isEmpty())
        return false;
    // Date, subcategory group and code must all match on one line, so the same code on another
    // date's order does not count. The code is compared without regard to case.
    return std::any_of(serviceLines.cbegin(), serviceLines.cend(), [&](const ProductPtr &s) {
        return s && s->DeliveryDate == deliveryDate && s->Item_SubCatGroupID == 7 && sameCode(s->Item_Code, promoCode);
    });
}

bool OrderSubmission::isOrderList(const ResultDocument &doc)
{
    if (!doc.isXml())
        return false;
    if (!doc.any("Product").empty())
        return true;
    // No line at all: an empty list, not a document that says something else.
    return doc.root().children().empty() && doc.text().trimmed().isEmpty();
}

void OrderSubmission::syncCartFile(ZELTO_Mobile &app)
{
    app.cartIntent()->writeFile();
}

void OrderSubmission::reloadCart(ZELTO_Mobile &app, const QList<ProductPtr> &serviceLines, quint64 ticket)
{
    // When reconcile() turns the list down, the delivery dates and the checkout promotion must
    // stay as they are too; otherwise they would describe a list the cart did not take.
    if (!app.cartIntent()->reconcile(app.user() ? app.user()->CustCode : QString(), serviceLines, ticket))
        return;
    app.orderDeliveryDates.clear();
    for (const ProductPtr &line : serviceLines) {
        if (!line)
            continue;
        // A promotion line is recognised by its group together with two equal negative prices: -5
        // and -5 sets the checkout value to -5, while -5 and 0 is passed over. If several lines
        // match, the last one in the list wins.
        if (app.appliedPromoAtCheckout && line->Item_SubCatGroupID == 7 && line->RegularPrice < 0
            && line->OrderPrice < 0 && line->RegularPrice == line->OrderPrice) {
            app.promoCodeCheckout = line->Item_Code;
            app.setPromoCodeCheckoutValue(line->RegularPrice);
        }
        // Keeps each date once, in order of first appearance: lines dated A, B, A give the list A,
        // B.
        if (!app.orderDeliveryDates.contains(line->DeliveryDate))
            app.orderDeliveryDates.append(line->DeliveryDate);
    }
}

// ---- one check-out

OrderSubmission::OrderSubmission(ZELTO_Mobile *app, SoapSession *session, Road road)
    : QObject(app), m_app(app), m_session(session), m_road(road)
{
    Q_ASSERT(app);
    // The service addresses are passed as functions that hold a guarded pointer, so a client that
    // asks after the session is gone gets an empty string instead of reading a deleted object.
    QPointer<ZELTO_Mobile> a = app;
    prodServiceZELTO = new SoapClient(session, [a] { return a ? a->wsdlUpdateService : QString(); }, this);
    ordersServiceZELTOShoppingCart = new SoapClient(session, [a] { return a ? a->wsdlGetAllOrders : QString(); }, this);
    calendarServiceZELTO = new SoapClient(session, [a] { return a ? a->wsdlGetCalendar : QString(); }, this);
    // The registry forgets a session when it goes (one watch per session).
    static QSet<const ZELTO_Mobile *> watched;
    // A session can see many check-outs, and without this set each one would add another destroyed
    // connection. The lambda uses the pointer only as a key, since the session is already being
    // destroyed when it runs.
    if (!watched.contains(app)) {
        watched.insert(app);
        connect(app, &QObject::destroyed, [app] {
            runningOrders().remove(app);
            watched.remove(app);
        });
    }
}

OrderSubmission::~OrderSubmission()
{
    // Covers an order deleted without passing through end(). The search goes by value, because
    // m_app may already be null here and could not serve as the key; entries whose order is gone
    // are dropped on the way.
    auto &orders = runningOrders();
    for (auto it = orders.begin(); it != orders.end();) {
        if (!it.value() || it.value() == this)
            it = orders.erase(it);
        else
            ++it;
    }
}

OrderSubmission *OrderSubmission::running(const ZELTO_Mobile *app)
{
    // An entry alone is not enough: an order that has been reloaded and is only waiting for the
    // calendar is no longer under way, and gives null.
    const QPointer<OrderSubmission> s = runningOrders().value(app);
    return s && s->underWay() ? s.data() : nullptr;
}

bool OrderSubmission::stillCurrent() const
{
    // Comparing the customer code also catches a logout followed by another customer's login,
    // where IsLoggedIn() alone would be true and the answer would land in the wrong cart.
    return m_app && m_app->IsLoggedIn() && m_app->user()->CustCode == m_custCode;
}

void OrderSubmission::setUnderWay(bool on)
{
    if (m_underWay == on)
        return;
    m_underWay = on;
    Q_EMIT underWayChanged();
}

bool OrderSubmission::start(const QString &promoCode)
{
    if (!m_app || !m_app->IsLoggedIn() || running(m_app) || m_underWay)
        return false;
    const zeltoUser &customer = *m_app->user();
    m_app->setConfirmedDeliveryDate({});
    m_custCode = customer.CustCode;
    m_deliveryDate = ZELTO_Mobile::dateToString(m_app->selectedDeliveryDate());
    m_promoCode = promoCode;
    CartIntent &intent = *m_app->cartIntent();
    // Doubtful changes are not part of the unsent ones, so an empty document does not yet mean
    // there is nothing to do. In that case `built` is not posted: send() builds a new one after
    // the order list has been reconciled.
    const bool doubtful = intent.hasDoubtful();
    const Built built = build(customer, intent.unsentChanges(m_deliveryDate), m_road, m_deliveryDate, m_promoCode,
                              Clock::now());
    if (built.document.isEmpty() && !doubtful)
        return false;
    // Registered only once there is work to do, so a start() that returns false leaves no entry
    // behind. It must precede the calls below, which return before their answers arrive.
    runningOrders().insert(m_app, this);
    setUnderWay(true);
    if (doubtful) {
        // An earlier send's answer was lost: the service's orders say what arrived first.
        m_mayHaveReached = true;
        verifyThenSend();
    } else {
        sendUpdate(built);
    }
    return true;
}

void OrderSubmission::send()
{
    if (!stillCurrent()) {
        end();
        return;
    }
    // Built anew for every retry, because a reconcile may have settled some changes and the user
    // may have edited the cart since the last attempt. The delivery date stays the one fixed in
    // start().
    const Built built = build(*m_app->user(), m_app->cartIntent()->unsentChanges(m_deliveryDate), m_road,
                              m_deliveryDate, m_promoCode, Clock::now());
    if (built.document.isEmpty()) {
        // The service has everything the order asked for.
        accepted();
        return;
    }
    sendUpdate(built);
}

void OrderSubmission::sendUpdate(const Built &built)
{
    // Marked before the request goes out, so that whichever answer comes finds the changes in the
    // sent state and can turn them into applied, dropped or doubtful.
    m_app->cartIntent()->markSent(built.carried);
    ++m_sends;
    m_app->openBusy();
    SoapCall *call = Operations::UpdateOrders(*prodServiceZELTO, Credentials {m_app->produce, m_app->grocery},
                                              m_app->user()->Location, built.document);
    connect(call, &SoapCall::finished, this, &OrderSubmission::updateAnswer);
    connect(call, &SoapCall::failed, this, &OrderSubmission::updateFault);
}

void OrderSubmission::updateAnswer(const QString &result)
{
    // The busy indicator opened by sendUpdate() is closed before the customer check; the early
    // return would otherwise leave it open.
    if (m_app)
        m_app->closeBusy();
    if (!stillCurrent()) {
        end();
        return;
    }
    const ResultDocument doc = ResultDocument::parse(result);
    if (doc.isBroken()) {
        // The service answered, but what it said cannot be read: the order may be in.
        m_mayHaveReached = true;
        attemptFailed();
        return;
    }
    // A readable answer settles the matter either way. On a refusal the changes become unsent
    // again, so they stay in the cart for a later order, and no retry follows.
    m_mayHaveReached = false;
    if (isAccepted(doc)) {
        accepted();
        return;
    }
    m_app->cartIntent()->sentDropped();
    Q_EMIT refused(refusalText(doc));
    end();
}

void OrderSubmission::updateFault(const SoapFault &fault)
{
    if (m_app)
        m_app->closeBusy();
    if (!stillCurrent()) {
        end();
        return;
    }
    // Only a request that certainly never arrived can be sent again as it is.
    if (fault.maybeDelivered)
        m_mayHaveReached = true;
    attemptFailed();
}

void OrderSubmission::attemptFailed()
{
    // What was sent either may be at the service (the next order list tells) or certainly
    // is not (it is unsent again).
    if (m_mayHaveReached)
        m_app->cartIntent()->sentDoubtful();
    else
        m_app->cartIntent()->sentDropped();
    // m_sends already counts the attempt that just failed: after failures 1, 2 and 3 the chain
    // goes on, and at 4 it stops. The order then stays under way, and blocks another start(),
    // until giveUp() is called.
    if (m_sends >= MaxSends) {
        m_failed = true;
        Q_EMIT failedAfterRetries();
        return;
    }
    if (m_mayHaveReached)
        verifyThenSend();
    else
        send();
}

void OrderSubmission::verifyThenSend()
{
    if (!stillCurrent()) {
        end();
        return;
    }
    m_app->openBusy();
    // The ticket is taken before the request, so that reconcile() can tell whether the list was
    // overtaken while it was on its way.
    const quint64 ticket = m_app->cartIntent()->loadTicket();
    SoapCall *call = Operations::GetAllOrders(*ordersServiceZELTOShoppingCart,
                                              Credentials {m_app->produce, m_app->grocery}, m_custCode,
                                              m_app->user()->CustID);
    connect(call, &SoapCall::finished, this, [this, ticket](const QString &result) {
        if (m_app)
            m_app->closeBusy();
        if (!stillCurrent()) {
            end();
            return;
        }
        const ResultDocument doc = ResultDocument::parse(result);
        if (!isOrderList(doc)) {
            // Not an order list: nothing is known, this attempt failed.
            ++m_sends;
            attemptFailed();
            return;
        }
        const QList<ProductPtr> lines = Readers::orderLines(doc);
        // The cart intent tracks line changes, not the code, so a code that did arrive has to be
        // removed here or the next document would carry it again.
        if (promoOnOrder(lines, m_deliveryDate, m_promoCode))
            m_promoCode.clear();
        // Cleared before send(), because the doubt belongs to the earlier request. Left set, a
        // next request that certainly never arrived would be treated as doubtful too.
        m_mayHaveReached = false;
        reloadCart(*m_app, lines, ticket);
        send();
    });
    connect(call, &SoapCall::failed, this, [this](const SoapFault &) {
        if (m_app)
            m_app->closeBusy();
        if (!stillCurrent()) {
            end();
            return;
        }
        ++m_sends;
        attemptFailed();
    });
}

void OrderSubmission::accepted()
{
    // Parsed from the date stored at start(), since the session's selected date may have changed
    // while the order was under way.
    m_app->setConfirmedDeliveryDate(
        Utils::midnight(QDate::fromString(m_deliveryDate, QStringLiteral("yyyy-MM-dd"))));
    // Must come before syncCartFile(), which writes the changes still unsent, and before reload()
    // takes its ticket.
    m_app->cartIntent()->sentApplied();
    m_promoCode.clear();
    m_app->promoCodeCheckout.clear();
    syncCartFile(*m_app);
    reload();
}

void OrderSubmission::reload()
{
    const quint64 ticket = m_app->cartIntent()->loadTicket();
    SoapCall *call = Operations::GetAllOrders(*ordersServiceZELTOShoppingCart,
                                              Credentials {m_app->produce, m_app->grocery}, m_custCode,
                                              m_app->user()->CustID);
    connect(call, &SoapCall::finished, this, [this, ticket](const QString &result) {
        if (!stillCurrent()) {
            end();
            return;
        }
        const ResultDocument doc = ResultDocument::parse(result);
        if (!isOrderList(doc)) {
            // A malformed answer never empties the cart; the order itself is in.
            end();
            return;
        }
        reloadCart(*m_app, Readers::orderLines(doc), ticket);
        // Cleared before the signal, so that listeners to ordersReloaded() already see the order
        // as no longer under way while the calendar is still loading.
        setUnderWay(false);
        Q_EMIT ordersReloaded();
        loadCalendar();
    });
    connect(call, &SoapCall::failed, this, [this](const SoapFault &) { end(); });
}

void OrderSubmission::loadCalendar()
{
    if (!stillCurrent()) {
        end();
        return;
    }
    const zeltoUser &c = *m_app->user();
    SoapCall *call = Operations::GetCalendar(*calendarServiceZELTO, Credentials {m_app->produce, m_app->grocery},
                                             c.CustID, c.Location, c.DeliveryDay, c.DefaultDeliveryDay,
                                             c.ZeltoExpressAvail);
    connect(call, &SoapCall::finished, this, [this](const QString &result) {
        if (!stillCurrent()) {
            end();
            return;
        }
        const ResultDocument doc = ResultDocument::parse(result);
        // A broken answer leaves the calendar of the last good one.
        if (!doc.isBroken()) {
            m_app->calendarDays = Readers::calendarDays(doc);
            m_app->calendarLegend = Readers::calendarLegend(doc);
        }
        // Called ahead of finished() and end(), while this object, which holds the function, is
        // still fully alive.
        if (showConfirmation)
            showConfirmation();
        Q_EMIT finished();
        end();
    });
    connect(call, &SoapCall::failed, this, [this](const SoapFault &) { end(); });
}

void OrderSubmission::giveUp()
{
    if (m_app)
        m_app->closeBusy();
    end();
}

void OrderSubmission::end()
{
    // Several paths lead here, such as giveUp() and a late answer; the flag keeps ended() to a
    // single emission.
    if (m_ended)
        return;
    m_ended = true;
    setUnderWay(false);
    runningOrders().remove(m_app);
    Q_EMIT ended();
    // Deletion is deferred because end() often runs inside a slot called by a SoapCall, and this
    // object must outlive the handler that is still returning.
    deleteLater();
}
