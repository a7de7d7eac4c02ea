// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/servicechanges.h"
#include "views/screencontroller.h"
#include "services/readers.h"
#include "services/records.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>

/// Quick registration: name, e-mail address, password twice, postal code (checked on the
/// Canadian host, then the US host), promotion code and where the customer heard of the
/// service. A successful sign-up signs the new customer in, remembers them and goes Home.
///
/// A submit while a postal check is under way waits for its answer, so that the sign-up
/// goes to the host and carries the location that the check gives.
class QuickRegistrationView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtFirstName MEMBER m_txtFirstName NOTIFY inputChanged)
    Q_PROPERTY(QString txtLastName MEMBER m_txtLastName NOTIFY inputChanged)
    Q_PROPERTY(QString txtEmail MEMBER m_txtEmail NOTIFY inputChanged)
    Q_PROPERTY(QString txtPassword MEMBER m_txtPassword NOTIFY inputChanged)
    Q_PROPERTY(QString txtConfirmPassword MEMBER m_txtConfirmPassword NOTIFY inputChanged)
    Q_PROPERTY(QString txtPostal MEMBER m_txtPostal NOTIFY inputChanged)
    Q_PROPERTY(QString txtPromoCode MEMBER m_txtPromoCode NOTIFY inputChanged)
    /// The where-did-you-hear-about-us choices: maps of `key` and `value`.
    Q_PROPERTY(QVariantList whereYou READ whereYouList NOTIFY whereYouChanged)
    /// The chosen entry of whereYou, -1 for none.
    Q_PROPERTY(int whereYouIndex READ whereYouIndex WRITE setWhereYouIndex NOTIFY whereYouChanged)
    /// Names of the error markers shown ("lblEmailError").
    Q_PROPERTY(QStringList shownMarkers READ shownMarkers NOTIFY messagesChanged)
    /// The messages of `list`.
    Q_PROPERTY(QStringList errorArray READ errorArray NOTIFY messagesChanged)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY submitEnabledChanged)
public:
    static inline const QString NotServedText =
        QStringLiteral(QT_TRANSLATE_NOOP("QuickRegistrationView", "Sorry, ZELTO does not deliver to this region."));
    static inline const QString PostalFaultText =
        QStringLiteral(QT_TRANSLATE_NOOP("QuickRegistrationView", "Your postal code could not be checked just now. "
                                         "Please try again."));
    static inline const QString SignupFaultText = QuickSignup::SignupFaultText;

    using ScreenController::ScreenController;

    /// The e-mail test, word characters being A to Z, digits and the underscore.
    [[nodiscard]] static bool isValidEmail(const QString &email);
    /// The error markers and their messages, in the order the customer reads them.
    struct Check
    {
        QStringList markers;
        QStringList messages;
    };
    [[nodiscard]] static Check validate(const QString &firstName, const QString &lastName, const QString &email,
                                        const QString &password, const QString &confirmation,
                                        const QString &postalCode);

    [[nodiscard]] QVariantList whereYouList() const;
    [[nodiscard]] int whereYouIndex() const { return m_whereYouIndex; }
    void setWhereYouIndex(int index);
    [[nodiscard]] QStringList shownMarkers() const { return m_shownMarkers; }
    [[nodiscard]] QStringList errorArray() const { return m_errorArray; }
    [[nodiscard]] bool submitEnabled() const { return m_submitEnabled; }
    [[nodiscard]] zeltoUserPtr user() const { return m_user; }
    [[nodiscard]] qint32 lid() const { return m_lid; }
    [[nodiscard]] QString deliveryDay() const { return m_deliveryDay; }
    [[nodiscard]] bool postalCheckRunning() const { return m_checkRunning; }

    bool checkedAmericanService = false;
    QList<keyValue> whereYou;

    SoapClient *postalServiceZELTO = nullptr;

    Q_INVOKABLE void quickRegistrationView_contentCreationCompleteHandler();
    Q_INVOKABLE void txtPostal_focusOutHandler();
    void checkPostalCode_resultHandler(const QString &result);
    void checkPostalCode_faultHandler(const SoapFault &fault);
    Q_INVOKABLE void btnSubmit_clickHandler();
    void quickFullSignup_resultHandler(const QString &result);
    void quickFullSignup_faultHandler(const SoapFault &fault);

Q_SIGNALS:
    void inputChanged();
    void whereYouChanged();
    void messagesChanged();
    void submitEnabledChanged();
    /// The scroller goes down by the height of its visible area (to the messages).
    void scrollToMessages();

private:
    void ensureClients();
    void startPostalCheck(const QString &code);
    void sendPostalCheck();
    void postalCheckDone();
    void copyInputs();
    void setMessages(const QStringList &markers, const QStringList &messages);
    void setSubmitEnabled(bool enabled);
    [[nodiscard]] QuickSignup::Request request() const;
    /// A sign-up of the session for this form, shown by this screen while it lives.
    QuickSignup *makeSignup();
    void follow(QuickSignup *signup);
    void showOutcome();
    [[nodiscard]] bool signupRunning() const;

    zeltoUserPtr m_user;
    qint32 m_lid = 1;
    QString m_deliveryDay;
    int m_whereYouIndex = -1;
    QStringList m_shownMarkers;
    QStringList m_errorArray;
    bool m_submitEnabled = true;

    // The postal check under way: its code and number (answers of older checks are
    // ignored), and the code the last finished check answered for.
    QString m_checkCode;
    quint64 m_checkNumber = 0;
    bool m_checkRunning = false;
    QString m_answeredCode;
    /// A submit waits for the running check.
    bool m_submitWaiting = false;
    QPointer<QuickSignup> m_signup;

    QString m_txtFirstName;
    QString m_txtLastName;
    QString m_txtEmail;
    QString m_txtPassword;
    QString m_txtConfirmPassword;
    QString m_txtPostal;
    QString m_txtPromoCode;
};
