// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "customerserviceview.h"

// Picks the office from the settings without a service call, so no busy display is needed.
QString CustomerServiceView::tollFree() const
{
    return m_office.tollFree.isEmpty() ? m_office.email : m_office.tollFree;
}

QString CustomerServiceView::email() const
{
    // With no toll-free number, tollFree() already returns the e-mail, so this line stays empty
    // rather than repeat it.
    return m_office.tollFree.isEmpty() ? QString() : m_office.email;
}

void CustomerServiceView::CustomerServicePageComplete()
{
    trackPageView(QStringLiteral("/CustomerService"));
    setBackButtonFromData();
    if (!app())
        return;
    const int location = app()->user() ? app()->user()->Location : 0;
    m_office = app()->settings().officeForLocation(location);
    Q_EMIT officeChanged();
}
