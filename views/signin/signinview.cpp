// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "signinview.h"

#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"

#include <QUrl>

// Drives the sign-in page by passing its work on and turning the answers into property changes. On
// creation it either has the controller read a remembered sign-in or shows the login controls at
// once. A manual attempt also goes to the controller, whose two signals come back through follow()
// to reveal the controls or set the message. Registration first asks the service to check the
// app's version, and the answer decides between the agreement page and a message here.
SignInView::SignInView(QObject *parent) : ScreenController(parent) { }

SignInView::~SignInView() = default;

void SignInView::controllerChanged(SignInController *previous)
{
    // Drops every connection from the old controller to this view; otherwise both controllers
    // could change the controls and the message.
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    follow(m_controller);
}

void SignInView::follow(SignInController *controller)
{
    // With no controller there is nothing to connect, and the view stays as it is.
    if (!controller)
        return;
    connect(controller, &SignInController::loginControlsNeeded, this, &SignInView::setShowLoginControls);
    connect(controller, &SignInController::messageShown, this, &SignInView::setMessage);
}

void SignInView::setEmailInputText(const QString &text)
{
    // Equal text emits nothing, which also ends the round trip when a control writes back the
    // value it was just given.
    if (m_emailInputText == text)
        return;
    m_emailInputText = text;
    Q_EMIT inputChanged();
}

void SignInView::setPassInputText(const QString &text)
{
    if (m_passInputText == text)
        return;
    m_passInputText = text;
    Q_EMIT inputChanged();
}

QString SignInView::versionText() const
{
    return tr("Version %1").arg(m_app ? m_app->version : QStringLiteral("1.1.14"));
}

void SignInView::setShowLoginControls()
{
    // Nothing in this class resets the flag, so the controls stay visible once shown and the
    // signal goes out at most once.
    if (m_showLoginControls)
        return;
    m_showLoginControls = true;
    Q_EMIT showLoginControlsChanged();
}

void SignInView::setMessage(const QString &text)
{
    if (m_message == text)
        return;
    m_message = text;
    Q_EMIT messageChanged();
}

void SignInView::ensureClients()
{
    // Makes the client once and reuses it. Without an app or session it stays null, so callers
    // must test it afterwards.
    if (checkVersionZELTO || !m_app || !m_session)
        return;
    checkVersionZELTO = makeClient(&ZELTO_Mobile::wsdlGetCheckVersion);
}

void SignInView::SignInView_creationCompleteHandler()
{
    if (!m_app)
        return;
    ensureClients();
    m_app->appliedPromoAtCheckout = false;
    m_app->promoCodeCheckoutValue = 0;
    setBackButtonFromData();
    if (m_app->IsLoggedIn() && m_app->userAgreement() && m_navigator)
        m_navigator->pushView(QStringLiteral("WelcomeView"), QString());
    m_app->setUser(nullptr);

    // With a stored file the controls stay hidden until the controller emits loginControlsNeeded.
    if (PrivateStorage::exists(UserFileName) && m_controller)
        m_controller->readRememberedSignIn();
    else
        setShowLoginControls();

    m_backgroundShown = true;
    Q_EMIT backgroundShownChanged();
}

void SignInView::loginBtn_clickHandler()
{
    if (!m_app)
        return;
    // Stored before the check below, which takes no argument and so gets no address from this
    // call.
    m_app->g_signInEmail = m_emailInputText;
    if (!m_app->IsValidLookingEmail() || !m_controller)
        return;
    m_controller->startSignInAttempt(m_emailInputText, m_passInputText);
}

void SignInView::btnRegister_clickHandler()
{
    ensureClients();
    if (!checkVersionZELTO)
        return;
    SoapCall *call = Operations::CheckVersion(*checkVersionZELTO, credentials(),
                                              m_app->version, ZELTO_Mobile::getIPAddress(),
                                              m_app->getDeviceInfo());
    connect(call, &SoapCall::finished, this, &SignInView::getCheckVersion_resultHandler);
    connect(call, &SoapCall::failed, this, &SignInView::getVersionError_faultHandler);
}

void SignInView::getCheckVersion_resultHandler(const QString &result)
{
    if (!m_app)
        return;
    const Readers::VersionCheck check = Readers::versionCheck(ResultDocument::parse(result));
    m_app->b = QStringList {check.message};
    // A version that may proceed opens the agreement without showing its message here.
    if (check.mayProceed()) {
        if (m_navigator)
            m_navigator->pushView(QStringLiteral("UserAgreementView"), QStringLiteral("Sign In"));
        return;
    }
    setMessage(check.message);
}

void SignInView::getVersionError_faultHandler(const SoapFault &)
{
}

void SignInView::btnForgetPassword_clickHandler()
{
    if (!m_app || !m_urlOpener)
        return;
    m_urlOpener->open(QUrl(m_app->hostAddress(QStringLiteral("https"), m_app->usServer)
                           + QStringLiteral("/ForgotPassword.cfm")));
}

void SignInView::testAlertBtn_clickHandler()
{
    if (m_navigator)
        m_navigator->pushView(QStringLiteral("AlertTestView"), QStringLiteral("Sign In"));
}
