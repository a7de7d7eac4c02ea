// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "platform/urlopener.h"
#include "services/soap.h"

/// The sign-in screen: the remembered sign-in from user.xml (password in the protected
/// credential store), the manual sign-in asking the Canadian host, then the US host, the
/// load of the customer's existing orders into the cart, and the entries to registration
/// and to the forgot-password page. Its page (SignInPage.qml) binds the controls.
class SignInView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZELTO_Mobile *app READ app WRITE setApp NOTIFY dependenciesChanged)
    Q_PROPERTY(TabFrame *frame READ frame WRITE setFrame NOTIFY dependenciesChanged)
    Q_PROPERTY(SoapSession *session READ session WRITE setSession NOTIFY dependenciesChanged)
    Q_PROPERTY(CredentialStore *credentials READ credentials WRITE setCredentials NOTIFY dependenciesChanged)
    Q_PROPERTY(UrlOpener *urlOpener READ urlOpener WRITE setUrlOpener NOTIFY dependenciesChanged)
    /// The stack this screen is on (pushes go there).
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY dependenciesChanged)
    Q_PROPERTY(QVariant dataValue READ dataValue WRITE setDataValue NOTIFY dependenciesChanged)
    Q_PROPERTY(bool showLoginControls READ showLoginControls NOTIFY showLoginControlsChanged)
    /// The background picture and the logo are shown (end of the creation logic).
    Q_PROPERTY(bool backgroundShown READ backgroundShown NOTIFY backgroundShownChanged)
    /// Text of lblInvalidEmailPassword.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    /// Texts of emailInput and passInput, as the page's controls hold them.
    Q_PROPERTY(QString emailInputText READ emailInputText WRITE setEmailInputText NOTIFY inputChanged)
    Q_PROPERTY(QString passInputText READ passInputText WRITE setPassInputText NOTIFY inputChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
public:
    /// The remembered sign-in; the password goes to the protected store, never in here.
    static inline const QString UserFileName = QStringLiteral("user.xml");
    static inline const QString NoConnectionText = QStringLiteral("No internet connection or your mobile data is off");

    explicit SignInView(QObject *parent = nullptr);
    ~SignInView() override;

    [[nodiscard]] ZELTO_Mobile *app() const { return m_app; }
    void setApp(ZELTO_Mobile *app);
    [[nodiscard]] TabFrame *frame() const { return m_frame; }
    void setFrame(TabFrame *frame);
    [[nodiscard]] SoapSession *session() const { return m_session; }
    void setSession(SoapSession *session);
    [[nodiscard]] CredentialStore *credentials() const { return m_credentials; }
    void setCredentials(CredentialStore *store);
    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(UrlOpener *opener);
    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] QVariant dataValue() const { return m_dataValue; }
    void setDataValue(const QVariant &value);

    [[nodiscard]] bool showLoginControls() const { return m_showLoginControls; }
    [[nodiscard]] bool backgroundShown() const { return m_backgroundShown; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString emailInputText() const { return m_emailInputText; }
    void setEmailInputText(const QString &text);
    [[nodiscard]] QString passInputText() const { return m_passInputText; }
    void setPassInputText(const QString &text);
    [[nodiscard]] QString versionText() const;

    /// True once the current attempt has been sent to the US host.
    bool checkedAmericanService = false;
    /// The customer code and password last read from the remembered sign-in.
    static inline QString custCode;
    static inline QString password;

    SoapClient *loginServiceZELTO = nullptr;
    SoapClient *ordersServiceZELTOWelcomeView = nullptr;
    SoapClient *checkVersionZELTO = nullptr;

    Q_INVOKABLE void SignInView_creationCompleteHandler();
    Q_INVOKABLE void loginBtn_clickHandler();
    void getLoginWebService_result(const QString &result);
    void getLoginError_fault(const SoapFault &fault);
    void getOrdersWebService_result(const QString &result);
    void getOrdersError_fault(const SoapFault &fault);
    Q_INVOKABLE void btnRegister_clickHandler();
    void getCheckVersion_resultHandler(const QString &result);
    void getVersionError_faultHandler(const SoapFault &fault);
    Q_INVOKABLE void btnForgetPassword_clickHandler();
    Q_INVOKABLE void testAlertBtn_clickHandler();

    /// The user.xml document for a customer code (no password in it).
    [[nodiscard]] static QByteArray userDocument(const QString &customerCode);

Q_SIGNALS:
    void dependenciesChanged();
    void showLoginControlsChanged();
    void backgroundShownChanged();
    void messageChanged();
    void inputChanged();

private:
    void ensureClients();
    void setShowLoginControls();
    void setMessage(const QString &text);
    void readRememberedSignIn();
    void forgetRememberedSignIn();
    void remember(const QString &customerCode, const QString &secret);
    void startSignInAttempt(const QString &name, const QString &secret);
    void sendSignIn();
    /// The orders answer into the session: cart lines, order dates, the date to shop for.
    static void loadOrders(ZELTO_Mobile &app, TabFrame *frame, const QString &result);
    static void chooseDeliveryDate(ZELTO_Mobile &app);

    QPointer<ZELTO_Mobile> m_app;
    QPointer<TabFrame> m_frame;
    QPointer<SoapSession> m_session;
    QPointer<CredentialStore> m_credentials;
    QPointer<UrlOpener> m_urlOpener;
    QPointer<Navigator> m_navigator;
    QVariant m_dataValue;
    bool m_showLoginControls = false;
    bool m_backgroundShown = false;
    QString m_message;
    QString m_emailInputText;
    QString m_passInputText;
    // The name and password of the attempt in flight, for the second host.
    QString m_attemptName;
    QString m_attemptSecret;
    QMetaObject::Connection m_storeRead;
};
