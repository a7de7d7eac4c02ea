// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deliverydetailview.h"

#include "app/ordersubmission.h"
#include "app/servicechanges.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Collects a delivery address, merges it into the customer's sign-up document and hands it to a
// DeliveryAddressUpdate that works for the session, not for this screen. The screen only watches
// an update: follow() ties the busy state and the messages to it, whether it was just made or was
// found when the screen opened. What comes after a success sits in a callback held by the update,
// which returns to More, opens the payment screen or starts the order. The creation handler has to
// run before the customer edits, since it overwrites the province and, after an earlier sending,
// the address fields.
DeliveryDetailView::DeliveryDetailView(QObject *parent) : CheckOutScreen(parent) { }

void DeliveryDetailView::setField(const QString &name, const QString &text)
{
    // The two arrays are matched by index, so a new field goes at the same position in both, and
    // in the same pair in fieldText(). An unknown name changes nothing.
    QString *fields[] = {&firstNameInput, &lastNameInput, &addressInput, &aptInput, &buzzCodeInput,
                         &cityInput, &provInput, &postalCodeInput, &phoneInput, &instructionsInput};
    static const char *names[] = {"firstNameInput", "lastNameInput", "addressInput", "aptInput", "buzzCodeInput",
                                  "cityInput", "provInput", "postalCodeInput", "phoneInput", "instructionsInput"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (name == QLatin1String(names[i]))
            *fields[i] = text;
    }
}

QString DeliveryDetailView::fieldText(const QString &name) const
{
    const QString *fields[] = {&firstNameInput, &lastNameInput, &addressInput, &aptInput, &buzzCodeInput,
                               &cityInput, &provInput, &postalCodeInput, &phoneInput, &instructionsInput};
    static const char *names[] = {"firstNameInput", "lastNameInput", "addressInput", "aptInput", "buzzCodeInput",
                                  "cityInput", "provInput", "postalCodeInput", "phoneInput", "instructionsInput"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (name == QLatin1String(names[i]))
            return *fields[i];
    }
    // An unknown name gives a null string, which the caller cannot tell from an empty field by its
    // text.
    return {};
}

void DeliveryDetailView::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    Q_EMIT busyChanged();
}

QString DeliveryDetailView::provinceFor(qint32 location)
{
    switch (location) {
    case 1:
    case 2:
        return QStringLiteral("BC");
    case 3:
        return QStringLiteral("WA");
    case 4:
    case 8:
        return QStringLiteral("AB");
    default:
        return QStringLiteral("CA");
    }
}

QString DeliveryDetailView::getProvince() const
{
    // Without a session or a customer the location counts as 0, which falls to the default case
    // and gives "CA".
    return provinceFor(m_app && m_app->user() ? m_app->user()->Location : 0);
}

QString DeliveryDetailView::setChildren(const QString &document, const QList<QPair<QString, QString>> &values)
{
    // This root name stays only when the document has no root element to read, for example when it
    // is empty; the result then holds just the given values.
    QString rootName = QStringLiteral("Customer");
    QList<QPair<QString, QString>> children;
    QXmlStreamReader r(document);
    // Expects a flat document: the text of nested elements is joined into that of their parent,
    // and attributes are not carried over. readElementText() also moves past the end tag, so the
    // next turn of the loop starts at the following sibling.
    if (r.readNextStartElement()) {
        rootName = r.name().toString();
        while (r.readNextStartElement()) {
            const QString name = r.name().toString();
            children.append({name, r.readElementText(QXmlStreamReader::IncludeChildElements)});
        }
    }
    // With HomeCity=A and PhoneDay=1 in the document, the values HomeCity=B and PhoneEve=2 give
    // HomeCity=B, PhoneDay=1, PhoneEve=2. Existing children keep their place. If a name occurs
    // twice in the document, only its first child gets the new text.
    for (const auto &v : values) {
        auto it = std::find_if(children.begin(), children.end(), [&](const auto &c) { return c.first == v.first; });
        if (it != children.end())
            it->second = v.second;
        else
            children.append(v);
    }
    QString out;
    QXmlStreamWriter w(&out);
    // No writeStartDocument() comes before this, so the result begins with the root element and
    // has no XML declaration.
    w.writeStartElement(rootName);
    for (const auto &c : children)
        w.writeTextElement(c.first, Records::xmlText(c.second));
    w.writeEndElement();
    return out;
}

