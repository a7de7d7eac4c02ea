// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "servicechanges.h"

#include "app/language.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"

// ---- the pattern

ServiceChange::ServiceChange(ZELTO_Mobile *app, SoapSession *session, const char *kind)
    : QObject(app), m_app(app), m_session(session)
{
    Q_ASSERT(app);
    // The last one of the kind has been shown or is replaced; a sending one never is.
    if (ServiceChange *previous = find(app, QLatin1String(kind))) {
        Q_ASSERT(!previous->sending());
        // The name must go at once: deleteLater() leaves the old object a child of app until the
        // event loop runs, and find() could return it instead of the new one.
        previous->setObjectName(QString());
        previous->deleteLater();
    }
    // The object name is how a change is found again. latest() searches for the class name of its
    // type, so the kind a subclass passes must be spelled exactly like its class.
    setObjectName(QLatin1String(kind));
    // Taken when the change is created, so that belongsToSession() can tell later whether the
    // answer still meets the same customer.
    if (app->user())
        m_custCode = app->user()->CustCode;
}

ServiceChange *ServiceChange::find(const ZELTO_Mobile *app, const QString &kind)
{
    if (!app)
        return nullptr;
    // Only direct children count, since the constructor makes each change a child of app itself.
    return app->findChild<ServiceChange *>(kind, Qt::FindDirectChildrenOnly);
}

bool ServiceChange::belongsToSession() const
{
    // Nobody signed in counts as an empty code, so a change made without a customer matches until
    // someone signs in.
    const QString current = m_app && m_app->user() ? m_app->user()->CustCode : QString();
    return m_app && current == m_custCode;
}

void ServiceChange::shown()
{
    // A sending change keeps its name and its life: the reply handlers run on it, and a screen
    // made again must still find it.
    if (sending())
        return;
    setObjectName(QString());
    deleteLater();
}

SoapClient *ServiceChange::client(QString ZELTO_Mobile::*endpoint)
{
    // The endpoint is a pointer to a member, read from app each time the function runs and not
    // copied here. The guarded pointer makes it an empty string once app is gone. The client is a
    // child of this change and is deleted with it.
    QPointer<ZELTO_Mobile> app = m_app;
    return new SoapClient(m_session, [app, endpoint] { return app ? (*app).*endpoint : QString(); }, this);
}

void ServiceChange::finish(State state, const QStringList &messages)
{
    // The first outcome stands; a later call changes neither the state nor the messages and emits
    // nothing.
    if (!sending())
        return;
    m_state = state;
    m_messages = messages;
    // The hook runs after the state is set and before finished() is emitted, so a listener finds
    // its notes already among the messages. Code in the hook sees a change that is no longer
    // sending.
    if (state == State::Succeeded && afterSuccess) {
        const QStringList more = afterSuccess();
        m_messages << more;
    }
    Q_EMIT finished();
}

void ServiceChange::failedBusy()
{
    if (m_app)
        m_app->closeBusy();
    finish(State::Failed);
}

// ---- the card

CardStorage::CardStorage(ZELTO_Mobile *app, SoapSession *session) : ServiceChange(app, session, "CardStorage") { }

void CardStorage::start(Request request)
{
    m_request = std::move(request);
    SoapClient *updatePayServiceZELTO = client(&ZELTO_Mobile::wsdlUpdatePay);
    const QString document = std::exchange(m_request.document, QString()); // the number goes with the request
    // Nothing is sent and no overlay is open yet, so this ends with finish() and not failedBusy().
    // finished() is then emitted inside start(), and a listener has to be connected before the
    // call to hear it.
    if (!m_app || !m_app->IsLoggedIn()) {
        finish(State::Failed);
        return;
    }
    // Each way out from here closes the overlay again: answer() does it for a reply, failedBusy()
    // for a failed call.
    m_app->openBusy();
    SoapCall *call = Operations::UpdatePay(*updatePayServiceZELTO, Credentials {m_app->produce, m_app->grocery},
                                           m_app->user()->Location, document);
    connect(call, &SoapCall::finished, this, &CardStorage::answer);
    connect(call, &SoapCall::failed, this, &CardStorage::failedBusy);
}

