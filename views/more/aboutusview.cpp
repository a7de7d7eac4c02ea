// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "aboutusview.h"

#include "services/readers.h"
#include "services/resultdocument.h"

#include <QCoreApplication>

// Fills the about screen in two steps: the version is shown at once, the text when the service
// answers. AboutUsViewCreated starts the call and opens the busy display, and both reply handlers
// close it.
void AboutUsView::AboutUsViewCreated()
{
    trackPageView(QStringLiteral("/AboutUs"));
    setBackButtonFromData();
    m_version = QCoreApplication::applicationVersion();
    Q_EMIT aboutTextChanged();
    if (!app() || !session())
        return;
    // Made on the first run and kept in the member, so later runs reuse the same client.
    if (!aboutServiceZELTO)
        aboutServiceZELTO = makeClient(&ZELTO_Mobile::wsdlAboutUs);
    app()->openBusy();
    SoapCall *call = Operations::GetAbout(*aboutServiceZELTO, credentials());
    connect(call, &SoapCall::finished, this, &AboutUsView::getWebService_result);
    connect(call, &SoapCall::failed, this, &AboutUsView::getError_fault);
}

void AboutUsView::getWebService_result(const QString &result)
{
    m_aboutText = Readers::aboutText(ResultDocument::parse(result));
    Q_EMIT aboutTextChanged();
    if (app())
        app()->closeBusy();
}

// A fault leaves m_aboutText as it was, so text from an earlier reply stays shown.
void AboutUsView::getError_fault(const SoapFault &)
{
    if (app())
        app()->closeBusy();
}

void AboutUsView::nerraUrlLabel_clickHandler()
{
    if (app() && urlOpener())
        urlOpener()->open(QUrl(app()->settings().builderWebsite));
}
