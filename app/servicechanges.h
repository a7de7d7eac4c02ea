// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class SignInController;
class SoapClient;
class SoapSession;
class ZELTO_Mobile;

/// A change that a screen asks of the service for the customer (a card, a delivery
/// address, a registration, a standing order). It belongs to the session, not to the
/// screen: a tab change may destroy the screen at any moment, and the answer must still
/// land (the customer record takes it, the road goes on). A screen made again finds it
/// with latest() and shows where it stands: still sending (nothing may be sent again),
/// or its outcome, once (shown() lets it go).
///
/// One per kind and session; a new one of a kind replaces the last, never one that is
/// still sending (start() of the screen checks sending()).
class ServiceChange : public QObject
{
    Q_OBJECT
public:
    enum class State { Sending, Succeeded, Refused, Failed };

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool sending() const { return m_state == State::Sending; }
    /// The texts to show with the outcome (a refusal's own, or a note after success).
    [[nodiscard]] QStringList messages() const { return m_messages; }
    /// The change was made for the customer signed in now (a registration: the one it
    /// made, or the record still being filled).
    [[nodiscard]] bool belongsToSession() const;
    /// A screen has shown the outcome: the change goes.
    void shown();

    /// Runs once on success, by the change itself: where the road goes on (a push, the
    /// order). Set by the screen; it must not depend on the screen still being there.
    /// What it returns is shown with the outcome.
    std::function<QStringList()> afterSuccess;

    /// The change of type T of this session, if any (sending, or an outcome not shown).
    template<typename T>
    [[nodiscard]] static T *latest(const ZELTO_Mobile *app)
    {
        return qobject_cast<T *>(find(app, QLatin1String(T::staticMetaObject.className())));
    }

Q_SIGNALS:
    /// Sending ended; state() and messages() say how.
    void finished();

protected:
    ServiceChange(ZELTO_Mobile *app, SoapSession *session, const char *kind);

    [[nodiscard]] SoapClient *client(QString ZELTO_Mobile::*endpoint);
    void finish(State state, const QStringList &messages = {});
    /// The call failed after the busy overlay was opened for it: closes it and fails.
    void failedBusy();

    QPointer<ZELTO_Mobile> m_app;
    QPointer<SoapSession> m_session;
    /// The customer the change is for ("" while a registration has none yet).
    QString m_custCode;

private:
    [[nodiscard]] static ServiceChange *find(const ZELTO_Mobile *app, const QString &kind);
    State m_state = State::Sending;
    QStringList m_messages;
};

/// A card stored with UpdatePay. The number goes into the one request only; what the
/// customer record takes afterwards is kept here without it.
class CardStorage : public ServiceChange
{
    Q_OBJECT
public:
    struct Request
    {
        QString document; ///< the card document (the number in it, sent, never kept)
        QString lastFour, name, expiry;
        bool billingDiffers = false; ///< `no` selected: the billing fields are kept
        QString address, city, prov, postal, country;
    };
    CardStorage(ZELTO_Mobile *app, SoapSession *session);
    void start(Request request);

private:
    void answer(const QString &result);
    Request m_request;
};

/// The delivery address sent with APISignup "FULL".
class DeliveryAddressUpdate : public ServiceChange
{
    Q_OBJECT
public:
    struct Request
    {
        QString document;
        QString unit, address, city, prov, instructions, phone;
    };
    DeliveryAddressUpdate(ZELTO_Mobile *app, SoapSession *session);
    void start(const Request &request);
    [[nodiscard]] const Request &request() const { return m_request; }

private:
    void answer(const QString &result);
    Request m_request;
};

/// Quick registration: APISignup "Quick", then the session of the new customer, the
/// remembered sign-in and GetCalendar.
class QuickSignup : public ServiceChange
{
    Q_OBJECT
public:
    static inline const QString SignupFaultText =
        QStringLiteral(QT_TRANSLATE_NOOP("QuickRegistrationView", "Your registration could not be sent just now. "
                                         "Please try again."));
    struct Request
    {
        zeltoUserPtr record; ///< filled from the form; becomes the session's customer
        qint32 lid = 1;
        QString deliveryDay;
        QString firstName, lastName, email, password, postalCode;
    };
    QuickSignup(ZELTO_Mobile *app, SoapSession *session, SignInController *signIn);
    /// Sends the sign-up for the request.
    void start(const Request &request);
    /// The request an answer handed in with answer() belongs to (nothing is sent).
    void prepare(const Request &request);
    /// Answer and fault of APISignup; the first of them counts.
    void answer(const QString &result);
    void fault();

private:
    void signedUp(const QString &custCode, qint32 custId, double minOrder, double promoValue,
                  const QString &promoCode, const QList<ProductPtr> &products);
    void loadCalendar();
    Request m_request;
    QPointer<SignInController> m_signIn;
    bool m_answered = false;
};

/// The standing order's changes sent with UpdateStandingOrders. It keeps what each item
/// was sent for: only that becomes stored on success, not what was typed meanwhile.
class StandingOrderUpdate : public ServiceChange
{
    Q_OBJECT
public:
    struct Sent
    {
        QString itemCode;
        std::array<qint32, 4> weeks {}; ///< the new quantity of cycle weeks 1 to 4
    };
    StandingOrderUpdate(ZELTO_Mobile *app, SoapSession *session);
    void start(const QString &document, const QList<Sent> &sent);
    [[nodiscard]] const QList<Sent> &sent() const { return m_sent; }

private:
    QList<Sent> m_sent;
};
