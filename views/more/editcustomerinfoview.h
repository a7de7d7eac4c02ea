// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"
#include "services/records.h"

#include <QStringList>

/// The customer's own details: name, e-mail address, password and phone numbers, sent as
/// the whole customer record. A new password is also the one remembered for the next
/// sign-in. The delivery address is shown; its button leads to customer service.
class EditCustomerInfoView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtFirstName MEMBER m_txtFirstName NOTIFY inputChanged)
    Q_PROPERTY(QString txtLastName MEMBER m_txtLastName NOTIFY inputChanged)
    Q_PROPERTY(QString txtEmail MEMBER m_txtEmail NOTIFY inputChanged)
    Q_PROPERTY(QString txtPassword MEMBER m_txtPassword NOTIFY inputChanged)
    Q_PROPERTY(QString txtConfirmPassword MEMBER m_txtConfirmPassword NOTIFY inputChanged)
    Q_PROPERTY(QString txtHomePhone MEMBER m_txtHomePhone NOTIFY inputChanged)
    Q_PROPERTY(QString txtWorkPhone MEMBER m_txtWorkPhone NOTIFY inputChanged)
    Q_PROPERTY(QString txtWorkPhoneExt MEMBER m_txtWorkPhoneExt NOTIFY inputChanged)
    /// The delivery block: address (unit first), city, province code and postal code.
    Q_PROPERTY(QString deliveryAddress READ deliveryAddress NOTIFY customerShown)
    Q_PROPERTY(QString deliveryCity READ deliveryCity NOTIFY customerShown)
    Q_PROPERTY(QString deliveryProvince READ deliveryProvince NOTIFY customerShown)
    Q_PROPERTY(QString deliveryPostal READ deliveryPostal NOTIFY customerShown)
    Q_PROPERTY(QStringList shownMarkers READ shownMarkers NOTIFY messagesChanged)
    Q_PROPERTY(QStringList errorArray READ errorArray NOTIFY messagesChanged)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY submitEnabledChanged)
public:
    using ScreenController::ScreenController;

    struct Check
    {
        QStringList markers;
        QStringList messages;
    };
    /// An empty password is allowed (it keeps the current one).
    [[nodiscard]] static Check validate(const QString &firstName, const QString &lastName, const QString &email,
                                        const QString &password, const QString &confirmation);

    [[nodiscard]] QString deliveryAddress() const;
    [[nodiscard]] QString deliveryCity() const;
    [[nodiscard]] QString deliveryProvince() const;
    [[nodiscard]] QString deliveryPostal() const;
    [[nodiscard]] QStringList shownMarkers() const { return m_shownMarkers; }
    [[nodiscard]] QStringList errorArray() const { return m_errorArray; }
    [[nodiscard]] bool submitEnabled() const { return m_submitEnabled; }
    /// The Customer document of the fields over the signed-in customer's record.
    [[nodiscard]] QString customerDocument() const;

    SoapClient *quickFullSignupServiceZELTO = nullptr;

    Q_INVOKABLE void EditInfoViewComplete();
    Q_INVOKABLE void btnSubmit_clickHandler();
    Q_INVOKABLE void btnEditDelivery_clickHandler();
    void quickFullSignup_resultHandler(const QString &result);
    void quickFullSignup_faultHandler(const SoapFault &fault);

Q_SIGNALS:
    void inputChanged();
    void customerShown();
    void messagesChanged();
    void submitEnabledChanged();
    /// The form scrolls to its bottom, where the messages are.
    void scrollToMessages();

private:
    void setMessages(const QStringList &markers, const QStringList &messages);
    void setSubmitEnabled(bool enabled);

    QStringList m_shownMarkers;
    QStringList m_errorArray;
    bool m_submitEnabled = true;
    QString m_txtFirstName;
    QString m_txtLastName;
    QString m_txtEmail;
    QString m_txtPassword;
    QString m_txtConfirmPassword;
    QString m_txtHomePhone;
    QString m_txtWorkPhone;
    QString m_txtWorkPhoneExt;
};
