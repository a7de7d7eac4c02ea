// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "catalogueview.h"

#include "app/dateformat.h"
#include "app/money.h"
#include "services/utils.h"

// Keeps the cart total and the load-failure state that the catalogue screens have in common. A
// derived screen supplies reload() and reports failures through setLoadFailed(); retry() then runs
// on request or when the app comes back online. computeTotals() has to run before totalText()
// shows current figures, since the text is built from the stored subtotal and item count.
CatalogueView::CatalogueView(QObject *parent) : ScreenController(parent) { }

void CatalogueView::appChanged(ZELTO_Mobile *previous)
{
    // Without this, a replaced app could still trigger retries here.
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    if (m_app) {
        connect(m_app, &ZELTO_Mobile::offlineChanged, this, [this] {
            if (m_app && !m_app->offline() && m_loadFailed)
                retry();
        });
    }
}

bool CatalogueView::outOfStock(const Product &product)
{
    // Only the exact text "0" counts; an empty or different value is not taken as out of stock.
    return product.Item_InStock == u"0";
}

void CatalogueView::retry()
{
    if (!m_app)
        return;
    // Cleared before the reload, so that a new failure is announced again.
    setLoadFailed(false);
    reload();
}

void CatalogueView::setLoadFailed(bool failed)
{
    if (m_loadFailed == failed)
        return;
    m_loadFailed = failed;
    Q_EMIT loadFailedChanged();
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
    // The date the total is for, in the app's short style.
    //: %1: the delivery date ("Tue, Jan 5"), %2: the total and the item count
    return tr("%1 \u00b7 %2").arg(DateFormat::shortDate(date), total);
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
    // The app gets the same subtotal that the screen shows.
    m_app->setSubtotal(subtotal);
    Q_EMIT totalsChanged();
}

qint32 CatalogueView::location() const
{
    return m_app && m_app->user() ? m_app->user()->Location : 0;
}

SoapClient *CatalogueView::makeClient(QString ZELTO_Mobile::*endpoint)
{
    // Hides the base function rather than overriding it, so callers must test for null.
    return m_session ? ScreenController::makeClient(endpoint) : nullptr;
}

QString CatalogueView::orderDateText() const
{
    if (!m_app || !m_app->user())
        return {};
    return Utils::getNextOrderDate(*m_app->user()).toString(QStringLiteral("yyyy-MM-dd"));
}