void CardStorage::answer(const QString &result)
{
    if (m_app)
        m_app->closeBusy();
    const ResultDocument doc = ResultDocument::parse(result);
    // A reply that has child elements is refused even if its text reads "OK".
    const bool markup = doc.isXml() && !doc.root().children().empty();
    if (doc.text() != QLatin1String("OK") || markup) {
        // The service's own message: its text, or its markup when it has elements.
        finish(State::Refused, {markup ? result.trimmed() : doc.text()});
        return;
    }
    // Stored at the service: the customer it was stored for takes it, screen or not.
    if (belongsToSession() && m_app->IsLoggedIn()) {
        m_app->CCName_temp = m_request.name;
        m_app->CCExpiry_temp = m_request.expiry;
        zeltoUser &c = *m_app->user();
        c.CC4 = m_request.lastFour;
        // The split is at the first blank: "Ann Lee Smith" gives "Ann" and "Lee Smith". A name of
        // one word goes into LastName and leaves FirstName empty.
        const qsizetype blank = m_request.name.indexOf(u' ');
        c.FirstName = blank < 0 ? QString() : m_request.name.left(blank);
        c.LastName = blank < 0 ? m_request.name : m_request.name.mid(blank + 1);
        // "08/27" gives month 8 and year 27. Without a slash the whole text is read as the year
        // and the month is converted from an empty string.
        const qsizetype slash = m_request.expiry.indexOf(u'/');
        c.CC_Month = Records::toInt(slash < 0 ? QString() : m_request.expiry.left(slash));
        c.CC_Year = Records::toInt(slash < 0 ? m_request.expiry : m_request.expiry.mid(slash + 1));
        c.UpdatePaymentInfo = 0;
        // Without different billing data the five fields keep what they held before.
        if (m_request.billingDiffers) {
            m_app->CCAddress_temp = m_request.address;
            m_app->CCCity_temp = m_request.city;
            m_app->CCProv_temp = m_request.prov;
            m_app->CCPostal_temp = m_request.postal;
            m_app->CCCountry_temp = m_request.country;
        }
        // Announced last, when the record and the card fields are all up to date.
        m_app->notifyUserChanged();
    } else {
        afterSuccess = nullptr; // another customer's road does not go on
    }
    finish(State::Succeeded);
}

// ---- the delivery address

DeliveryAddressUpdate::DeliveryAddressUpdate(ZELTO_Mobile *app, SoapSession *session)
    : ServiceChange(app, session, "DeliveryAddressUpdate")
{
}

void DeliveryAddressUpdate::start(const Request &request)
{
    // Kept for answer(), which copies these fields into the customer record; the reply is read
    // only for success or messages.
    m_request = request;
    SoapClient *quickSignupServiceZELTO = client(&ZELTO_Mobile::wsdlQuickFullSignup);
    if (!m_app || !m_app->IsLoggedIn()) {
        finish(State::Failed);
        return;
    }
    m_app->openBusy();
    SoapCall *call = Operations::APISignup(*quickSignupServiceZELTO, Credentials {m_app->produce, m_app->grocery},
                                           m_request.document, QStringLiteral("FULL"));
    connect(call, &SoapCall::finished, this, &DeliveryAddressUpdate::answer);
    connect(call, &SoapCall::failed, this, &DeliveryAddressUpdate::failedBusy);
}

void DeliveryAddressUpdate::answer(const QString &result)
{
    if (m_app)
        m_app->closeBusy();
    const ResultDocument doc = ResultDocument::parse(result);
    // The name of the root element alone decides; with any other root the reply is searched for
    // messages to show.
    if (doc.rootName() != QLatin1String("Success")) {
        finish(State::Refused, Readers::showMessages(doc));
        return;
    }
    // The user may have changed while the call was under way, and the address must not land in
    // another customer's record.
    if (belongsToSession() && m_app->IsLoggedIn()) {
        zeltoUser &c = *m_app->user();
        c.Unit_ = m_request.unit;
        c.Address = m_request.address;
        c.City = m_request.city;
        c.Province = m_request.prov;
        c.DeliveryInstructions = m_request.instructions;
        c.HomePhone = m_request.phone;
        m_app->notifyUserChanged();
    } else {
        // finish() would run the hook for whoever is signed in now. The change still ends as
        // Succeeded, because the service did accept the address.
        afterSuccess = nullptr;
    }
    finish(State::Succeeded);
}

// ---- quick registration

QuickSignup::QuickSignup(ZELTO_Mobile *app, SoapSession *session, SignInController *signIn)
    : ServiceChange(app, session, "QuickSignup"), m_signIn(signIn)
{
}

