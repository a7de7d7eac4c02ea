// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "services/records.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

class NetworkMonitor;
class SoapSession;
class ZELTO_Mobile;

/// Decides ZELTO_Mobile::offline from what the service calls find: a call that cannot
/// reach the service makes the session offline, any answer of the service ends it. The
/// network monitor is a hint only: "unavailable" makes the session offline at once,
/// "available" has the service asked. While offline the service host is asked again with a
/// plain GET of a catalogue WSDL document, which changes nothing on the service; nothing
/// else is sent on the customer's behalf. The first re-check comes after the set interval;
/// each one that finds nothing doubles the wait, up to RecheckBackOff times the interval,
/// so that an app left offline sleeps.
///
/// It also keeps the session's answer scope on the signed-in customer (their location,
/// customer number and price level), and empties the kept answers at sign-out.
class ConnectionWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultRecheckIntervalMs = 5000;
    static constexpr int RecheckTimeoutMs = 10000;
    static constexpr int RecheckBackOff = 4;

    ConnectionWatch(ZELTO_Mobile *app, SoapSession *session, QObject *parent = nullptr);
    ~ConnectionWatch() override;

    void setMonitor(NetworkMonitor *monitor);
    void setRecheckInterval(int ms);
    /// The wait before the next re-check (the set interval, or longer after re-checks
    /// that found nothing).
    [[nodiscard]] int recheckInterval() const { return m_recheckTimer.interval(); }
    /// True while a re-check of the service is on its way.
    [[nodiscard]] bool isRechecking() const { return m_recheck != nullptr; }

    /// While offline: asks the service host now (after a resume, or when the monitor
    /// reports the network back). Does nothing while online or while a re-check runs.
    void recheck();

    /// The answer scope of a customer: answers kept for one customer are never given to
    /// another, nor under another price level or location. "" for no customer.
    [[nodiscard]] static QString answerScope(const zeltoUser *user);

Q_SIGNALS:
    /// A re-check ended; `reached`: the service answered.
    void recheckFinished(bool reached);

private:
    void goOffline();
    void goOnline();
    void followUser();

    QPointer<ZELTO_Mobile> m_app;
    QPointer<SoapSession> m_session;
    QPointer<NetworkMonitor> m_monitor;
    QTimer m_recheckTimer;
    int m_recheckBaseMs = DefaultRecheckIntervalMs;
    QPointer<QNetworkReply> m_recheck;
    bool m_wasLoggedIn = false;
};
