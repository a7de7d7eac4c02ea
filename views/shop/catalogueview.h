// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/frame/navigator.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "services/operations.h"
#include "services/soap.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// What every catalogue screen shares: the singletons it is bound to, its data value,
/// the running total of the selected delivery date (totalLbl) and the region's money
/// format. The screens derive from it and add their lists and handlers.
class CatalogueView : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ZELTO_Mobile *app READ app WRITE setApp NOTIFY dependenciesChanged)
    Q_PROPERTY(TabFrame *frame READ frame WRITE setFrame NOTIFY dependenciesChanged)
    Q_PROPERTY(SoapSession *session READ session WRITE setSession NOTIFY dependenciesChanged)
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY dependenciesChanged)
    Q_PROPERTY(QVariant dataValue READ dataValue WRITE setDataValue NOTIFY dependenciesChanged)
    /// Text of totalLbl: the selected delivery date, the subtotal as money and the item
    /// count of that date.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalsChanged)
public:
    explicit CatalogueView(QObject *parent = nullptr);

    [[nodiscard]] ZELTO_Mobile *app() const { return m_app; }
    void setApp(ZELTO_Mobile *app);
    [[nodiscard]] TabFrame *frame() const { return m_frame; }
    void setFrame(TabFrame *frame);
    [[nodiscard]] SoapSession *session() const { return m_session; }
    void setSession(SoapSession *session);
    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator);
    [[nodiscard]] QVariant dataValue() const { return m_dataValue; }
    void setDataValue(const QVariant &value);

    /// The cart's total and item count for the selected delivery date.
    double subtotal = 0;
    double itemCount = 0;

    [[nodiscard]] QString totalText() const;
    /// An amount in the customer's currency ("$2.99").
    [[nodiscard]] Q_INVOKABLE QString formatMoney(double amount) const;
    /// Element i (0-based) of a list data value; an invalid QVariant when there is none.
    [[nodiscard]] static QVariant element(const QVariant &data, int i);

Q_SIGNALS:
    void dependenciesChanged();
    void totalsChanged();

protected:
    /// subtotal and itemCount from the cart arithmetic (which also refreshes the badge).
    void computeTotals();
    void trackPageView(const QString &name);
    [[nodiscard]] Credentials credentials() const;
    [[nodiscard]] qint32 location() const;
    /// A client on one of the session's endpoint variables, read on every call (none
    /// without a SOAP session).
    SoapClient *makeClient(QString ZELTO_Mobile::*endpoint);
    /// The date argument of the product operations: the customer's next order date.
    [[nodiscard]] QString orderDateText() const;

    QPointer<ZELTO_Mobile> m_app;
    QPointer<TabFrame> m_frame;
    QPointer<SoapSession> m_session;
    QPointer<Navigator> m_navigator;
    QVariant m_dataValue;
};
