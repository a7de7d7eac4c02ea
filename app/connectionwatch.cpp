// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "connectionwatch.h"

#include "app/zeltomobile.h"
#include "platform/answercache.h"
#include "platform/networkmonitor.h"
#include "services/soap.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

// Drives the offline flag from the session's signals and, while it is set, runs a timer that
// probes the service host. An unreachable call starts the timer; an answer, to a normal call or to
// the probe, stops it and clears the flag. The pending reply in m_recheck both blocks a second
// probe and tells the finish handler whether its result is still wanted. User changes are followed
// separately, once at construction as well, so that a customer already set gets their answer
// scope.
ConnectionWatch::ConnectionWatch(ZELTO_Mobile *app, SoapSession *session, QObject *parent)
    : QObject(parent), m_app(app), m_session(session)
{
    m_recheckTimer.setInterval(DefaultRecheckIntervalMs);
    connect(&m_recheckTimer, &QTimer::timeout, this, &ConnectionWatch::recheck);
    if (m_session) {
        connect(m_session, &SoapSession::serviceUnreachable, this, &ConnectionWatch::goOffline);
        connect(m_session, &SoapSession::serviceAnswered, this, &ConnectionWatch::goOnline);
    }
    if (m_app) {
        connect(m_app, &ZELTO_Mobile::userChanged, this, &ConnectionWatch::followUser);
        followUser();
    }
}

ConnectionWatch::~ConnectionWatch()
{
    if (QNetworkReply *reply = m_recheck.data()) {
        // Cleared before abort(), which emits finished at once: the handler then sees a reply that
        // is no longer current and leaves the object being destroyed alone.
        m_recheck = nullptr;
        reply->abort();
    }
}

void ConnectionWatch::setMonitor(NetworkMonitor *monitor)
{
    if (m_monitor)
        disconnect(m_monitor, nullptr, this, nullptr);
    m_monitor = monitor;
    if (!m_monitor)
        return;
    connect(m_monitor, &NetworkMonitor::availabilityChanged, this, [this](bool available) {
        // A hint: no network is believed at once, a network that came back is tried.
        if (!available)
            goOffline();
        else
            recheck();
    });
}

void ConnectionWatch::setRecheckInterval(int ms)
{
    m_recheckBaseMs = ms > 0 ? ms : DefaultRecheckIntervalMs;
    m_recheckTimer.setInterval(m_recheckBaseMs);
}

QString ConnectionWatch::answerScope(const zeltoUser *user)
{
    if (!user || user->CustID == 0)
        return {};
    // The separators keep neighbouring numbers apart: location 1 with customer 23 differs from
    // location 12 with customer 3.
    return QStringLiteral("%1/%2/%3").arg(user->Location).arg(user->CustID).arg(user->CustPriceLevel);
}

void ConnectionWatch::followUser()
{
    if (!m_app)
        return;
    if (m_session)
        m_session->setAnswerScope(answerScope(m_app->user().get()));
    const bool loggedIn = m_app->IsLoggedIn();
    // What one customer browsed does not stay on the device after they signed out.
    if (m_wasLoggedIn && !loggedIn && m_session && m_session->answerCache())
        m_session->answerCache()->clear();
    m_wasLoggedIn = loggedIn;
}

void ConnectionWatch::goOffline()
{
    if (!m_app)
        return;
    m_app->setOffline(true);
    // Several calls may fail in one outage. Restarting a running timer each time would keep
    // postponing the probe and undo the longer wait already reached.
    if (!m_recheckTimer.isActive()) {
        m_recheckTimer.setInterval(m_recheckBaseMs);
        m_recheckTimer.start();
    }
}

void ConnectionWatch::goOnline()
{
    m_recheckTimer.stop();
    if (m_app)
        m_app->setOffline(false);
}

void ConnectionWatch::recheck()
{
    if (!m_app || !m_app->offline() || m_recheck || !m_session)
        return;
    const QUrl url(m_app->wsdlGetcategorygroup);
    // No request is possible, but whoever waits for recheckFinished still gets a result.
    if (!url.isValid() || url.host().isEmpty()) {
        Q_EMIT recheckFinished(false);
        return;
    }
    QNetworkRequest request(url);
    // A reply that never ended would keep m_recheck set and block every later probe.
    request.setTransferTimeout(RecheckTimeoutMs);
    // An answer from a cache would prove nothing about the host.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A redirect is already an answer of this host; following it could end up testing another one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("ZeltoMobile"));
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(m_session->sslConfiguration());
    QNetworkReply *reply = m_session->networkAccessManager()->get(request);
    m_recheck = reply;
    auto answered = std::make_shared<bool>(false);
    // Any HTTP status proves the host is there; the document itself is not wanted.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, answered] {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0) {
            *answered = true;
            // The flag is set first because abort() runs the finished handler at once, and that
            // handler reads it.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, answered] {
        reply->deleteLater();
        if (reply != m_recheck)
            return;
        // Cleared before the signal below, so that a slot may start a new probe.
        m_recheck = nullptr;
        const bool reached =
            *answered || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
        // If an answer to another call has stopped the timer meanwhile, a failed probe does not
        // start it again. With the default interval the waits are 5000, 10000 and 20000 ms, then
        // stay at 20000.
        if (reached)
            goOnline();
        else if (m_recheckTimer.isActive()) // the next one from now, after a longer wait
            m_recheckTimer.start(qMin(m_recheckTimer.interval() * 2, m_recheckBaseMs * RecheckBackOff));
        Q_EMIT recheckFinished(reached);
    });
}
