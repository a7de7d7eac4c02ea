// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/ordersubmission.h"
#include "views/screencontroller.h"

#include <QPointer>
#include <QStringList>

/// What the check-out screens share: their message list (errorArray) and the order
/// they send.
class CheckOutScreen : public ScreenController
{
    Q_OBJECT
    /// The texts of the message list.
    Q_PROPERTY(QStringList errorArray READ errorArray NOTIFY errorArrayChanged)
    /// An order of this screen is under way (its button stays disabled).
    Q_PROPERTY(bool orderUnderWay READ orderUnderWay NOTIFY orderChanged)
    /// Every send of the order failed: the failure pop-up is open.
    Q_PROPERTY(bool alertUpdateOrderFailedOpen READ alertUpdateOrderFailedOpen NOTIFY orderChanged)
public:
    explicit CheckOutScreen(QObject *parent = nullptr) : ScreenController(parent) { }

    [[nodiscard]] QStringList errorArray() const { return m_errorArray; }
    [[nodiscard]] bool orderUnderWay() const { return m_order && !m_orderEnded; }
    [[nodiscard]] bool alertUpdateOrderFailedOpen() const { return m_order && m_order->hasFailed(); }
    [[nodiscard]] OrderSubmission *order() const { return m_order; }

    /// The failure pop-up's close button: the order is given up, the buttons come back.
    Q_INVOKABLE void closeAlertUpdateOrderFailed()
    {
        if (m_order)
            m_order->giveUp();
        else if (m_app)
            m_app->closeBusy();
        Q_EMIT orderChanged();
    }

Q_SIGNALS:
    void errorArrayChanged();
    void orderChanged();

protected:
    void setErrorArray(const QStringList &messages)
    {
        m_errorArray = messages;
        Q_EMIT errorArrayChanged();
    }
    enum class OrderStart { Started, NothingToSend, AlreadyUnderWay };
    /// Starts the session's order on a road, without a screen: the confirmation is pushed
    /// with `label` onto `nav` at the end of the chain (nothing to send: at once). For the
    /// road that goes on after an answer that a screen may no longer be there for.
    static OrderStart startSessionOrder(ZELTO_Mobile *app, SoapSession *session, Navigator *nav,
                                        OrderSubmission::Road road, const QString &promoCode, const QString &label)
    {
        if (!app || OrderSubmission::running(app))
            return OrderStart::AlreadyUnderWay;
        auto *submission = new OrderSubmission(app, session, road);
        QPointer<Navigator> n = nav;
        submission->showConfirmation = [n, label] {
            if (n)
                n->pushView(QStringLiteral("OrderSuccessView"), label);
        };
        if (!submission->start(promoCode)) {
            submission->deleteLater();
            if (n)
                n->pushView(QStringLiteral("OrderSuccessView"), label);
            return OrderStart::NothingToSend;
        }
        return OrderStart::Started;
    }
    /// This screen shows an order of the session while it runs: the button stays off, a
    /// refusal's own text shows in the message list.
    void followOrder(OrderSubmission *submission)
    {
        if (!submission || submission == m_order)
            return;
        connect(submission, &OrderSubmission::refused, this, [this](const QString &message) {
            if (!message.isEmpty())
                setErrorArray({message});
        });
        connect(submission, &OrderSubmission::failedAfterRetries, this, &CheckOutScreen::orderChanged);
        connect(submission, &OrderSubmission::ended, this, [this] {
            m_orderEnded = true;
            Q_EMIT orderChanged();
        });
        m_order = submission;
        m_orderEnded = false;
        Q_EMIT orderChanged();
    }
    /// Starts this screen's order on a road (see startSessionOrder) and follows it.
    OrderStart startOrder(OrderSubmission::Road road, const QString &promoCode, const QString &label)
    {
        if (!m_app || OrderSubmission::running(m_app) || orderUnderWay())
            return OrderStart::AlreadyUnderWay;
        const OrderStart start = startSessionOrder(m_app, m_session, m_navigator, road, promoCode, label);
        if (start == OrderStart::Started)
            followOrder(OrderSubmission::running(m_app));
        return start;
    }
    QStringList m_errorArray;
    QPointer<OrderSubmission> m_order;
    bool m_orderEnded = false;
};