void QuickSignup::prepare(const Request &request)
{
    m_request = request;
    // Replaces the code the constructor took from the signed-in user, so that belongsToSession()
    // compares with the record being registered.
    if (m_request.record)
        m_custCode = m_request.record->CustCode;
}

void QuickSignup::start(const Request &request)
{
    prepare(request);
    SoapClient *quickSignupServiceZELTO = client(&ZELTO_Mobile::wsdlQuickFullSignup);
    if (!m_app || !m_request.record) {
        fault();
        return;
    }
    m_app->openBusy();
    SoapCall *call = Operations::APISignup(*quickSignupServiceZELTO, Credentials {m_app->produce, m_app->grocery},
                                           m_request.record->getShortCustomerSignup(), QStringLiteral("Quick"));
    connect(call, &SoapCall::finished, this, &QuickSignup::answer);
    connect(call, &SoapCall::failed, this, [this](const SoapFault &) { fault(); });
}

void QuickSignup::fault()
{
    // Shared with answer(). The state stays Sending while the calendar loads, so the check in
    // finish() alone would not keep a late fault from ending a registration that has succeeded.
    // The flag is not reset, so one object serves one sign-up.
    if (m_answered)
        return;
    m_answered = true;
    if (m_app)
        m_app->closeBusy();
    finish(State::Failed, {Language::translated("QuickRegistrationView", SignupFaultText)});
}

void QuickSignup::answer(const QString &result)
{
    if (m_answered)
        return;
    m_answered = true;
    if (m_app)
        m_app->closeBusy();
    const Readers::SignupAnswer answer = Readers::signupAnswer(ResultDocument::parse(result));
    // The success flag is not enough: without a customer code and a CustID other than 0 there is
    // no account to sign in with, and the reply is treated as a refusal.
    if (!answer.success || answer.CustCode.isEmpty() || answer.CustID == 0 || !m_request.record) {
        finish(State::Refused, answer.messages.isEmpty()
                                   ? QStringList {Language::translated("QuickRegistrationView", SignupFaultText)}
                                   : answer.messages);
        return;
    }
    // Someone else signed in meanwhile: the account exists, but this session is theirs.
    const bool stillOurs = m_app && (!m_app->IsLoggedIn() || m_app->user() == m_request.record);
    if (!stillOurs) {
        afterSuccess = nullptr;
        // The change now carries the code of the new account, so belongsToSession() is false for
        // the customer who is signed in.
        m_custCode = answer.CustCode;
        finish(State::Succeeded);
        return;
    }
    // This has to come before loadCalendar(), which reads the id, location and delivery days from
    // the record filled here. The change goes on sending until the calendar call ends.
    signedUp(answer.CustCode, answer.CustID, answer.MinOrderAmount, answer.PromoValue, answer.PromoCode,
             answer.products);
    loadCalendar();
}

void QuickSignup::signedUp(const QString &custCode, qint32 custId, double minOrder, double promoValue,
                           const QString &promoCode, const QList<ProductPtr> &products)
{
    // Both dereferences rely on answer(), which has checked the app and the record before it calls
    // this.
    ZELTO_Mobile &session = *m_app;
    zeltoUser &customer = *m_request.record;
    customer.FirstName = m_request.firstName;
    customer.LastName = m_request.lastName;
    customer.Email = m_request.email;
    customer.Password = m_request.password;
    customer.PostalCode = m_request.postalCode;
    customer.Location = m_request.lid;
    customer.MasterDeliveryDay = m_request.deliveryDay;
    customer.DeliveryDay = m_request.deliveryDay;
    customer.DefaultDeliveryDay = m_request.deliveryDay;
    customer.CustCode = custCode;
    customer.CustID = custId;
    customer.MinOrderAmount = minOrder;
    customer.PromoValue = promoValue;
    customer.GC_PromoCode = promoCode;
    // Set along with the record's own code; otherwise belongsToSession() would fail when the
    // calendar arrives.
    m_custCode = custCode;

    // A new customer starts clean: no cart, order dates or checkout promotion of anyone
    // who used the app before.
    session.shoppingCart.reset();
    session.cachedShoppingCart.clear();
    session.productList.reset();
    session.orderDeliveryDates.clear();
    session.promoCodeCheckout.clear();
    session.appliedPromoAtCheckout = false;
    session.promoCodeCheckoutValue = 0;
    session.setUser(m_request.record);

    // Only the product whose code equals the promotion code goes into the cart. With the code "A1"
    // and the products "A1" and "B2", both get their quantity and image, but "A1" alone is
    // appended.
    if (!customer.GC_PromoCode.isEmpty()) {
        for (const ProductPtr &line : products) {
            line->Qty = line->OrderQty;
            line->AddRemoveItemImageURL = ZELTO_Mobile::addRemoveItemImageURL(line->Qty);
            if (!line->Item_Code.isEmpty() && line->Item_Code == customer.GC_PromoCode)
                session.shoppingCart.append(line);
        }
    }
    session.notifyProductsChanged();
    session.setServersByLID(customer.Location);

    session.weekId = Utils::getWeekId(Clock::now());
    // The order week and the dates below are worked out from the customer, so the record must be
    // complete by this point.
    session.orderWeekId = Utils::getOrderWeekId(customer);
    session.deliveryDateTW = Utils::getTWOrderDate(customer);
    session.currOrderDeliveryDate = Utils::getNextOrderDate(customer);
    session.currOrderDeadlineDate = Utils::getNextCutOffDate(customer);
    session.currDisplayOrderDeadlineDate = Utils::getDisplayNextCutOffDate(customer);
    session.setSelectedDeliveryDate(Utils::getNextOrderDate(customer));
    session.setSelectedDeadline(Utils::getNextCutOffDate(customer));
    // The cart holds what the service has for this customer (at most the promotion).
    session.setOrdersLoaded(true);
    // Calculated only now, after the promotion line has been added to the cart.
    session.setSubtotal(session.calculateSubtotal());
    session.calculateNumItems();

    if (m_signIn)
        m_signIn->remember(customer.CustCode, customer.Password);
}

