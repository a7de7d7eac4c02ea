// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "signinview.h"

#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"

#include <QUrl>
#include <algorithm>

SignInView::SignInView(QObject *parent) : QObject(parent) { }

SignInView::~SignInView() = default;

void SignInView::setApp(ZELTO_Mobile *app)
{
    if (m_app == app)
        return;
    m_app = app;
    Q_EMIT dependenciesChanged();
}

void SignInView::setFrame(TabFrame *frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT dependenciesChanged();
}

void SignInView::setSession(SoapSession *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT dependenciesChanged();
}

void SignInView::setCredentials(CredentialStore *store)
{
    if (m_credentials == store)
        return;
    m_credentials = store;
    Q_EMIT dependenciesChanged();
}

void SignInView::setUrlOpener(UrlOpener *opener)
{
    if (m_urlOpener == opener)
        return;
    m_urlOpener = opener;
    Q_EMIT dependenciesChanged();
}

void SignInView::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT dependenciesChanged();
}

void SignInView::setDataValue(const QVariant &value)
{
    m_dataValue = value;
    Q_EMIT dependenciesChanged();
}

void SignInView::setEmailInputText(const QString &text)
{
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
    if (loginServiceZELTO || !m_app || !m_session)
        return;
    // Each client reads its endpoint variable on every call, so a server switch reaches it.
    QPointer<ZELTO_Mobile> app = m_app;
    loginServiceZELTO = new SoapClient(
        m_session, [app] { return app ? app->wsdlGetInfoDeviceDays : QString(); }, this);
    ordersServiceZELTOWelcomeView = new SoapClient(
        m_session, [app] { return app ? app->wsdlGetAllOrders : QString(); }, this);
    checkVersionZELTO = new SoapClient(
        m_session, [app] { return app ? app->wsdlGetCheckVersion : QString(); }, this);
}

void SignInView::SignInView_creationCompleteHandler()
{
    if (!m_app)
        return;
    ensureClients();
    m_app->appliedPromoAtCheckout = false;
    m_app->promoCodeCheckoutValue = 0;
    m_app->setBackButtonText(Navigator::textOf(m_dataValue));
    if (m_app->IsLoggedIn() && m_app->userAgreement() && m_navigator)
        m_navigator->pushView(QStringLiteral("WelcomeView"), QString());
    m_app->setUser(nullptr);

    if (PrivateStorage::exists(UserFileName))
        readRememberedSignIn();
    else
        setShowLoginControls();

    m_backgroundShown = true;
    Q_EMIT backgroundShownChanged();
}

void SignInView::readRememberedSignIn()
{
    const QByteArray content = PrivateStorage::read(UserFileName).value_or(QByteArray());
    const ResultDocument doc = ResultDocument::parse(content);
    const ResultElement root = doc.root();
    const bool usable = !content.trimmed().isEmpty() && doc.isXml() && root.name() == QLatin1String("user");
    const QString name = usable ? root.childText("username").trimmed() : QString();
    if (name.isEmpty()) {
        forgetRememberedSignIn();
        setShowLoginControls();
        return;
    }
    // An older file may still carry the password itself; it is accepted as it is.
    const QString filePassword = root.childText("password");
    if (!filePassword.isEmpty()) {
        custCode = name;
        password = filePassword;
        startSignInAttempt(custCode, password);
        return;
    }
    if (!m_credentials) {
        forgetRememberedSignIn();
        setShowLoginControls();
        return;
    }
    disconnect(m_storeRead);
    m_storeRead = connect(m_credentials, &CredentialStore::readFinished, this,
                          [this, name](bool ok, const QString &secret) {
                              disconnect(m_storeRead);
                              if (!ok || secret.isEmpty()) {
                                  forgetRememberedSignIn();
                                  setShowLoginControls();
                                  return;
                              }
                              custCode = name;
                              password = secret;
                              startSignInAttempt(custCode, password);
                          });
    m_credentials->read();
}

