// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"
#include "services/readers.h"

/// The contact details of the customer's delivery area, from the service, with a button
/// that writes an e-mail to its address.
class ContactUsView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address NOTIFY contactChanged)
    Q_PROPERTY(QString city READ city NOTIFY contactChanged)
    Q_PROPERTY(QString province READ province NOTIFY contactChanged)
    Q_PROPERTY(QString postalCode READ postalCode NOTIFY contactChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY contactChanged)
    Q_PROPERTY(QString fax READ fax NOTIFY contactChanged)
    Q_PROPERTY(QString email READ email NOTIFY contactChanged)
    Q_PROPERTY(QString version READ version NOTIFY contactChanged)
public:
    using ScreenController::ScreenController;

    [[nodiscard]] QString address() const { return m_contact.Address; }
    [[nodiscard]] QString city() const { return m_contact.City; }
    [[nodiscard]] QString province() const { return m_contact.province; }
    [[nodiscard]] QString postalCode() const { return m_contact.postal_code; }
    [[nodiscard]] QString phone() const { return m_contact.phone; }
    [[nodiscard]] QString fax() const { return m_contact.Fax; }
    [[nodiscard]] QString email() const { return m_contact.email; }
    [[nodiscard]] QString version() const { return m_version; }

    SoapClient *contactServiceZELTO = nullptr;

    /// The creation handler (named as the about screen's).
    Q_INVOKABLE void AboutUsViewCreated();
    void getWebService_result(const QString &result);
    void getError_fault(const SoapFault &fault);
    Q_INVOKABLE void btnContactCustomerService_clickHandler();

Q_SIGNALS:
    void contactChanged();

private:
    Readers::ContactInfo m_contact;
    QString m_version;
};
