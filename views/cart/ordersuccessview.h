// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "views/screencontroller.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

/// The order confirmation: the last screen of check-out. It changes nothing but the
/// back-button label.
class OrderSuccessView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// The date of the order confirmed, taken when the screen opens: a roll-over at the
    /// deadline that follows moves the selected date, not what was ordered.
    Q_PROPERTY(QDateTime deliveryDate READ deliveryDate NOTIFY deliveryDateChanged)
public:
    explicit OrderSuccessView(QObject *parent = nullptr) : ScreenController(parent) { }

    Q_INVOKABLE void OrderSuccessView_creationCompleteHandler();
    /// Shows the cart again, on top of this screen.
    Q_INVOKABLE void viewOrderClick();
    Q_INVOKABLE void customerServiceClick();
    [[nodiscard]] QDateTime deliveryDate() const { return m_deliveryDate; }

Q_SIGNALS:
    void deliveryDateChanged();

private:
    QDateTime m_deliveryDate;
};
