// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/signincontroller.h"
#include "services/soap.h"
#include "views/screencontroller.h"

/// The sign-in screen: starts the remembered sign-in from user.xml or the manual sign-in,
/// which the long-lived SignInController carries out (so an answer lands even after this
/// screen is gone), shows the controls and the message it asks for, and leads to
/// registration and to the forgot-password page. Its page (SignInPage.qml) binds the controls.
class SignInView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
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
    static inline const QString &UserFileName = SignInController::UserFileName;
    static inline const QString &NoConnectionText = SignInController::NoConnectionText;

    explicit SignInView(QObject *parent = nullptr);
    ~SignInView() override;

    [[nodiscard]] bool showLoginControls() const { return m_showLoginControls; }
    [[nodiscard]] bool backgroundShown() const { return m_backgroundShown; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString emailInputText() const { return m_emailInputText; }
    void setEmailInputText(const QString &text);
    [[nodiscard]] QString passInputText() const { return m_passInputText; }
    void setPassInputText(const QString &text);
    [[nodiscard]] QString versionText() const;

    SoapClient *checkVersionZELTO = nullptr;

    Q_INVOKABLE void SignInView_creationCompleteHandler();
    Q_INVOKABLE void loginBtn_clickHandler();
    Q_INVOKABLE void btnRegister_clickHandler();
    void getCheckVersion_resultHandler(const QString &result);
    void getVersionError_faultHandler(const SoapFault &fault);
    Q_INVOKABLE void btnForgetPassword_clickHandler();
    Q_INVOKABLE void testAlertBtn_clickHandler();

Q_SIGNALS:
    void showLoginControlsChanged();
    void backgroundShownChanged();
    void messageChanged();
    void inputChanged();

protected:
    void controllerChanged(SignInController *previous) override;

private:
    void ensureClients();
    void setShowLoginControls();
    void setMessage(const QString &text);
    void follow(SignInController *controller);

    bool m_showLoginControls = false;
    bool m_backgroundShown = false;
    QString m_message;
    QString m_emailInputText;
    QString m_passInputText;
};
