// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "checkoutbase.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class DeliveryAddressUpdate;
class OrderSubmission;

/// The delivery location confirmation: a customer without a delivery address gives one
/// (APISignup "FULL"). From the cart the check-out then goes on (payment, or the order
/// itself); from More the screen returns to More.
class DeliveryDetailView : public CheckOutScreen
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit DeliveryDetailView(QObject *parent = nullptr);

    /// The fields' texts, as the page's controls hold them.
    QString firstNameInput, lastNameInput, addressInput, aptInput, buzzCodeInput, cityInput, provInput,
        postalCodeInput, phoneInput, instructionsInput;
    Q_INVOKABLE void setField(const QString &name, const QString &text);
    /// A field's text as this screen holds it (an address sent earlier fills them).
    [[nodiscard]] Q_INVOKABLE QString fieldText(const QString &name) const;

    [[nodiscard]] bool busy() const { return m_busy; }

    /// Province code of a location: 1, 2 BC; 3 WA; 4, 8 AB; anything else CA.
    [[nodiscard]] static QString provinceFor(qint32 location);
    [[nodiscard]] Q_INVOKABLE QString getProvince() const;
    /// Sets child elements of a flat document's root: an existing child gets the new
    /// text, a missing one is added at the end.
    [[nodiscard]] static QString setChildren(const QString &document, const QList<QPair<QString, QString>> &values);
    [[nodiscard]] QString assembleOrderXML() const;

    Q_INVOKABLE void DeliveryDetailView_creationCompleteHandler();
    Q_INVOKABLE void btnConfirmDetails_clickHandler();

Q_SIGNALS:
    void busyChanged();

private:
    /// Shows an address update of the session: busy while it sends, then its outcome.
    void follow(DeliveryAddressUpdate *update);
    void showOutcome();
    void setBusy(bool on);
    bool m_busy = false;
    QPointer<DeliveryAddressUpdate> m_update;
};
