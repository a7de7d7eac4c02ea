// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"
#include "views/screencontroller.h"

#include <QDateTime>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/// The order confirmation: the last screen of check-out. It changes nothing but the
/// back-button label; it shows the order of the selected delivery date as the service
/// now holds it.
class OrderSuccessView : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    /// The order's lines: {name, quantity, amount} as texts, products first, then promotions.
    Q_PROPERTY(QVariantList items READ items NOTIFY orderChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
    Q_PROPERTY(QString deliveryDateText READ deliveryDateText NOTIFY orderChanged)
    /// Until when the order can still be changed.
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY orderChanged)
    /// The date of the order confirmed, taken when the screen opens: a roll-over at the
    /// deadline that follows moves the selected date, not what was ordered.
    Q_PROPERTY(QDateTime deliveryDate READ deliveryDate NOTIFY deliveryDateChanged)
public:
    explicit OrderSuccessView(QObject *parent = nullptr) : ScreenController(parent) { }

    [[nodiscard]] QVariantList items() const { return m_items; }
    [[nodiscard]] QString totalText() const { return m_totalText; }
    [[nodiscard]] QString deliveryDateText() const { return m_deliveryDateText; }
    [[nodiscard]] QString deadlineText() const { return m_deadlineText; }

    /// The lines of a date that the service holds (OrderQty above 0), in the cart's order.
    [[nodiscard]] static QList<ProductPtr> orderLines(const QList<ProductPtr> &cart, const QString &date);

    Q_INVOKABLE void OrderSuccessView_creationCompleteHandler();
    /// Shows the cart again, on top of this screen.
    Q_INVOKABLE void viewOrderClick();
    Q_INVOKABLE void customerServiceClick();
    [[nodiscard]] QDateTime deliveryDate() const { return m_deliveryDate; }

Q_SIGNALS:
    void orderChanged();
    void deliveryDateChanged();

private:
    void readOrder();

    QDateTime m_deliveryDate;
    QVariantList m_items;
    QString m_totalText;
    QString m_deliveryDateText;
    QString m_deadlineText;
};
