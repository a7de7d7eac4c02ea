// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "creditcardview.h"

#include "app/language.h"
#include "app/servicechanges.h"
#include "services/operations.h"
#include "services/resultdocument.h"
#include "services/utils.h"

#include <QXmlStreamWriter>

// Takes a credit card and billing details, checks them, and sends them as an XML document through
// a CardStorage that can outlive the screen. A click runs the checks, builds the document and
// attaches a follow-up step; once the card is stored, that step opens the settings or starts the
// session's order. The screen only follows the storage and the order, so when it is created again
// it picks up a running or finished one and shows its state. The form inputs are shared state:
// they are filled at creation, then read by the checks and the document builder.
CreditCardView::CreditCardView(QObject *parent) : CheckOutScreen(parent)
{
    connect(this, &CheckOutScreen::orderChanged, this, &CreditCardView::busyChanged);
}

// The screen's data is a list with the mode first and the next step second. Data that is no list
// converts to an empty one, so both getters then return an empty string.
QString CreditCardView::mode() const
{
    const QVariantList list = m_dataValue.toList();
    return list.isEmpty() ? QString() : list.at(0).toString();
}

QString CreditCardView::next() const
{
    const QVariantList list = m_dataValue.toList();
    return list.size() < 2 ? QString() : list.at(1).toString();
}

void CreditCardView::setPayBusy(bool on)
{
    if (m_payBusy == on)
        return;
    m_payBusy = on;
    Q_EMIT busyChanged();
}

// Looks only at the start of the text: leading blanks, at most one sign, then an ASCII digit. " 42
// Main" and "-5" pass, "+ 5" and "A1" do not.
bool CreditCardView::startsWithInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

// Missing or malformed fields are reported together, and the card itself is examined only once
// they pass. Until then `type` is left untouched; after that it is written even when the card is
// refused, so it can hold -1.
QStringList CreditCardView::check(const QString &number, const QString &name, const QString &expiry, qint32 *type)
{
    QStringList messages;
    if (number.isEmpty() || !startsWithInteger(number))
        messages << Language::translated("CreditCardView", NumberRequired);
    if (name.isEmpty() || startsWithInteger(name))
        messages << Language::translated("CreditCardView", NameRequired);
    if (expiry.isEmpty())
        messages << Language::translated("CreditCardView", ExpiryRequired);
    if (!messages.isEmpty())
        return messages;
    QString digits;
    for (const QChar c : number) {
        if (!c.isSpace())
            digits += c;
    }
    const qint32 t = Utils::getValidCardType(digits);
    if (type)
        *type = t;
    if (t == -1 || !Utils::ValidateCardNumber(digits))
        messages << Language::translated("CreditCardView", CardNotAccepted);
    return messages;
}

// "3/27" gives "03" and "27". Without a slash the month stays empty and the whole text is returned
// as the year.
QPair<QString, QString> CreditCardView::expiryParts(const QString &expiry)
{
    const qsizetype slash = expiry.indexOf(u'/');
    if (slash < 0)
        return {QString(), expiry};
    QString month = expiry.left(slash);
    if (month.size() == 1)
        month.prepend(u'0');
    return {month, expiry.mid(slash + 1)};
}

// Splits at the first blank only: "Ann Lee Smith" gives "Ann" and "Lee Smith". A single word goes
// into the second part.
QPair<QString, QString> CreditCardView::nameParts(const QString &name)
{
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return {QString(), name};
    return {name.left(blank), name.mid(blank + 1)};
}

QString CreditCardView::lastFour(const QString &number)
{
    QString digits;
    for (const QChar c : number) {
        if (c.isDigit())
            digits += c;
    }
    // With fewer than four digits, right() returns all of them.
    return digits.right(4);
}

QString CreditCardView::assembleOrderXML(const QString &number) const
{
    const zeltoUser empty;
    // Without a user, the reference binds to the local default record, so the fields below need no
    // null checks.
    const zeltoUser &c = m_app && m_app->user() ? *m_app->user() : empty;
    const auto [month, year] = expiryParts(expiryInput);
    QString unit = c.Unit_;
    QString address = c.Address;
    if (noSelected) {
        // The first dash separates unit from street: "12-34 Main St" gives unit "12" and address
        // "34 Main St". Without a dash the unit is sent empty.
        const qsizetype dash = billingAddressInput.indexOf(u'-');
        unit = dash < 0 ? QString() : billingAddressInput.left(dash);
        address = dash < 0 ? billingAddressInput : billingAddressInput.mid(dash + 1);
    }
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Customer"));
    const auto text = [&w](const char *name, const QString &value) {
        w.writeTextElement(QLatin1String(name), Records::xmlText(value));
    };
    text("custcode", c.CustCode);
    text("custid", QString::number(c.CustID));
    text("CC_Holder", nameInput);
    text("CC_Number", number);
    text("CC_Month", month);
    text("CC_Year", year);
    text("BUnit_", unit);
    text("BAddress", address);
    text("BCity", noSelected ? billingCityInput : c.City);
    text("BProvince", noSelected ? billingProvInput : c.Province);
    text("BPostalCode", noSelected ? billingPostalCodeInput : c.PostalCode);
    // check() sets this type, so it must run before the document is built.
    text("PreferredPayment", QString::number(creditCardType));
    text("EFTAgreed", QStringLiteral("1"));
    w.writeEndElement();
    return out;
}

