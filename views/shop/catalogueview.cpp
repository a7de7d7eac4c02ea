// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "catalogueview.h"

#include "app/money.h"
#include "platform/analyticstracker.h"
#include "services/utils.h"

CatalogueView::CatalogueView(QObject *parent) : QObject(parent) { }

void CatalogueView::setApp(ZELTO_Mobile *app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    Q_EMIT dependenciesChanged();
}

void CatalogueView::setFrame(TabFrame *frame)
{
    if (m_frame == frame)
        return;
    m_frame = frame;
    Q_EMIT dependenciesChanged();
}

void CatalogueView::setSession(SoapSession *session)
{
    if (m_session == session)
        return;
    m_session = session;
    Q_EMIT dependenciesChanged();
}

void CatalogueView::setNavigator(Navigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT dependenciesChanged();
}

void CatalogueView::setDataValue(const QVariant &value)
{
    m_dataValue = value;
    Q_EMIT dependenciesChanged();
}

QVariant CatalogueView::element(const QVariant &data, int i)
{
    const QVariantList list = data.toList();
    return i >= 0 && i < list.size() ? list.at(i) : QVariant();
}

QString CatalogueView::totalText() const
{
    const QString count = itemCount == 1 ? tr("1 item") : tr("%1 items").arg(QString::number(itemCount));
    const QString total = tr("Total %1 \u00b7 %2").arg(formatMoney(subtotal), count);
    const QDate date = m_app ? m_app->selectedDeliveryDate().toLocalTime().date() : QDate();
    if (!date.isValid())
        return total;
    // The date the total is for, as the customer's region writes dates.
    const QLocale locale = Money::regionLocale(location());
    return tr("%1 %2 \u00b7 %3")
        .arg(locale.toString(date, QStringLiteral("ddd")), locale.toString(date, QLocale::ShortFormat), total);
}

QString CatalogueView::formatMoney(double amount) const
{
    return Money::format(amount, location());
}

void CatalogueView::computeTotals()
{
    if (!m_app)
        return;
    subtotal = m_app->calculateSubtotal();
    itemCount = m_app->calculateNumItems();
    m_app->setSubtotal(subtotal);
    Q_EMIT totalsChanged();
}

void CatalogueView::trackPageView(const QString &name)
{
    if (m_app && m_app->tracker)
        m_app->tracker->trackPageView(name);
}

Credentials CatalogueView::credentials() const
{
    return m_app ? Credentials {m_app->produce, m_app->grocery} : Credentials {};
}

qint32 CatalogueView::location() const
{
    return m_app && m_app->user() ? m_app->user()->Location : 0;
}

SoapClient *CatalogueView::makeClient(QString ZELTO_Mobile::*endpoint)
{
    if (!m_session)
        return nullptr;
    QPointer<ZELTO_Mobile> app = m_app;
    return new SoapClient(
        m_session, [app, endpoint] { return app ? (*app).*endpoint : QString(); }, this);
}

QString CatalogueView::orderDateText() const
{
    if (!m_app || !m_app->user())
        return {};
    return Utils::getNextOrderDate(*m_app->user()).toString(QStringLiteral("yyyy-MM-dd"));
}