void SignInView::forgetRememberedSignIn()
{
    PrivateStorage::remove(UserFileName);
    if (m_credentials)
        m_credentials->remove();
}

QByteArray SignInView::userDocument(const QString &customerCode)
{
    return QByteArrayLiteral("<user><username>") + customerCode.toHtmlEscaped().toUtf8()
        + QByteArrayLiteral("</username></user>");
}

void SignInView::remember(const QString &customerCode, const QString &secret)
{
    // A failure here only means the customer is not remembered; the sign-in goes on.
    PrivateStorage::write(UserFileName, userDocument(customerCode));
    if (m_credentials)
        m_credentials->write(secret);
}

void SignInView::loginBtn_clickHandler()
{
    if (!m_app)
        return;
    m_app->g_signInEmail = m_emailInputText;
    if (!m_app->IsValidLookingEmail())
        return;
    startSignInAttempt(m_emailInputText, m_passInputText);
}

void SignInView::startSignInAttempt(const QString &name, const QString &secret)
{
    ensureClients();
    if (!loginServiceZELTO)
        return;
    m_app->openBusy();
    checkedAmericanService = false;
    m_app->switchServers(m_app->canServer);
    m_attemptName = name;
    m_attemptSecret = secret;
    sendSignIn();
}

void SignInView::sendSignIn()
{
    SoapCall *call = Operations::GetInfoDeviceDays(
        *loginServiceZELTO, Credentials {m_app->produce, m_app->grocery}, m_attemptName, m_attemptSecret,
        m_app->version, ZELTO_Mobile::getIPAddress(), m_app->getDeviceInfo());
    connect(call, &SoapCall::finished, this, &SignInView::getLoginWebService_result);
    connect(call, &SoapCall::failed, this, &SignInView::getLoginError_fault);
}

void SignInView::getLoginWebService_result(const QString &result)
{
    if (!m_app)
        return;
    const ResultDocument doc = ResultDocument::parse(result);
    const QString secret = !m_passInputText.isEmpty() ? m_passInputText : password;
    zeltoUserPtr customer = Readers::customer(doc, secret);
    if (!customer)
        customer = std::make_shared<zeltoUser>();
    m_app->setUser(customer);
    m_app->calendarDays = Readers::signInDays(doc);
    m_app->calendarLegend = Readers::signInLegend(doc);

    if (customer->CustID != 0) {
        remember(customer->CustCode, customer->Password);
        m_app->setServersByLID(customer->Location);
        const QDateTime now = Clock::now();
        m_app->weekId = Utils::getWeekId(now);
        m_app->orderWeekId = Utils::getOrderWeekId(*customer);
        m_app->deliveryDateTW = Utils::getTWOrderDate(*customer);
        m_app->currOrderDeliveryDate = Utils::getNextOrderDate(*customer);
        m_app->currOrderDeadlineDate = Utils::getNextCutOffDate(*customer);
        m_app->currDisplayOrderDeadlineDate = Utils::getDisplayNextCutOffDate(*customer);
        m_app->setSelectedDeliveryDate(Utils::getNextOrderDate(*customer));
        m_app->setSelectedDeadline(Utils::getNextCutOffDate(*customer));
        SoapCall *call = Operations::GetAllOrders(*ordersServiceZELTOWelcomeView,
                                                  Credentials {m_app->produce, m_app->grocery},
                                                  customer->CustCode, customer->CustID, true);
        // The orders belong to the session: if the customer left this screen (another tab
        // re-created the frame's screens) before they arrived, they are still loaded, so
        // that the cart never misses lines that are already on the service's order.
        QPointer<SignInView> view = this;
        QPointer<ZELTO_Mobile> app = m_app;
        QPointer<TabFrame> frame = m_frame;
        connect(call, &SoapCall::finished, m_app, [view, app, frame](const QString &orders) {
            if (view)
                view->getOrdersWebService_result(orders);
            else if (app)
                loadOrders(*app, frame, orders);
        });
        connect(call, &SoapCall::failed, this, &SignInView::getOrdersError_fault);
        m_app->closeBusy();
        return;
    }
    if (!checkedAmericanService) {
        checkedAmericanService = true;
        m_app->switchServers(m_app->usServer);
        sendSignIn();
        return;
    }
    setShowLoginControls();
    setMessage(doc.text());
    m_app->closeBusy();
}

