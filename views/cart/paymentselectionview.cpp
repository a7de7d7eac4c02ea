// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "paymentselectionview.h"


#include <QVariantList>

// Offers the card on file only when there is a user whose UpdatePaymentInfo is 0, and opens the
// credit card screen with a different pair of texts for each of the two choices.
void PaymentSelectionView::PaymentSelectionView_CreationComplete()
{
    if (!m_app)
        return;
    trackPageView(QStringLiteral("/PaymentSelection"));
    setBackButtonFromData();
    m_existingCardShown = m_app->user() && m_app->user()->UpdatePaymentInfo == 0;
    Q_EMIT shownChanged();
    m_app->closeBusy();
}

void PaymentSelectionView::btnUseExistingCreditCard_clickHandler()
{
    push(QStringLiteral("CreditCardView"), QVariantList {QStringLiteral("existing"), QStringLiteral("More")});
}

void PaymentSelectionView::btnAddCreditCard_clickHandler()
{
    push(QStringLiteral("CreditCardView"), QVariantList {QStringLiteral("Payment"), QStringLiteral("Delivery")});
}
