// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "ordersuccessview.h"


void OrderSuccessView::OrderSuccessView_creationCompleteHandler()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/OrderSuccess"));
    setBackButtonFromData();
    const QDateTime confirmed = m_app->confirmedDeliveryDate();
    m_deliveryDate = confirmed.isValid() ? confirmed : m_app->selectedDeliveryDate();
    Q_EMIT deliveryDateChanged();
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
