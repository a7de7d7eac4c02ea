// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "editcustomerinfoview.h"

#include "services/readers.h"
#include "services/resultdocument.h"
#include "views/signin/quickregistrationview.h"

// Checks the edited details, sends them as a whole customer record and applies them to the
// signed-in customer once the service accepts. EditInfoViewComplete fills the fields from the
// app's user; btnSubmit_clickHandler runs this check, builds the document and starts the call,
// whose answer reaches one of the two quickFullSignup handlers. The shared user record stays
// untouched until a successful answer, so a refused edit leaves the rest of the app as it was.
EditCustomerInfoView::Check EditCustomerInfoView::validate(const QString &firstName, const QString &lastName,
                                                           const QString &email, const QString &password,
                                                           const QString &confirmation)
{
    Check check;
    // Adds marker and message together, so both lists have the same length and order. QT_TR_NOOP
    // only marks the literals for extraction; the translation happens here, in the language of the
    // moment.
    const auto mark = [&check](bool shown, const char *marker, const char *message) {
        if (!shown)
            return;
        check.markers << QLatin1String(marker);
        check.messages << tr(message);
    };
    mark(firstName.isEmpty(), "lblFirstNameError", QT_TR_NOOP("Please enter a First Name."));
    mark(lastName.isEmpty(), "lblLastNameError", QT_TR_NOOP("Please enter a Last Name."));
    mark(!QuickRegistrationView::isValidEmail(email), "lblEmailError", QT_TR_NOOP("Please enter an Email."));
    // An empty password passes because it means no change; "abc12" has five characters and is
    // refused.
    mark(!password.isEmpty() && password.size() < 6, "lblPasswordError",
         QT_TR_NOOP("Please enter a Password of at least 6 characters."));
    // Tested apart from the length, so "abc" confirmed as "abd" gives two messages. It also
    // catches a confirmation typed while the password is empty.
    mark(password != confirmation, "lblPassword2Error", QT_TR_NOOP("Please enter the same password for confirmation."));
    return check;
}

QString EditCustomerInfoView::deliveryAddress() const
{
    if (!app() || !app()->user())
        return {};
    const zeltoUser &c = *app()->user();
    // With a unit the text reads "5 - 12 Main Street"; without one it is the address alone, with
    // no separator.
    return c.Unit_.isEmpty() ? c.Address : c.Unit_ + QStringLiteral(" - ") + c.Address;
}

QString EditCustomerInfoView::deliveryCity() const
{
    return app() && app()->user() ? app()->user()->City : QString();
}

QString EditCustomerInfoView::deliveryProvince() const
{
    return app() && app()->user() ? app()->user()->provinceCode() : QString();
}

QString EditCustomerInfoView::deliveryPostal() const
{
    return app() && app()->user() ? app()->user()->PostalCode : QString();
}

void EditCustomerInfoView::setMessages(const QStringList &markers, const QStringList &messages)
{
    // Replaces both lists before the one signal, so that QML does not see new markers beside old
    // messages. Empty lists clear the form.
    m_shownMarkers = markers;
    m_errorArray = messages;
    Q_EMIT messagesChanged();
}

void EditCustomerInfoView::setSubmitEnabled(bool enabled)
{
    if (m_submitEnabled == enabled)
        return;
    m_submitEnabled = enabled;
    Q_EMIT submitEnabledChanged();
}

void EditCustomerInfoView::EditInfoViewComplete()
{
    trackPageView(QStringLiteral("/EditCustomerInfo"));
    setBackButtonFromData();
    if (app() && app()->user()) {
        // The fields start with the customer's details; the password fields stay empty.
        const zeltoUser &c = *app()->user();
        m_txtFirstName = c.FirstName;
        m_txtLastName = c.LastName;
        m_txtEmail = c.Email;
        m_txtHomePhone = c.HomePhone;
        m_txtWorkPhone = c.WorkPhone;
        m_txtWorkPhoneExt = c.WorkPhoneExt;
        Q_EMIT inputChanged();
    }
    // Sent without a customer too: the delivery getters then give empty texts, and QML reads them
    // again on this signal.
    Q_EMIT customerShown();
}

