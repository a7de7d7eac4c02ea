// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "signincontroller.h"

#include "app/cartintent.h"
#include "app/deadline.h"
#include "app/language.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"

#include <QTimer>
#include <algorithm>

/// One sign-in attempt: its own name and secret travel with its calls, so that an answer
/// that comes after a newer attempt started still continues (or remembers) its own.
struct SignInController::Attempt
{
    quint64 id = 0;
    QString name;
    QString secret;
    bool checkedAmericanService = false;
    bool done = false;
};

SignInController::SignInController(ZELTO_Mobile *app, SoapSession *session, CredentialStore *credentials,
                                   QObject *parent)
    : QObject(parent), m_app(app), m_session(session), m_credentials(credentials)
{
    Q_ASSERT(app && session);
    // Each client reads its endpoint variable on every call, so a server switch reaches it.
    QPointer<ZELTO_Mobile> a = app;
    loginServiceZELTO = new SoapClient(session, [a] { return a ? a->wsdlGetInfoDeviceDays : QString(); }, this);
    ordersServiceZELTOWelcomeView = new SoapClient(session, [a] { return a ? a->wsdlGetAllOrders : QString(); }, this);
}

SignInController::~SignInController() = default;

bool SignInController::attemptInFlight() const
{
    return m_attempt && !m_attempt->done;
}

// ---- the remembered sign-in

SignInController::RememberedUser SignInController::rememberedUser(const QByteArray &content)
{
    const ResultDocument doc = ResultDocument::parse(content);
    const ResultElement root = doc.root();
    const bool usable = !content.trimmed().isEmpty() && doc.isXml() && root.name() == QLatin1String("user");
    RememberedUser user;
    if (!usable)
        return user;
    user.name = root.childText("username").trimmed();
    if (!user.name.isEmpty())
        user.password = root.childText("password");
    return user;
}

void SignInController::fetchSignInDescriptionAhead()
{
    // The session keeps the document; the sign-in's own call then finds it, or joins the
    // load while it is still on its way.
    if (!m_app->wsdlGetInfoDeviceDays.isEmpty())
        m_session->wsdl(m_app->wsdlGetInfoDeviceDays, this, [](std::shared_ptr<const WsdlDocument>, const SoapFault &) {});
}

bool SignInController::remembersStoredPassword()
{
    if (!PrivateStorage::exists(UserFileName))
        return false;
    const RememberedUser user = rememberedUser(PrivateStorage::read(UserFileName).value_or(QByteArray()));
    return !user.name.isEmpty() && user.password.isEmpty();
}

void SignInController::readRememberedSignIn()
{
    const RememberedUser user = rememberedUser(PrivateStorage::read(UserFileName).value_or(QByteArray()));
    const QString &name = user.name;
    if (name.isEmpty()) {
        forgetRememberedSignIn();
        Q_EMIT loginControlsNeeded();
        return;
    }
    // An older file may still carry the password itself: it is used once, goes to the
    // protected store, and the file is written again without it whatever the store says
    // (a password at rest in a plain file is worse than one that must be typed again).
    const QString &filePassword = user.password;
    if (!filePassword.isEmpty()) {
        custCode = name;
        password = filePassword;
        if (m_credentials)
            m_credentials->write(filePassword);
        PrivateStorage::write(UserFileName, userDocument(name));
        startSignInAttempt(custCode, password);
        return;
    }
    if (!m_credentials) {
        // No protected store on this platform: nothing to read, nothing to delete.
        Q_EMIT loginControlsNeeded();
        return;
    }
    const quint64 read = ++m_storeReads;
    m_app->openBusy();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_credentials, &CredentialStore::readFinished, this,
                          [this, read, name, connection](CredentialStore::ReadStatus status, const QString &secret) {
                              disconnect(*connection);
                              if (read != m_storeReads)
                                  return; // a newer read of the store decides
                              switch (status) {
                              case CredentialStore::ReadStatus::Found:
                                  custCode = name;
                                  password = secret;
                                  startSignInAttempt(custCode, password);
                                  return;
                              case CredentialStore::ReadStatus::NotFound:
                                  forgetRememberedSignIn();
                                  break;
                              case CredentialStore::ReadStatus::Failed:
                                  // Locked, missing or silent storage: the entry may well be
                                  // there, so user.xml stays for the next start.
                                  break;
                              }
                              m_app->closeBusy();
                              Q_EMIT loginControlsNeeded();
                          });
    m_credentials->read();
}

