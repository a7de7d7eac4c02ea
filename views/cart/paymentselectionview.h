// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "checkoutbase.h"

#include <QtQml/qqmlregistration.h>

/// Payment selection: the card on file or a new card.
class PaymentSelectionView : public CheckOutScreen
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool existingCardShown READ existingCardShown NOTIFY shownChanged)
public:
    explicit PaymentSelectionView(QObject *parent = nullptr) : CheckOutScreen(parent) { }

    [[nodiscard]] bool existingCardShown() const { return m_existingCardShown; }

    Q_INVOKABLE void PaymentSelectionView_CreationComplete();
    Q_INVOKABLE void btnUseExistingCreditCard_clickHandler();
    Q_INVOKABLE void btnAddCreditCard_clickHandler();

Q_SIGNALS:
    void shownChanged();

private:
    bool m_existingCardShown = false;
};