QString EditCustomerInfoView::customerDocument() const
{
    if (!app() || !app()->user())
        return {};
    // Works on a copy, so the signed-in record keeps its values while the request is under way.
    // Fields that the form does not show go out as the record holds them.
    zeltoUser edited = *app()->user();
    edited.Password = m_txtPassword;
    edited.FirstName = m_txtFirstName;
    edited.LastName = m_txtLastName;
    edited.HomePhone = m_txtHomePhone;
    edited.WorkPhone = m_txtWorkPhone;
    edited.WorkPhoneExt = m_txtWorkPhoneExt;
    edited.Email = m_txtEmail;
    // HomeProvince: the customer's Province, else the one mapping of locations.
    return edited.getCustomerEditDocument(m_txtConfirmPassword);
}

void EditCustomerInfoView::btnSubmit_clickHandler()
{
    if (!app() || !app()->IsLoggedIn() || !m_submitEnabled || app()->offline())
        return;
    const Check check = validate(m_txtFirstName, m_txtLastName, m_txtEmail, m_txtPassword, m_txtConfirmPassword);
    // Set before the early return below, so a second attempt also clears the messages of the
    // first.
    setMessages(check.markers, check.messages);
    const QString document = customerDocument();
    if (!check.messages.isEmpty()) {
        Q_EMIT scrollToMessages();
        return;
    }
    // The client is made at the first send and reused. Without a session the method returns before
    // the button is disabled, so the form stays usable.
    if (!quickFullSignupServiceZELTO) {
        if (!session())
            return;
        quickFullSignupServiceZELTO = makeClient(&ZELTO_Mobile::wsdlQuickFullSignup);
    }
    // Disabled before the call starts, so that a second press cannot send the record twice; a
    // refusal or a fault enables it again.
    setSubmitEnabled(false);
    SoapCall *call = Operations::APISignup(*quickFullSignupServiceZELTO, credentials(), document, QStringLiteral("Full"));
    connect(call, &SoapCall::finished, this, &EditCustomerInfoView::quickFullSignup_resultHandler);
    connect(call, &SoapCall::failed, this, &EditCustomerInfoView::quickFullSignup_faultHandler);
}

void EditCustomerInfoView::btnEditDelivery_clickHandler()
{
    push(QStringLiteral("CustomerServiceView"), QStringLiteral("Edit Info"));
}

void EditCustomerInfoView::quickFullSignup_resultHandler(const QString &result)
{
    const ResultDocument doc = ResultDocument::parse(result);
    if (!Readers::signupAnswer(doc).success) {
        // The service's messages belong to no particular field, so the marker list is empty.
        setMessages({}, Readers::showMessages(doc));
        Q_EMIT scrollToMessages();
        setSubmitEnabled(true);
        return;
    }
    setMessages({}, {});
    if (!app() || !app()->user())
        return;
    // A reference to the app's own user: the accepted values become visible to whatever reads it.
    zeltoUser &c = *app()->user();
    c.FirstName = m_txtFirstName;
    c.LastName = m_txtLastName;
    c.HomePhone = m_txtHomePhone;
    c.WorkPhone = m_txtWorkPhone;
    c.WorkPhoneExt = m_txtWorkPhoneExt;
    c.Email = m_txtEmail;
    // An empty password field keeps the password; a new one is what the next
    // remembered sign-in needs.
    if (!m_txtPassword.isEmpty()) {
        c.Password = m_txtPassword;
        if (controller())
            controller()->remember(c.CustCode, c.Password);
    }
    // Announced after the last field is written, so that listeners read a complete record.
    app()->notifyUserChanged();
    push(QStringLiteral("SettingsView"));
}

void EditCustomerInfoView::quickFullSignup_faultHandler(const SoapFault &)
{
    // No message; the form can be sent again.
    setSubmitEnabled(true);
}
