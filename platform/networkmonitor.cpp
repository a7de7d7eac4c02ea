// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "networkmonitor.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>

void NetworkMonitor::setAvailable(bool available)
{
    // The first verdict is news even when it matches the default: a start without a
    // network must be told at once, not after a call has failed.
    if (m_hasVerdict && m_available == available)
        return;
    m_hasVerdict = true;
    m_available = available;
    Q_EMIT availabilityChanged(available);
}

SystemNetworkMonitor::SystemNetworkMonitor(const QUrl &probeUrl, QObject *parent)
    : NetworkMonitor(parent)
    , m_probeUrl(probeUrl)
{
}

SystemNetworkMonitor::~SystemNetworkMonitor()
{
    if (QNetworkReply *reply = m_probeReply.data()) {
        m_probeReply = nullptr; // its finished() must not report into a dying monitor
        reply->abort();
    }
}

namespace {

/// The platform's network information, where it can answer. Linux's default backend asks
/// NetworkManager on the system bus: without a system bus it cannot, and trying costs both
/// backends' plugins with their libraries and a bus connection attempt with its thread
/// (about 2 MB).
bool loadNetworkInformation()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    if (qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")
        && !QFile::exists(QStringLiteral("/run/dbus/system_bus_socket"))
        && !QFile::exists(QStringLiteral("/var/run/dbus/system_bus_socket")))
        return false;
#endif
    return QNetworkInformation::loadDefaultBackend();
}

} // namespace

void SystemNetworkMonitor::start()
{
    if (m_started)
        return;
    m_started = true;

    // Fails where the platform has no backend (e.g. Linux without NetworkManager);
    // instance() then stays null and the probe alone decides.
    if (loadNetworkInformation()) {
        if (auto *info = QNetworkInformation::instance()) {
            m_hasBackend = true;
            auto online = [](QNetworkInformation::Reachability r) {
                return r == QNetworkInformation::Reachability::Online
                    || r == QNetworkInformation::Reachability::Unknown;
            };
            m_systemOnline = online(info->reachability());
            connect(info, &QNetworkInformation::reachabilityChanged, this,
                    [this, online](QNetworkInformation::Reachability r) {
                        m_systemOnline = online(r);
                        if (m_probeUrl.isEmpty())
                            evaluate();
                        else
                            probe();
                    });
        }
    }
    check();
}

void SystemNetworkMonitor::check()
{
    if (!m_started)
        return;
    if (m_probeUrl.isEmpty()) {
        // Reported from the event loop, like every other verdict.
        QMetaObject::invokeMethod(this, &SystemNetworkMonitor::evaluate, Qt::QueuedConnection);
        return;
    }
    probe();
}

void SystemNetworkMonitor::probe()
{
    if (QNetworkReply *old = m_probeReply.data()) {
        m_probeReply = nullptr; // only the latest question counts
        old->abort();
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(m_probeUrl);
    request.setTransferTimeout(ProbeTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_network->head(request);
    m_probeReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != m_probeReply)
            return; // superseded
        m_probeReply = nullptr;
        // An HTTP status, even an error status, proves the probe host was reached.
        m_probeReachable = reply->error() == QNetworkReply::NoError
            || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        m_probeAnswered = true;
        evaluate();
    });
}

void SystemNetworkMonitor::evaluate()
{
    if (!m_probeUrl.isEmpty() && m_probeAnswered)
        setAvailable(m_probeReachable);
    else if (m_probeUrl.isEmpty())
        setAvailable(m_hasBackend ? m_systemOnline : true);
}

FakeNetworkMonitor::FakeNetworkMonitor(bool available, QObject *parent)
    : NetworkMonitor(parent)
    , m_initial(available)
{
}

void FakeNetworkMonitor::start()
{
    m_started = true;
    QMetaObject::invokeMethod(this, [this] { setAvailable(m_initial); }, Qt::QueuedConnection);
}
