// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "ordersuccessview.h"

#include "platform/analyticstracker.h"

void OrderSuccessView::OrderSuccessView_creationCompleteHandler()
{
    if (!m_app)
        return;
    if (m_app->tracker)
        m_app->tracker->trackPageView(QStringLiteral("/OrderSuccess"));
    m_app->setBackButtonText(Navigator::textOf(m_dataValue));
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
