// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "currentweekorderviewreadonly.h"

#include "services/utils.h"
#include "shoppingcartview.h"

#include <algorithm>

// Shows the current week's cart lines with their date and total. The creation handler does the
// work once the app object is set: it picks and sorts the lines, fills the list model and adds up
// the amounts. Without a login and an accepted agreement the list stays hidden, and the screen can
// lead to the sign-in tab.
CurrentWeekOrderViewReadOnly::CurrentWeekOrderViewReadOnly(QObject *parent)
    : CheckOutScreen(parent), m_productArray(new ProductListModel(this))
{
}

QList<ProductPtr> CurrentWeekOrderViewReadOnly::weekLines(const QList<ProductPtr> &cart, qint32 weekId)
{
    QList<ProductPtr> out;
    for (const ProductPtr &line : cart) {
        if (line && line->OrderWeekID == weekId)
            out.append(line);
    }
    // Stable, so lines that compare equal keep their cart order.
    std::stable_sort(out.begin(), out.end(), &ShoppingCartView::lineBefore);
    return out;
}

int CurrentWeekOrderViewReadOnly::regular_cat7_sort(const ProductPtr &a, const ProductPtr &b)
{
    return ShoppingCartView::regular_cat7_sort(a, b);
}

bool CurrentWeekOrderViewReadOnly::checkSaveLabel(double regularPrice, double specialPrice)
{
    return specialPrice > 0 && specialPrice != regularPrice;
}

void CurrentWeekOrderViewReadOnly::OrdersView_creationCompleteHandler()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/CurrentWeekOrderPastDeadline"));
    m_showList = m_app->IsLoggedIn() && m_app->userAgreement();
    if (m_showList) {
        // The whole cart, whatever filter another screen left on it: the current week's
        // lines are those of a date that may no longer be the selected one.
        const QList<ProductPtr> lines = weekLines(m_app->shoppingCart.source(), m_app->weekId);
        m_app->shoppingCart.clearFilter();
        m_productArray->setSession(m_app, ProductListModel::OwnList);
        m_productArray->setProducts(lines);
        m_currOrderDate = Utils::getTWOrderDate(*m_app->user());
        // Adding whole cents keeps binary rounding errors from building up.
        qint64 cents = 0;
        for (const ProductPtr &l : lines) {
            // A special price counts only when it is set and lower: 8 against 10 charges 8, 12
            // against 10 charges 10.
            const bool special = l->SpecialPrice != 0 && l->SpecialPrice < l->RegularPrice;
            cents += Records::amountCents(l->Qty, special ? l->SpecialPrice : l->RegularPrice, l->OrderDiscount);
        }
        m_total = double(cents) / 100.0;
    }
    setBackButtonFromData();
    // Sent even when the list is hidden, so the page settles on that state.
    Q_EMIT shownChanged();
}

void CurrentWeekOrderViewReadOnly::toLoginClick()
{
    if (!m_frame)
        return;
    m_frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    m_frame->signin_tab()->pushView(QStringLiteral("SignInView"));
}
