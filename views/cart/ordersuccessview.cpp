// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "ordersuccessview.h"


// Records the visit to the confirmation screen and opens the cart or customer service on top of
// it; without a navigator a tap does nothing.
void OrderSuccessView::OrderSuccessView_creationCompleteHandler()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/OrderSuccess"));
    setBackButtonFromData();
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