namespace {
/// Grows with every forgetting: a store write that confirms after one (a sign-out while
/// the sign-in was still being remembered) must not bring the customer back.
quint64 s_forgetCount = 0;
}

void SignInController::forgetRememberedSignIn()
{
    ++s_forgetCount;
    PrivateStorage::remove(UserFileName);
    if (m_credentials)
        m_credentials->remove();
}

QByteArray SignInController::userDocument(const QString &customerCode)
{
    return QByteArrayLiteral("<user><username>") + customerCode.toHtmlEscaped().toUtf8()
        + QByteArrayLiteral("</username></user>");
}

void SignInController::remember(const QString &customerCode, const QString &secret)
{
    // A failure here only means the customer is not remembered; the sign-in goes on.
    if (!m_credentials)
        return;
    // Tied to the store, which outlives this controller: the file follows the store's
    // confirmation even when the app instance goes meanwhile.
    auto connection = std::make_shared<QMetaObject::Connection>();
    const quint64 forgets = s_forgetCount;
    QPointer<CredentialStore> store = m_credentials.data();
    *connection = connect(m_credentials, &CredentialStore::writeFinished, m_credentials,
                          [customerCode, connection, forgets, store](bool ok) {
                              disconnect(*connection);
                              if (forgets != s_forgetCount) {
                                  if (ok && store)
                                      store->remove();
                                  return;
                              }
                              if (ok)
                                  PrivateStorage::write(UserFileName, userDocument(customerCode));
                          });
    m_credentials->write(secret);
}

// ---- an attempt

void SignInController::startSignInAttempt(const QString &name, const QString &secret)
{
    if (!m_app || !m_session)
        return;
    // Trying both hosts in turn says nothing about where the next screen belongs: a
    // failed attempt leaves the table as it found it.
    if (!attemptInFlight())
        m_hostsBefore = m_app->endpointTable();
    if (m_attempt)
        m_attempt->done = true; // its late answers are still handled, see answer()
    auto attempt = std::make_shared<Attempt>();
    attempt->id = m_nextAttempt++;
    attempt->name = name;
    attempt->secret = secret;
    m_attempt = attempt;
    m_app->openBusy();
    checkedAmericanService = false;
    m_app->switchServers(m_app->canServer);
    send(attempt);
}

void SignInController::send(const std::shared_ptr<Attempt> &attempt)
{
    SoapCall *call = Operations::GetInfoDeviceDays(
        *loginServiceZELTO, Credentials {m_app->produce, m_app->grocery}, attempt->name, attempt->secret,
        m_app->version, ZELTO_Mobile::getIPAddress(), m_app->getDeviceInfo());
    connect(call, &SoapCall::finished, this, [this, attempt](const QString &result) { answer(attempt, result); });
    connect(call, &SoapCall::failed, this, [this, attempt](const SoapFault &) { fault(attempt); });
}

void SignInController::getLoginWebService_result(const QString &result)
{
    if (m_attempt)
        answer(m_attempt, result);
}

void SignInController::getLoginError_fault(const SoapFault &)
{
    if (m_attempt)
        fault(m_attempt);
}