QString DeliveryDetailView::assembleOrderXML() const
{
    if (!m_app || !m_app->user())
        return {};
    // Starts from the customer's own document, so the children not named here keep their text. The
    // one phone field fills both the day and the evening number.
    return setChildren(m_app->user()->getLongCustomersignup(),
                       {{QStringLiteral("HomeUnit"), aptInput},
                        {QStringLiteral("HomeAddress"), addressInput},
                        {QStringLiteral("HomeCity"), cityInput},
                        {QStringLiteral("HomeProvince"), provInput},
                        {QStringLiteral("DelivInstruction"), instructionsInput},
                        {QStringLiteral("PhoneDay"), phoneInput},
                        {QStringLiteral("PhoneEve"), phoneInput}});
}

void DeliveryDetailView::DeliveryDetailView_creationCompleteHandler()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/DeliveryDetail"));
    setBackButtonFromData();
    // Set before the earlier request is looked at, so that a province already sent replaces the
    // one derived from the location.
    provInput = getProvince();
    // An address sent from an earlier showing of this screen: its fields, its state or
    // its outcome. Otherwise no call of this screen is waited for.
    DeliveryAddressUpdate *update = ServiceChange::latest<DeliveryAddressUpdate>(m_app);
    if (update && update->belongsToSession()) {
        const DeliveryAddressUpdate::Request &sent = update->request();
        aptInput = sent.unit;
        addressInput = sent.address;
        cityInput = sent.city;
        provInput = sent.prov;
        instructionsInput = sent.instructions;
        phoneInput = sent.phone;
        follow(update);
    }
    // The overlay stays only for what this screen still waits for.
    if (!busy() && !OrderSubmission::running(m_app))
        m_app->closeBusy();
    if (OrderSubmission *order = OrderSubmission::running(m_app))
        followOrder(order);
}

void DeliveryDetailView::btnConfirmDetails_clickHandler()
{
    if (!m_app || !m_app->IsLoggedIn() || busy() || orderUnderWay() || m_app->offline())
        return;
    // The session sends the address: its answer lands and the check-out goes on after
    // this screen is gone, and a screen made again shows how it ended.
    auto *update = new DeliveryAddressUpdate(m_app, m_session);
    // The callback can run after this screen is destroyed, so it captures guarded pointers, which
    // turn null with their objects, and never the screen itself.
    QPointer<ZELTO_Mobile> app = m_app;
    QPointer<SoapSession> session = m_session;
    QPointer<Navigator> nav = m_navigator;
    // Read now and captured as a plain bool, because the screen that holds the data value may be
    // gone when the answer comes.
    const bool fromMore = Navigator::textOf(m_dataValue) == QLatin1String("More");
    update->afterSuccess = [app, session, nav, fromMore]() -> QStringList {
        // Only while this screen is still the tab's top: the customer did not leave it.
        if (!app || !app->IsLoggedIn() || !nav || nav->topType() != QLatin1String("DeliveryDetailView"))
            return {};
        if (fromMore) {
            nav->popView();
            return {};
        }
        // The payment screen takes over the check-out here, so no order is started on this path.
        if (app->user()->UpdatePaymentInfo != 0) {
            nav->pushView(QStringLiteral("PaymentSelectionView"), QStringLiteral("Delivery"));
            return {};
        }
        // The cart's own order: its document and its chain, then the confirmation.
        if (!app->ordersLoaded())
            return {tr("Your existing orders are not loaded yet, so your order cannot be sent. "
                       "Please try again in a moment.")};
        // promoCodeCheckout was stored by the cart screen when check-out was tapped; this screen
        // has no promotion field of its own.
        startSessionOrder(app, session, nav, OrderSubmission::Road::Cart, app->promoCodeCheckout,
                          QStringLiteral("Delivery"));
        return {};
    };
    follow(update);
    // The single fields travel beside the document so that the creation handler can refill a new
    // showing of this screen from request().
    update->start({assembleOrderXML(), aptInput, addressInput, cityInput, provInput, instructionsInput, phoneInput});
}

void DeliveryDetailView::follow(DeliveryAddressUpdate *update)
{
    // Following the same update twice would connect showOutcome() twice and run it twice for one
    // answer.
    if (!update || update == m_update)
        return;
    m_update = update;
    connect(update, &ServiceChange::finished, this, &DeliveryDetailView::showOutcome);
    setBusy(update->sending());
    // An update that ended before this screen opened has already sent its finished signal, so its
    // outcome is fetched directly.
    if (!update->sending())
        showOutcome();
}

void DeliveryDetailView::showOutcome()
{
    DeliveryAddressUpdate *update = m_update;
    if (!update || update->sending())
        return;
    setBusy(false);
    if (update->state() != ServiceChange::State::Failed)
        setErrorArray(update->messages());
    // The success callback may have started the order, in which case the screen goes on from
    // watching the address to watching that order.
    if (OrderSubmission *order = OrderSubmission::running(m_app))
        followOrder(order);
    // Comes last, after the messages have been taken over from the update.
    update->shown();
}
