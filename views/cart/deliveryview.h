// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "checkoutbase.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

/// The deliveries screen: whether the selected date's cart has gone to the service as
/// an order (complete, not complete, or no order), from a fresh GetAllOrders.
class DeliveryView : public CheckOutScreen
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY shownChanged)
    Q_PROPERTY(bool noOrder READ noOrder NOTIFY shownChanged)
    Q_PROPERTY(bool orderComplete READ orderComplete NOTIFY shownChanged)
    Q_PROPERTY(bool orderNotComplete READ orderNotComplete NOTIFY shownChanged)
    Q_PROPERTY(QDateTime deliveryDate READ deliveryDate NOTIFY shownChanged)
public:
    explicit DeliveryView(QObject *parent = nullptr) : CheckOutScreen(parent) { }

    /// The service's order lines of the selected date, from the last answer.
    QList<ProductPtr> itemsOnOrder;
    /// How many shown cart lines agree with an order line (each line counted once).
    qint32 numItemInCartAndOrdered = 0;
    /// Cart lines of the selected date when the answer came.
    qint32 shownLines = 0;

    SoapClient *ordersServiceZELTOShoppingCart = nullptr;

    [[nodiscard]] bool loggedIn() const { return m_loggedIn; }
    [[nodiscard]] bool noOrder() const { return m_noOrder; }
    [[nodiscard]] bool orderComplete() const { return m_orderComplete; }
    [[nodiscard]] bool orderNotComplete() const { return m_orderNotComplete; }
    [[nodiscard]] QDateTime deliveryDate() const { return m_app ? m_app->selectedDeliveryDate() : QDateTime(); }

    /// Cart lines of `date` (every one: promotion and hidden lines and 0/0 lines too)
    /// that have an order line with the same code, date and OrderQty equal to their Qty.
    [[nodiscard]] static qint32 countAgreeing(const QList<ProductPtr> &cart, const QList<ProductPtr> &orders,
                                              const QString &date, qint32 *shown);
    [[nodiscard]] bool isOrderPlaced() const { return shownLines == numItemInCartAndOrdered; }

    Q_INVOKABLE void myPageTitle();
    void getOrdersWebService_result(const QString &result);
    void getOrdersError_fault(const SoapFault &fault);
    Q_INVOKABLE void toLoginClick();
    Q_INVOKABLE void goToShop();

Q_SIGNALS:
    void shownChanged();

private:
    bool m_loggedIn = false;
    bool m_noOrder = false;
    bool m_orderComplete = false;
    bool m_orderNotComplete = false;
};