void QuickSignup::loadCalendar()
{
    SoapClient *calendarServiceZELTO = client(&ZELTO_Mobile::wsdlGetCalendar);
    const zeltoUser &customer = *m_request.record;
    SoapCall *call = Operations::GetCalendar(*calendarServiceZELTO, Credentials {m_app->produce, m_app->grocery},
                                             customer.CustID, customer.Location, customer.DeliveryDay,
                                             customer.DefaultDeliveryDay, customer.ZeltoExpressAvail);
    connect(call, &SoapCall::finished, this, [this](const QString &result) {
        // Checked again, because another customer may have signed in since the registration was
        // answered.
        if (m_app && belongsToSession()) {
            const ResultDocument doc = ResultDocument::parse(result);
            // Emptied before appending, so the new days replace the old ones and do not follow
            // them.
            m_app->calendarDays.clear();
            m_app->calendarDays.append(Readers::calendarDays(doc));
            m_app->calendarLegend.clear();
            m_app->calendarLegend.append(Readers::calendarLegend(doc));
        }
        finish(State::Succeeded);
    });
    connect(call, &SoapCall::failed, this, [this](const SoapFault &) {
        // Registered and signed in all the same: Home shows no calendar rather than
        // another customer's, instead of leaving the customer on a form that is done.
        if (m_app && belongsToSession()) {
            m_app->calendarDays.clear();
            m_app->calendarLegend.clear();
        }
        finish(State::Succeeded);
    });
}

// ---- the standing order

StandingOrderUpdate::StandingOrderUpdate(ZELTO_Mobile *app, SoapSession *session)
    : ServiceChange(app, session, "StandingOrderUpdate")
{
}

void StandingOrderUpdate::start(const QString &document, const QList<Sent> &sent)
{
    // Stored before the first way out, so sent() names the items whatever the outcome is.
    m_sent = sent;
    SoapClient *updateStandingOrderServiceZELTO = client(&ZELTO_Mobile::wsdlUpdateStandingOrders);
    if (!m_app || !m_app->IsLoggedIn()) {
        finish(State::Failed);
        return;
    }
    // No busy overlay is opened for this call, which is why its failure goes straight to finish().
    SoapCall *call = Operations::UpdateStandingOrders(*updateStandingOrderServiceZELTO,
                                                      Credentials {m_app->produce, m_app->grocery},
                                                      m_app->user()->Location, document);
    connect(call, &SoapCall::finished, this, [this](const QString &result) {
        // An accepted order counts as Succeeded only while its customer is still signed in; for
        // anyone else it ends as Failed. A refusal carries no messages.
        if (Readers::isOkText(ResultDocument::parse(result)))
            finish(belongsToSession() ? State::Succeeded : State::Failed);
        else
            finish(State::Refused);
    });
    connect(call, &SoapCall::failed, this, [this](const SoapFault &) { finish(State::Failed); });
}
