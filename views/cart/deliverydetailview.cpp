// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deliverydetailview.h"

#include "app/ordersubmission.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Takes a delivery address from the page, sends it to the service and, once that is accepted,
// copies it into the signed-in user and moves on. Field texts arrive through setField, the confirm
// handler merges them into the user's signup document, and the result handler shows messages,
// returns to More or continues check-out. The busy flag spans the call: the confirm handler sets
// it and both answer handlers clear it, so a second tap in between sends nothing. The user record
// changes only after a Success answer.
DeliveryDetailView::DeliveryDetailView(QObject *parent) : CheckOutScreen(parent) { }

void DeliveryDetailView::setField(const QString &name, const QString &text)
{
    // This array and the names below are paired by index, so a new field has to go in at the same
    // position in both. A name that is not in the list changes nothing.
    QString *fields[] = {&firstNameInput, &lastNameInput, &addressInput, &aptInput, &buzzCodeInput,
                         &cityInput, &provInput, &postalCodeInput, &phoneInput, &instructionsInput};
    static const char *names[] = {"firstNameInput", "lastNameInput", "addressInput", "aptInput", "buzzCodeInput",
                                  "cityInput", "provInput", "postalCodeInput", "phoneInput", "instructionsInput"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (name == QLatin1String(names[i]))
            *fields[i] = text;
    }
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
    // Without a session or a user the location counts as 0, which provinceFor turns into "CA".
    return provinceFor(m_app && m_app->user() ? m_app->user()->Location : 0);
}

QString DeliveryDetailView::setChildren(const QString &document, const QList<QPair<QString, QString>> &values)
{
    // An empty document, or one without a root element, leaves this name and no children; the
    // result then holds just the given values under Customer.
    QString rootName = QStringLiteral("Customer");
    QList<QPair<QString, QString>> children;
    QXmlStreamReader r(document);
    if (r.readNextStartElement()) {
        rootName = r.name().toString();
        while (r.readNextStartElement()) {
            const QString name = r.name().toString();
            // Reading the text also moves past the child's end tag, which is what lets the loop
            // find the next sibling. Nested elements are flattened to their text and attributes
            // are not carried over.
            children.append({name, r.readElementText(QXmlStreamReader::IncludeChildElements)});
        }
    }
    for (const auto &v : values) {
        // The first child of that name is replaced in place. Children A=1, B=2 with the values
        // B=5, C=7 become A=1, B=5, C=7.
        auto it = std::find_if(children.begin(), children.end(), [&](const auto &c) { return c.first == v.first; });
        if (it != children.end())
            it->second = v.second;
        else
            children.append(v);
    }
    QString out;
    QXmlStreamWriter w(&out);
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
    // The one phone field fills both PhoneDay and PhoneEve.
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
    m_app->closeBusy();
    provInput = getProvince();
}

void DeliveryDetailView::btnConfirmDetails_clickHandler()
{
    if (!m_app || !m_app->IsLoggedIn() || m_busy || m_app->offline())
        return;
    // The client is made at the first confirmation and reused if the customer has to confirm
    // again.
    if (!quickSignupServiceZELTO)
        quickSignupServiceZELTO = makeClient(&ZELTO_Mobile::wsdlQuickFullSignup);
    const QString document = assembleOrderXML();
    setBusy(true);
    m_app->openBusy();
    SoapCall *call = Operations::APISignup(*quickSignupServiceZELTO, credentials(),
                                           document, QStringLiteral("FULL"));
    connect(call, &SoapCall::finished, this, &DeliveryDetailView::quickFullSignup_resultHandler);
    connect(call, &SoapCall::failed, this, &DeliveryDetailView::quickFullSignup_faultHandler);
}

void DeliveryDetailView::quickFullSignup_resultHandler(const QString &result)
{
    // Cleared before the session is looked at, so the screen does not stay busy when the session
    // has gone during the call.
    setBusy(false);
    if (!m_app)
        return;
    m_app->closeBusy();
    const ResultDocument doc = ResultDocument::parse(result);
    // The user is checked as well, because the code below writes into that record and the customer
    // may be gone by the time the answer comes.
    if (doc.rootName() != QLatin1String("Success") || !m_app->user()) {
        setErrorArray(Readers::showMessages(doc));
        return;
    }
    setErrorArray({});
    zeltoUser &c = *m_app->user();
    c.Unit_ = aptInput;
    c.Address = addressInput;
    c.City = cityInput;
    c.Province = provInput;
    c.DeliveryInstructions = instructionsInput;
    c.HomePhone = phoneInput;
    // Sent once, after all the address fields are written, so that a listener does not read half
    // an address.
    m_app->notifyUserChanged();
    // The data passed by the screen that opened this one picks the way on: "More" goes back, while
    // another value, such as the cart's "Cart", continues check-out.
    if (Navigator::textOf(m_dataValue) == QLatin1String("More")) {
        if (m_navigator)
            m_navigator->popView();
        return;
    }
    goOnWithCheckOut();
}

void DeliveryDetailView::goOnWithCheckOut()
{
    // Needs a session with a user; the result handler has checked both before it calls this.
    const zeltoUser &c = *m_app->user();
    if (c.UpdatePaymentInfo != 0) {
        push(QStringLiteral("PaymentSelectionView"), QStringLiteral("Delivery"));
        return;
    }
    // The cart's own order: its document and its chain, then the confirmation.
    if (!m_app->ordersLoaded()) {
        setErrorArray({tr("Your existing orders are not loaded yet, so your order cannot be sent. "
                         "Please try again in a moment.")});
        return;
    }
    confirmUnlessStarted(startOrder(OrderSubmission::Road::Cart, m_app->promoCodeCheckout, QStringLiteral("Delivery")),
                         QStringLiteral("Delivery"));
}

void DeliveryDetailView::quickFullSignup_faultHandler(const SoapFault &)
{
    // Neither the fields nor the user record are touched, so the customer can confirm again with
    // the same texts.
    setBusy(false);
    if (m_app)
        m_app->closeBusy();
}
