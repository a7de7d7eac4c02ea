// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "orderdocument.h"

#include <QXmlStreamWriter>

namespace {
// Builds the XML text of a sales order from values collected beforehand. setHeader() stores the
// header texts, and the add methods append to m_lines, each ending in addStockline(). toString()
// then writes header, lines and promotion code in a fixed order. It changes no member, so repeated
// calls without changes in between give the same text.
QString dayText(const QDateTime &date)
{
    // Converted to local time first, so a UTC time shortly after midnight gives the previous day
    // in a zone west of Greenwich.
    return date.isValid() ? date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Element texts all go through here, so that none reaches the writer without Records::xmlText().
void text(QXmlStreamWriter &w, const char *name, const QString &value)
{
    w.writeTextElement(QLatin1String(name), Records::xmlText(value));
}
} // namespace

// Reduces the customer record and dates to texts for the overload below. Another call replaces the
// header but keeps the lines already added.
void OrderDocument::setHeader(const zeltoUser &customer, const QDateTime &orderDate, const QDateTime &requestedShipDate)
{
    setHeader(customer.CustCode, customer.Email, QString::number(customer.CustID), dayText(orderDate),
              dayText(requestedShipDate));
}

void OrderDocument::setHeader(const QString &custcode, const QString &email, const QString &custid,
                              const QString &orderDate, const QString &requestedShipDate)
{
    m_custcode = custcode;
    m_email = email;
    m_custid = custid;
    m_orderDate = orderDate;
    m_requestedShipDate = requestedShipDate;
}

void OrderDocument::addStockline(const QString &stockcode, double orderqty, double price)
{
    m_lines.append({ stockcode, orderqty, price });
}

double OrderDocument::unitPrice(const Product &line)
{
    // A special price counts only when above zero: 8 against a regular 10 gives 8, while 0 gives
    // 10.
    return line.SpecialPrice > 0 ? line.SpecialPrice : line.RegularPrice;
}

void OrderDocument::addChangedLine(const Product &line)
{
    addStockline(line.Item_Code, Records::quantityChange(line), unitPrice(line));
}

// Takes the change from the caller instead of working it out from the line, which still supplies
// code and price.
void OrderDocument::addChange(const Product &line, double change)
{
    addStockline(line.Item_Code, Records::roundQuantity(change), unitPrice(line));
}

QString OrderDocument::toString() const
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("salesorders"));
    w.writeStartElement(QStringLiteral("orders"));
    w.writeStartElement(QStringLiteral("orderheader"));
    text(w, "custcode", m_custcode);
    text(w, "ConfirmationEmail", m_email);
    text(w, "custid", m_custid);
    text(w, "orderdate", m_orderDate);
    text(w, "requestedshipdate", m_requestedShipDate);
    // One flag controls this element both here and in each stock line, so the two appear together
    // or not at all.
    if (m_lineDiscount)
        text(w, "linediscpercent1", QStringLiteral("0"));
    w.writeEndElement(); // orderheader
    w.writeStartElement(QStringLiteral("orderdetails"));
    for (const Stockline &line : m_lines) {
        w.writeStartElement(QStringLiteral("stockline"));
        text(w, "stockcode", line.stockcode);
        text(w, "orderqty", Records::numberText(line.orderqty));
        text(w, "price", Records::numberText(line.price));
        if (m_lineDiscount)
            text(w, "linediscpercent1", QStringLiteral("0"));
        w.writeEndElement();
    }
    w.writeEndElement(); // orderdetails
    // The placement decides whether the code is the last child of orders or follows it inside
    // salesorders; with any other value it is not written. An empty code still produces its
    // element.
    if (m_promoPlacement == PromoPlacement::InsideOrdersAfterDetails)
        text(w, "GC_PromoCode", m_promoCode);
    w.writeEndElement(); // orders
    if (m_promoPlacement == PromoPlacement::AfterOrders)
        text(w, "GC_PromoCode", m_promoCode);
    w.writeEndElement(); // salesorders
    return out;
}