void SignInView::getLoginError_fault(const SoapFault &)
{
    setShowLoginControls();
    setMessage(NoConnectionText);
    if (m_app)
        m_app->closeBusy();
}

void SignInView::getOrdersWebService_result(const QString &result)
{
    if (m_app)
        loadOrders(*m_app, m_frame, result);
}

void SignInView::loadOrders(ZELTO_Mobile &app, TabFrame *frame, const QString &result)
{
    const ResultDocument doc = ResultDocument::parse(result);
    app.shoppingCart.reset();
    app.orderDeliveryDates.clear();
    for (const ProductPtr &line : Readers::orderLines(doc, Readers::ItemCodes::Keep)) {
        line->Qty = line->OrderQty;
        line->AddRemoveItemImageURL = line->Qty > 0 ? QStringLiteral("assets/zeltoPics/button_incart.png")
                                                    : QStringLiteral("assets/zeltoPics/button_add_to_cart.png");
        if (!line->Item_Code.isEmpty())
            app.shoppingCart.append(line);
        if (line->Item_SubCatGroupID == 7 && line->RegularPrice < 0 && line->OrderPrice < 0
            && line->RegularPrice == line->OrderPrice) {
            app.appliedPromoAtCheckout = true;
            app.setPromoCodeCheckoutValue(line->RegularPrice);
        }
        if (!app.orderDeliveryDates.contains(line->DeliveryDate))
            app.orderDeliveryDates.append(line->DeliveryDate);
    }
    chooseDeliveryDate(app);
    app.notifyProductsChanged();
    app.setSubtotal(app.calculateSubtotal());
    app.calculateNumItems();
    if (frame) {
        frame->setActionButtonsVisible(true);
        frame->setSelectedIndex(ZELTO_Mobile::HOME_TAB);
    }
}

void SignInView::chooseDeliveryDate(ZELTO_Mobile &app)
{
    const QDateTime now = Clock::now();
    if (!app.orderDeliveryDates.isEmpty()) {
        std::stable_sort(app.orderDeliveryDates.begin(), app.orderDeliveryDates.end(),
                         [](const QString &a, const QString &b) { return ZELTO_Mobile::dateSort(a, b) < 0; });
        for (const QString &text : std::as_const(app.orderDeliveryDates)) {
            const QDate date = QDate::fromString(QString(text).replace(QLatin1Char('-'), QLatin1Char('/')),
                                                 QStringLiteral("yyyy/MM/dd"));
            if (!date.isValid())
                continue;
            const QDateTime deadline = Utils::cutOffOf(date);
            if (deadline > now) {
                app.setSelectedDeliveryDate(Utils::midnight(date));
                app.setSelectedDeadline(deadline);
                return;
            }
        }
        return;
    }
    if (!app.user())
        return; // a late answer after the customer was cleared: no rule to apply
    const zeltoUser &customer = *app.user();
    if (Utils::getCutOffDate(customer) > now) {
        app.setSelectedDeliveryDate(Utils::getTWOrderDate(customer));
        app.setSelectedDeadline(Utils::getCutOffDate(customer));
    } else {
        app.setSelectedDeliveryDate(Utils::getNextOrderDate(customer));
        app.setSelectedDeadline(Utils::getNextCutOffDate(customer));
    }
}

void SignInView::getOrdersError_fault(const SoapFault &)
{
    // The customer stays signed in with the dates of the sign-in answer.
}

void SignInView::btnRegister_clickHandler()
{
    ensureClients();
    if (!checkVersionZELTO)
        return;
    SoapCall *call = Operations::CheckVersion(*checkVersionZELTO, Credentials {m_app->produce, m_app->grocery},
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
