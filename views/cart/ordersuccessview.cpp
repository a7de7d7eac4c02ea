// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "ordersuccessview.h"

#include "app/dateformat.h"
#include "app/deadline.h"
#include "app/money.h"
#include "views/cart/shoppingcartview.h"
#include "views/home/welcomeview.h"

#include <QLocale>
#include <QVariantMap>
#include <algorithm>

// Builds the confirmation from what the service holds, so it reads OrderQty and not the cart's
// Qty, which may have changed since. The creation handler first settles the delivery date;
// readOrder() then filters the cart by it, turns the lines into texts, adds up the total and
// announces everything with one signal. Nothing in the cart is modified.
QList<ProductPtr> OrderSuccessView::orderLines(const QList<ProductPtr> &cart, const QString &date)
{
    QList<ProductPtr> out;
    for (const ProductPtr &line : cart) {
        if (line && line->DeliveryDate == date && line->OrderQty > 0)
            out.append(line);
    }
    std::stable_sort(out.begin(), out.end(), &ShoppingCartView::lineBefore);
    return out;
}

void OrderSuccessView::OrderSuccessView_creationCompleteHandler()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/OrderSuccess"));
    setBackButtonFromData();
    const QDateTime confirmed = m_app->confirmedDeliveryDate();
    // Falls back to the selected date when no confirmed one is held. It has to be set before
    // readOrder(), which picks the lines by it.
    m_deliveryDate = confirmed.isValid() ? confirmed : m_app->selectedDeliveryDate();
    Q_EMIT deliveryDateChanged();
    readOrder();
}

void OrderSuccessView::readOrder()
{
    const qint32 location = m_app->user() ? m_app->user()->Location : 0;
    m_items.clear();
    // Summed in whole cents, so that no rounding errors of doubles add up over the lines.
    qint64 cents = 0;
    for (const ProductPtr &line : orderLines(m_app->shoppingCart.source(),
                                             ZELTO_Mobile::dateToString(m_deliveryDate))) {
        const bool promotion = line->Item_SubCatGroupID == 7;
        // A special price counts only when it is set and lower: regular 5.00 with special 4.00
        // gives 4.00, while special 0 or 6.00 leaves 5.00.
        const bool special = line->SpecialPrice != 0 && line->SpecialPrice < line->RegularPrice;
        const double price = special ? line->SpecialPrice : line->RegularPrice;
        // Promotion lines are listed by name only; their effect enters the total through the
        // promotion values added after the loop.
        if (!promotion)
            cents += Records::amountCents(line->OrderQty, price, line->OrderDiscount);
        m_items.append(QVariantMap {
            {QStringLiteral("name"), line->WebName},
            {QStringLiteral("quantity"), promotion ? QString() : Records::numberText(line->OrderQty)},
            {QStringLiteral("amount"),
             promotion ? QString()
                       : Money::format(double(Records::amountCents(line->OrderQty, price, line->OrderDiscount)) / 100,
                                       location)},
        });
    }
    // The order's total by the cart total's rules, from what the service holds (not from
    // changes made since).
    if (cents > 0 && m_app->user()) {
        const zeltoUser &u = *m_app->user();
        // The minimum must be exceeded, not just reached: with 50.00, a sum of 5000 cents gets
        // nothing and 5001 does. The value is added, so one that lowers the total has to be
        // negative.
        if (!u.GC_PromoCode.isEmpty() && cents > Records::toCents(u.MinOrderAmount))
            cents += Records::toCents(u.PromoValue);
        // The comparison keeps a code that is also the customer's own from being counted twice.
        // This value is in whole currency units, hence the factor 100.
        if (u.GC_PromoCode != m_app->promoCodeCheckout && m_app->appliedPromoAtCheckout)
            cents += qint64(m_app->promoCodeCheckoutValue) * 100;
    }
    m_totalText = Money::format(double(cents) / 100, location);
    // The ordered date's own, not the selected one's: a roll-over may have moved that on.
    const QDate delivery = m_deliveryDate.isValid() ? m_deliveryDate.toLocalTime().date() : QDate();
    m_deliveryDateText = delivery.isValid() ? DateFormat::longDate(delivery) : QString();
    m_deadlineText = delivery.isValid() ? WelcomeView::deadlineDisplayText(Deadline::of(*m_app, delivery)) : QString();
    Q_EMIT orderChanged();
}

void OrderSuccessView::viewOrderClick()
{
    if (m_navigator)
        m_navigator->pushView(QStringLiteral("ShoppingCartView"), QStringLiteral("Back"));
}

void OrderSuccessView::customerServiceClick()
{
    if (m_navigator)
        m_navigator->pushView(QStringLiteral("CustomerServiceView"), QStringLiteral("Back"));
}
