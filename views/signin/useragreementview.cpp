// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "useragreementview.h"

#include "services/readers.h"
#include "services/resultdocument.h"

// Fetches the agreement text for the page and records the customer's choice on the app before
// moving on. The text arrives asynchronously, so either button may be pressed before it is there.
void UserAgreementView::UserAgreementView_CreationComplete()
{
    trackPageView(QStringLiteral("/UserAgreement"));
    if (!app() || !session())
        return;
    // The client is kept, so a repeated call makes a new request but no second client.
    if (!getLegalServiceZELTO)
        getLegalServiceZELTO = makeClient(&ZELTO_Mobile::wsdlGetLegal);
    SoapCall *call = Operations::GetLegal(*getLegalServiceZELTO, credentials());
    connect(call, &SoapCall::finished, this, &UserAgreementView::getWebService_result);
    connect(call, &SoapCall::failed, this, &UserAgreementView::getError_fault);
}

void UserAgreementView::getWebService_result(const QString &result)
{
    const QString text = Readers::legalText(ResultDocument::parse(result));
    // An empty answer never replaces text already shown, and an unchanged one emits no signal.
    if (text.isEmpty() || text == m_agreementText)
        return;
    m_agreementText = text;
    Q_EMIT agreementTextChanged();
}

void UserAgreementView::getError_fault(const SoapFault &)
{
    // The text stays empty; both buttons still work.
}

void UserAgreementView::agreeBtnClick()
{
    if (!app())
        return;
    // The flag and the blank customer record are set before the push, so they are in place when
    // registration opens.
    app()->setUserAgreement(true);
    app()->setUser(std::make_shared<zeltoUser>());
    push(QStringLiteral("QuickRegistrationView"));
}

void UserAgreementView::disagreeBtnClick()
{
    if (!app())
        return;
    app()->setUserAgreement(false);
    push(QStringLiteral("SignInView"));
}
