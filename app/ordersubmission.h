// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/cartintent.h"
#include "services/records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class ResultDocument;
class SoapCall;
class SoapClient;
class SoapSession;
class ZELTO_Mobile;
struct SoapFault;

/// One check-out's order, from the first UpdateOrders to the confirmation, for the cart
/// screen and the card screen alike. The order document carries the cart intent's unsent
/// changes, which become its `sent` (CartIntent), so every step makes sure each change
/// reaches the service once:
///  - once UpdateOrders is accepted, what was sent is held, before anything else (a
///    failed reload, a second tap or the exit writer then find nothing to send);
///  - a send that may have reached the service (anything but a refused connection, a
///    failed TLS handshake or a fault before the request was posted) is doubtful and is
///    followed by a reload of the orders: the reconcile rule settles what arrived, and the
///    next send carries only what is still missing;
///  - the reload after acceptance goes through the same reconcile rule, so changes made
///    meanwhile (other dates, typed while the order was under way) stay unsent.
/// It lives on the session (not on a screen), so that answers that come after the screen
/// went are still applied; a new screen finds it with running().
class OrderSubmission : public QObject
{
    Q_OBJECT
public:
    enum class Road {
        Cart, ///< GC_PromoCode after orders; a promotion code alone makes a document
        Card  ///< GC_PromoCode inside orders; only changed lines make a document
    };
    /// Sends of one order: the first and three retries.
    static constexpr int MaxSends = 4;

    struct Built
    {
        QString document; ///< "" when there is nothing to send
        QList<CartIntent::Change> carried;
        QString promoCode; ///< the GC_PromoCode the document carries ("" for none)
    };

    /// The order document of a road for the changes of `deliveryDate` ("yyyy-MM-dd") in
    /// the given order, requested for that date. Promotion lines are not left out.
    [[nodiscard]] static Built build(const zeltoUser &customer, const QList<CartIntent::Change> &changes, Road road,
                                     const QString &deliveryDate, const QString &promoCode, const QDateTime &now);
    /// An UpdateOrders answer that says the order was applied: root OK with text "OK",
    /// root ERROR whose DATA is "OK", or the plain text "OK".
    [[nodiscard]] static bool isAccepted(const ResultDocument &doc);
    /// The service's own text of a refusal in the ERROR form ("" for any other answer).
    [[nodiscard]] static QString refusalText(const ResultDocument &doc);
    /// True when the promotion code is on the service's order of `deliveryDate`.
    [[nodiscard]] static bool promoOnOrder(const QList<ProductPtr> &serviceLines, const QString &deliveryDate,
                                           const QString &promoCode);
    /// An order list fit to act on: well-formed, and holding order lines or nothing at all
    /// (an order that was cancelled whole leaves an empty list). A document with other
    /// content (a status, an error) is no order list.
    [[nodiscard]] static bool isOrderList(const ResultDocument &doc);
    /// cart.xml after an order: the unsent changes that remain (CartIntent::writeFile).
    static void syncCartFile(ZELTO_Mobile &app);
    /// An order list of the service into the cart, through the cart intent's reconcile
    /// rule; orderDeliveryDates and the checkout promotion follow the list. `ticket`: the
    /// intent's load ticket when the list was asked for (a stale list changes nothing).
    static void reloadCart(ZELTO_Mobile &app, const QList<ProductPtr> &serviceLines,
                           quint64 ticket = CartIntent::AnyTime);

    /// The check-out of a road for the selected delivery date.
    OrderSubmission(ZELTO_Mobile *app, SoapSession *session, Road road);
    ~OrderSubmission() override;

    /// The order under way for this session, if any (from the first send until it is
    /// refused, reloaded or given up).
    [[nodiscard]] static OrderSubmission *running(const ZELTO_Mobile *app);

    /// Builds and sends. False when there was nothing to send (no document): the caller
    /// shows the confirmation at once. Refused while another order is under way.
    bool start(const QString &promoCode);
    [[nodiscard]] bool underWay() const { return m_underWay; }
    [[nodiscard]] int numUpdateOrdersAttempt() const { return m_sends; }
    /// Every send failed; the order waits for giveUp() (the pop-up's close button).
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    /// The failure pop-up was closed: the order is given up, the button comes back.
    void giveUp();

    /// Shows the order confirmation at the end of the chain; set by the screen, it must
    /// not depend on the screen still being there.
    std::function<void()> showConfirmation;

    SoapClient *prodServiceZELTO = nullptr;
    SoapClient *ordersServiceZELTOShoppingCart = nullptr;
    SoapClient *calendarServiceZELTO = nullptr;

Q_SIGNALS:
    void underWayChanged();
    /// The service refused the order; `message` is its own text ("" when it gave none).
    void refused(const QString &message);
    /// The last send failed: the failure pop-up opens.
    void failedAfterRetries();
    /// The service has the order and the cart was reloaded from it.
    void ordersReloaded();
    /// The calendar was reloaded and the confirmation shown.
    void finished();
    /// The chain is over, however it ended (emitted once).
    void ended();

private:
    void send();
    void sendUpdate(const Built &built);
    void updateAnswer(const QString &result);
    void updateFault(const SoapFault &fault);
    void attemptFailed();
    void verifyThenSend();
    void accepted();
    void reload();
    void loadCalendar();
    void end();
    void setUnderWay(bool on);
    [[nodiscard]] bool stillCurrent() const;

    QPointer<ZELTO_Mobile> m_app;
    QPointer<SoapSession> m_session;
    Road m_road;
    QString m_custCode;
    QString m_deliveryDate;
    QString m_promoCode;
    int m_sends = 0;
    bool m_mayHaveReached = false;
    bool m_underWay = false;
    bool m_ended = false;
    bool m_failed = false;
};
