// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/frame/navigator.h"
#include "app/zeltomobile.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// The order confirmation: the last screen of check-out. It changes nothing but the
/// back-button label.
class OrderSuccessView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZELTO_Mobile *app READ app WRITE setApp NOTIFY dependenciesChanged)
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY dependenciesChanged)
    Q_PROPERTY(QVariant dataValue READ dataValue WRITE setDataValue NOTIFY dependenciesChanged)
public:
    explicit OrderSuccessView(QObject *parent = nullptr) : QObject(parent) { }

    [[nodiscard]] ZELTO_Mobile *app() const { return m_app; }
    void setApp(ZELTO_Mobile *app)
    {
        m_app = app;
        Q_EMIT dependenciesChanged();
    }
    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator)
    {
        m_navigator = navigator;
        Q_EMIT dependenciesChanged();
    }
    [[nodiscard]] QVariant dataValue() const { return m_dataValue; }
    void setDataValue(const QVariant &value)
    {
        m_dataValue = value;
        Q_EMIT dependenciesChanged();
    }

    Q_INVOKABLE void OrderSuccessView_creationCompleteHandler();
    /// Shows the cart again, on top of this screen.
    Q_INVOKABLE void viewOrderClick();
    Q_INVOKABLE void customerServiceClick();

Q_SIGNALS:
    void dependenciesChanged();

private:
    QPointer<ZELTO_Mobile> m_app;
    QPointer<Navigator> m_navigator;
    QVariant m_dataValue;
};
