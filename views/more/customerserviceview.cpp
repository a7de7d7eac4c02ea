// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "customerserviceview.h"

// Shows the regional office chosen by the customer's location, with the captions of its lines put
// into the language shown. The page handler loads the office and emits the change signal, after
// which the getters read it. A known caption is swapped and the rest kept, so "Fax: 12" becomes
// the translated caption plus " 12".
QString CustomerServiceView::shownLine(const QString &line)
{
    // The table's lines carry English captions; the number after one is shown as it stands.
    static const char *const captions[][2] = {
        {"Phone:", QT_TR_NOOP("Phone:")},
        {"Fax:", QT_TR_NOOP("Fax:")},
        {"Toll Free:", QT_TR_NOOP("Toll Free:")},
    };
    for (const auto &caption : captions) {
        const QLatin1String english(caption[0]);
        if (line.startsWith(english))
            return tr(caption[1]) + line.mid(english.size());
    }
    return line;
}

QString CustomerServiceView::tollFree() const
{
    return m_office.tollFree.isEmpty() ? m_office.email : shownLine(m_office.tollFree);
}

QString CustomerServiceView::email() const
{
    // Empty when tollFree() already shows the e-mail line, so the address never appears twice.
    return m_office.tollFree.isEmpty() ? QString() : m_office.email;
}

void CustomerServiceView::CustomerServicePageComplete()
{
    trackPageView(QStringLiteral("/CustomerService"));
    setBackButtonFromData();
    if (!app())
        return;
    // Without a signed-in user the office is looked up for location 0.
    const int location = app()->user() ? app()->user()->Location : 0;
    m_office = app()->settings().officeForLocation(location);
    Q_EMIT officeChanged();
}
