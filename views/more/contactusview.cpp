// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "contactusview.h"

#include "services/resultdocument.h"

#include <QCoreApplication>

// Shows the contact details that the service returns for the customer's Location. The version is
// announced before the call, so it appears even when no customer is set or the call fails. A
// successful reply replaces m_contact as a whole, and one contactChanged refreshes all the
// properties.
void ContactUsView::AboutUsViewCreated()
{
    setBackButtonFromData();
    trackPageView(QStringLiteral("/ContactUs"));
    m_version = QCoreApplication::applicationVersion();
    Q_EMIT contactChanged();
    // The office is the customer's location's: without a customer there is none to ask.
    if (!app() || !session() || !app()->user())
        return;
    if (!contactServiceZELTO)
        contactServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetContactUs);
    app()->openBusy();
    SoapCall *call = Operations::GetContactInfo(*contactServiceZELTO, app()->user()->Location);
    connect(call, &SoapCall::finished, this, &ContactUsView::getWebService_result);
    connect(call, &SoapCall::failed, this, &ContactUsView::getError_fault);
}

void ContactUsView::getWebService_result(const QString &result)
{
    m_contact = Readers::contactInfo(ResultDocument::parse(result));
    Q_EMIT contactChanged();
    if (app())
        app()->closeBusy();
}

void ContactUsView::getError_fault(const SoapFault &)
{
    // Closes the busy display opened before the call; m_contact keeps the details of the last
    // successful reply.
    if (app())
        app()->closeBusy();
}

void ContactUsView::btnContactCustomerService_clickHandler()
{
    // The recipient is taken from m_contact at the moment of the tap, so it matches the e-mail
    // property.
    if (urlOpener())
        urlOpener()->open(QUrl(QStringLiteral("mailto:") + m_contact.email));
}