void SignInController::answer(const std::shared_ptr<Attempt> &attempt, const QString &result)
{
    if (!m_app)
        return;
    const bool latest = attempt == m_attempt;
    const ResultDocument doc = ResultDocument::parse(result);
    if (doc.isBroken()) {
        // A cut or broken answer says nothing about the customer: the call failed.
        fault(attempt);
        return;
    }
    // The password that goes with the record is the one this attempt sent.
    zeltoUserPtr customer = Readers::customer(doc, attempt->secret);
    if (!customer)
        customer = std::make_shared<zeltoUser>();

    if (customer->CustID != 0 && !Utils::hasKnownDeliveryDay(*customer)) {
        // An answer whose delivery day names no weekday gives no dates to shop for.
        fault(attempt);
        return;
    }
    if (customer->CustID == 0 && !latest)
        return; // an older attempt without a customer changes nothing any more

    m_app->setUser(customer);
    m_app->calendarDays = Readers::signInDays(doc);
    m_app->calendarLegend = Readers::signInLegend(doc);

    if (customer->CustID != 0) {
        attempt->done = true;
        remember(customer->CustCode, attempt->secret);
        // Unsent changes of someone else never reach this customer's cart.
        m_app->forgetOtherCustomersCart(customer->CustCode);
        m_app->setServersByLID(customer->Location);
        m_hostsBefore = m_app->endpointTable();
        const QDateTime now = Clock::now();
        m_app->weekId = Utils::getWeekId(now);
        m_app->orderWeekId = Utils::getOrderWeekId(*customer);
        m_app->deliveryDateTW = Utils::getTWOrderDate(*customer);
        m_app->currOrderDeliveryDate = Utils::getNextOrderDate(*customer);
        m_app->currOrderDeadlineDate = Utils::getNextCutOffDate(*customer);
        m_app->currDisplayOrderDeadlineDate = Utils::getDisplayNextCutOffDate(*customer);
        m_app->setSelectedDeliveryDate(Utils::getNextOrderDate(*customer));
        m_app->setSelectedDeadline(Utils::getNextCutOffDate(*customer));
        signedIn(customer->CustCode);
        m_app->closeBusy();
        return;
    }
    if (!attempt->checkedAmericanService) {
        attempt->checkedAmericanService = true;
        checkedAmericanService = true;
        m_app->switchServers(m_app->usServer);
        send(attempt);
        return;
    }
    attempt->done = true;
    restoreHosts();
    Q_EMIT loginControlsNeeded();
    Q_EMIT messageShown(doc.text());
    m_app->closeBusy();
}

void SignInController::fault(const std::shared_ptr<Attempt> &attempt)
{
    attempt->done = true;
    if (attempt != m_attempt)
        return;
    restoreHosts();
    Q_EMIT loginControlsNeeded();
    Q_EMIT messageShown(Language::translated("SignInController", NoConnectionText));
    if (m_app)
        m_app->closeBusy();
}

void SignInController::restoreHosts()
{
    if (m_app)
        m_app->restoreEndpoints(m_hostsBefore);
}

// ---- the order load

void SignInController::signedIn(const QString &customerCode)
{
    m_app->setOrdersLoaded(false);
    ++m_ordersGeneration;
    sendOrders(customerCode, 1);
}

void SignInController::loadOrders()
{
    if (!m_app || !m_app->IsLoggedIn())
        return;
    ++m_ordersGeneration;
    sendOrders(m_app->user()->CustCode, 1);
}

bool SignInController::isCurrentCustomer(const QString &customerCode) const
{
    return m_app && m_app->IsLoggedIn() && m_app->user()->CustCode == customerCode;
}

void SignInController::sendOrders(const QString &customerCode, int tryNumber)
{
    if (!isCurrentCustomer(customerCode))
        return;
    const quint64 generation = m_ordersGeneration;
    const quint64 ticket = m_app->cartIntent()->loadTicket();
    SoapCall *call = Operations::GetAllOrders(*ordersServiceZELTOWelcomeView,
                                              Credentials {m_app->produce, m_app->grocery},
                                              customerCode, m_app->user()->CustID, true);
    auto failedTry = [this, customerCode, generation, tryNumber](const SoapFault &f) {
        if (generation != m_ordersGeneration || !isCurrentCustomer(customerCode))
            return;
        if (tryNumber < OrderLoadTries) {
            // A short pause, longer each time, for a network that is coming back.
            QTimer::singleShot(500 * tryNumber, this, [this, customerCode, generation, tryNumber] {
                if (generation == m_ordersGeneration)
                    sendOrders(customerCode, tryNumber + 1);
            });
            return;
        }
        getOrdersError_fault(f);
    };
    connect(call, &SoapCall::finished, this, [this, customerCode, generation, ticket, failedTry](const QString &orders) {
        // Another customer's orders, or a load that a newer one replaced, change nothing.
        if (generation != m_ordersGeneration || !isCurrentCustomer(customerCode))
            return;
        // A cut order list would leave lines of the service's order out of the cart, and
        // their quantities would be sent again as new: a failed try, not an empty cart.
        if (ResultDocument::parse(orders).isBroken()) {
            SoapFault f;
            f.kind = SoapFault::Malformed;
            f.reason = QStringLiteral("The order list could not be read.");
            failedTry(f);
            return;
        }
        m_ordersTicket = ticket;
        getOrdersWebService_result(orders);
        m_ordersTicket = CartIntent::AnyTime;
    });
    connect(call, &SoapCall::failed, this, failedTry);
}

