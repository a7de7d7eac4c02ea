// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "checkoutbase.h"

#include "app/productlistmodel.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

/// The current week's order, read-only (for the time after its deadline).
class CurrentWeekOrderViewReadOnly : public CheckOutScreen
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showList READ showList NOTIFY shownChanged)
    Q_PROPERTY(ProductListModel *productArray READ productArray CONSTANT)
    Q_PROPERTY(QDateTime currOrderDate READ currOrderDate NOTIFY shownChanged)
    Q_PROPERTY(double total READ total NOTIFY shownChanged)
public:
    explicit CurrentWeekOrderViewReadOnly(QObject *parent = nullptr);

    [[nodiscard]] bool showList() const { return m_showList; }
    [[nodiscard]] ProductListModel *productArray() const { return m_productArray; }
    [[nodiscard]] QDateTime currOrderDate() const { return m_currOrderDate; }
    /// Sum of the shown lines' amounts (promotion lines included: they lower it).
    [[nodiscard]] double total() const { return m_total; }

    /// The lines of week `weekId` of a whole cart, in list order.
    [[nodiscard]] static QList<ProductPtr> weekLines(const QList<ProductPtr> &cart, qint32 weekId);
    [[nodiscard]] static int regular_cat7_sort(const ProductPtr &a, const ProductPtr &b);
    [[nodiscard]] Q_INVOKABLE static bool checkSaveLabel(double regularPrice, double specialPrice);

    Q_INVOKABLE void OrdersView_creationCompleteHandler();
    Q_INVOKABLE void toLoginClick();

Q_SIGNALS:
    void shownChanged();

private:
    ProductListModel *m_productArray;
    bool m_showList = false;
    QDateTime m_currOrderDate;
    double m_total = 0;
};
