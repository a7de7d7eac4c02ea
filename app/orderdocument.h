// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"

#include <QDateTime>
#include <QList>
#include <QString>

/// Writer of the `salesorders` order document and its variants:
///   salesorders / orders / orderheader (custcode, ConfirmationEmail, custid, orderdate,
///   requestedshipdate[, linediscpercent1]) / orderdetails / stockline* (stockcode,
///   orderqty, price[, linediscpercent1]) [, GC_PromoCode inside orders or after it].
/// Numbers are written in their shortest round-trip form; texts are escaped.
class OrderDocument
{
public:
    enum class PromoPlacement {
        None,                   ///< no GC_PromoCode element
        AfterOrders,            ///< salesorders/GC_PromoCode, after orders (cart screen)
        InsideOrdersAfterDetails ///< orders/GC_PromoCode, after orderdetails (card screen)
    };

    struct Stockline
    {
        QString stockcode;
        double orderqty = 0;
        double price = 0;
    };

    OrderDocument() = default;

    /// Header from the customer; dates are written as "yyyy-MM-dd".
    void setHeader(const zeltoUser &customer, const QDateTime &orderDate, const QDateTime &requestedShipDate);
    void setHeader(const QString &custcode, const QString &email, const QString &custid, const QString &orderDate,
                   const QString &requestedShipDate);
    /// Whether header and stocklines carry linediscpercent1 (the standing order omits it).
    void setLineDiscount(bool withLineDiscount) { m_lineDiscount = withLineDiscount; }
    void setPromoCode(const QString &code, PromoPlacement placement)
    {
        m_promoCode = code;
        m_promoPlacement = placement;
    }

    void addStockline(const QString &stockcode, double orderqty, double price);
    /// A stockline for a changed cart line: the change Qty - OrderQty (to six decimals,
    /// Records::quantityChange) and the unit price
    /// (SpecialPrice when above 0, else RegularPrice).
    void addChangedLine(const Product &line);
    /// A stockline for a change of a cart line (as the cart's intent gives it).
    void addChange(const Product &line, double change);
    [[nodiscard]] qsizetype stocklineCount() const { return m_lines.size(); }

    /// Unit price of a line in the order document.
    [[nodiscard]] static double unitPrice(const Product &line);

    /// The document text (UTF-8 when encoded; no XML declaration).
    [[nodiscard]] QString toString() const;

private:
    QString m_custcode, m_email, m_custid, m_orderDate, m_requestedShipDate;
    bool m_lineDiscount = true;
    QString m_promoCode;
    PromoPlacement m_promoPlacement = PromoPlacement::None;
    QList<Stockline> m_lines;
};