void CreditCardView::CreditCardView_creationComplete()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/CreditCard"));
    // A card sent from an earlier showing of this screen: its state or its outcome.
    if (CardStorage *storage = ServiceChange::latest<CardStorage>(m_app); storage && storage->belongsToSession())
        follow(storage);
    if (OrderSubmission *order = OrderSubmission::running(m_app))
        followOrder(order);
    if (mode() == QLatin1String("existing")) {
        m_title = tr("Update Card on File");
        m_saveLabel = tr("Update Card");
        const zeltoUser empty;
        const zeltoUser &c = m_app->user() ? *m_app->user() : empty;
        // With a card on file the form is filled from the user's record, month 3 and year 2027
        // becoming "3/2027". Otherwise the values held in the application's temporary fields are
        // used.
        if (!c.CC4.isEmpty()) {
            expiryInput = QString::number(c.CC_Month) + u'/' + QString::number(c.CC_Year);
            nameInput = c.FirstName + u' ' + c.LastName;
            billingAddressInput = c.Address;
            billingCityInput = c.City;
            billingProvInput = c.Province;
            billingPostalCodeInput = c.PostalCode;
            billingCountryInput = m_app->isCanadian() ? QStringLiteral("CANADA") : QStringLiteral("US");
        } else {
            nameInput = m_app->CCName_temp;
            expiryInput = m_app->CCExpiry_temp;
            billingAddressInput = m_app->CCAddress_temp;
            billingCityInput = m_app->CCCity_temp;
            billingProvInput = m_app->CCProv_temp;
            billingPostalCodeInput = m_app->CCPostal_temp;
            billingCountryInput = m_app->CCCountry_temp;
        }
    }
    // The inputs above are assigned directly, so this one signal announces them together.
    Q_EMIT formChanged();
}

void CreditCardView::btnAddCreditCard_clickHandler(const QString &number)
{
    if (!m_app || !m_app->IsLoggedIn() || busy() || m_app->offline())
        return;
    // Also stops a second card while an earlier one is being sent that this screen does not
    // follow.
    if (CardStorage *running = ServiceChange::latest<CardStorage>(m_app); running && running->sending())
        return;
    const QStringList messages = check(number, nameInput, expiryInput, &creditCardType);
    // Set even when the check found nothing, which clears the messages of the previous attempt.
    setErrorArray(messages);
    if (!messages.isEmpty()) {
        Q_EMIT scrollToMessages();
        return;
    }
    // The session stores the card: its answer lands and the road goes on after this
    // screen is gone (a tab change), and a screen made again shows how it ended.
    auto *storage = new CardStorage(m_app, m_session);
    // The step below may run after the screen is destroyed, so it captures guarded pointers, which
    // turn null with their objects, and never the screen itself.
    QPointer<ZELTO_Mobile> app = m_app;
    QPointer<SoapSession> session = m_session;
    QPointer<Navigator> nav = m_navigator;
    const bool toMore = next() == QLatin1String("More");
    storage->afterSuccess = [app, session, nav, toMore]() -> QStringList {
        // Only while the card screen is still the tab's top: the customer did not leave it.
        if (!app || !nav || nav->topType() != QLatin1String("CreditCardView"))
            return {};
        if (toMore) {
            nav->pushView(QStringLiteral("SettingsView"));
            return {};
        }
        if (!app->ordersLoaded())
            return {tr("Your card is stored. Your existing orders are not loaded yet, so your order "
                       "cannot be sent. Please try again in a moment.")};
        const zeltoUser &c = *app->user();
        // The user's own promo code takes precedence; the one entered at check-out is used only
        // when that is empty.
        const QString promo = !c.GC_PromoCode.isEmpty() ? c.GC_PromoCode : app->promoCodeCheckout;
        startSessionOrder(app, session, nav, OrderSubmission::Road::Card, promo, QStringLiteral("Order"));
        return {};
    };
    follow(storage);
    CardStorage::Request request;
    request.document = assembleOrderXML(number);
    request.lastFour = lastFour(number);
    request.name = nameInput;
    request.expiry = expiryInput;
    request.billingDiffers = noSelected;
    request.address = billingAddressInput;
    request.city = billingCityInput;
    request.prov = billingProvInput;
    request.postal = billingPostalCodeInput;
    request.country = billingCountryInput;
    storage->start(std::move(request));
}

// Following the same storage twice would connect its signal twice, hence the early return. A
// storage that has already ended will not signal again, so its outcome is shown at once.
void CreditCardView::follow(CardStorage *storage)
{
    if (!storage || storage == m_storage)
        return;
    m_storage = storage;
    connect(storage, &ServiceChange::finished, this, [this] { showOutcome(); });
    setPayBusy(storage->sending());
    if (!storage->sending())
        showOutcome();
}

void CreditCardView::showOutcome()
{
    CardStorage *storage = m_storage;
    if (!storage || storage->sending())
        return;
    setPayBusy(false);
    // Emitted for a refusal as well as a success, before the outcome is told apart.
    Q_EMIT numberConsumed();
    switch (storage->state()) {
    case ServiceChange::State::Succeeded:
        setErrorArray(storage->messages());
        // The road went on without a screen: show the order that it started.
        if (OrderSubmission *order = OrderSubmission::running(m_app))
            followOrder(order);
        break;
    case ServiceChange::State::Refused:
        setErrorArray(storage->messages());
        break;
    default:
        break;
    }
    // Comes last, after the messages have been read from the storage.
    storage->shown();
}
