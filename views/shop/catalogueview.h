// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"
#include "views/screencontroller.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// What every catalogue screen shares: the running total of the selected delivery date (totalLbl) and the region's money
/// format. The screens derive from it and add their lists and handlers.
class CatalogueView : public ScreenController
{
    Q_OBJECT
    QML_ANONYMOUS
    /// Text of totalLbl: the selected delivery date, the subtotal as money and the item
    /// count of that date.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalsChanged)
    /// The last load failed (no answer of the service): the page offers a retry.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
public:
    explicit CatalogueView(QObject *parent = nullptr);

    /// The cart's total and item count for the selected delivery date.
    double subtotal = 0;
    double itemCount = 0;

    [[nodiscard]] QString totalText() const;
    /// An amount in the customer's currency ("$2.99").
    [[nodiscard]] Q_INVOKABLE QString formatMoney(double amount) const;
    /// Element i (0-based) of a list data value; an invalid QVariant when there is none.
    [[nodiscard]] static QVariant element(const QVariant &data, int i);
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }
    /// The product is known to be out of stock: nothing more of it can be added.
    [[nodiscard]] static bool outOfStock(const Product &product);

    /// Loads the screen's list again (the retry after a failed load); also done by itself
    /// once the session is back online.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void totalsChanged();
    void loadFailedChanged();

protected:
    void appChanged(ZELTO_Mobile *previous) override;
    /// subtotal and itemCount from the cart arithmetic (which also refreshes the badge).
    void computeTotals();
    [[nodiscard]] qint32 location() const;
    /// As the base's, but none without a SOAP session: the catalogue screens skip the
    /// call then.
    SoapClient *makeClient(QString ZELTO_Mobile::*endpoint);
    /// The date argument of the product operations: the customer's next order date.
    [[nodiscard]] QString orderDateText() const;
    /// Sends the screen's list request again; nothing by default.
    virtual void reload() { }
    void setLoadFailed(bool failed);

private:
    bool m_loadFailed = false;
};