void SignInController::getOrdersWebService_result(const QString &result)
{
    if (!m_app || !m_app->IsLoggedIn())
        return;
    ZELTO_Mobile &app = *m_app;
    const ResultDocument doc = ResultDocument::parse(result);
    const QList<ProductPtr> lines = Readers::orderLines(doc, Readers::ItemCodes::Keep);
    app.orderDeliveryDates.clear();
    for (const ProductPtr &line : lines) {
        if (line->Item_SubCatGroupID == 7 && line->RegularPrice < 0 && line->OrderPrice < 0
            && line->RegularPrice == line->OrderPrice) {
            app.appliedPromoAtCheckout = true;
            app.setPromoCodeCheckoutValue(line->RegularPrice);
        }
        if (!app.orderDeliveryDates.contains(line->DeliveryDate))
            app.orderDeliveryDates.append(line->DeliveryDate);
    }
    // The one reconcile rule: what the customer changed while the list was on its way
    // (or before a late answer of an older attempt) stays on top of the service's lines.
    // A list asked for before an order went out since is stale: the cart keeps what it has.
    app.cartIntent()->reconcile(app.user()->CustCode, lines, m_ordersTicket);
    chooseDeliveryDate();
    app.takeOverQuantities();
    app.notifyProductsChanged();
    app.setSubtotal(app.calculateSubtotal());
    app.calculateNumItems();
    app.setOrdersLoaded(true);
    Q_EMIT ordersLoaded();
}

void SignInController::getOrdersError_fault(const SoapFault &)
{
    // The customer stays signed in with the dates of the sign-in answer; the cart is not
    // loaded, so check-out waits until a later load succeeds.
    Q_EMIT ordersNotLoaded();
}

void SignInController::chooseDeliveryDate()
{
    ZELTO_Mobile &app = *m_app;
    const QDateTime now = Clock::now();
    if (!app.orderDeliveryDates.isEmpty()) {
        std::stable_sort(app.orderDeliveryDates.begin(), app.orderDeliveryDates.end(),
                         [](const QString &a, const QString &b) { return ZELTO_Mobile::dateSort(a, b) < 0; });
        for (const QString &text : std::as_const(app.orderDeliveryDates)) {
            const QDate date = QDate::fromString(QString(text).replace(QLatin1Char('-'), QLatin1Char('/')),
                                                 QStringLiteral("yyyy/MM/dd"));
            if (!date.isValid())
                continue;
            const QDateTime deadline = Deadline::of(app, date);
            if (deadline > now) {
                app.setSelectedDeliveryDate(Utils::midnight(date));
                app.setSelectedDeadline(deadline);
                return;
            }
        }
        return;
    }
    if (!app.user())
        return;
    const zeltoUser &customer = *app.user();
    if (Utils::getCutOffDate(customer) > now) {
        app.setSelectedDeliveryDate(Utils::getTWOrderDate(customer));
        app.setSelectedDeadline(Utils::getCutOffDate(customer));
    } else {
        app.setSelectedDeliveryDate(Utils::getNextOrderDate(customer));
        app.setSelectedDeadline(Utils::getNextCutOffDate(customer));
    }
}
