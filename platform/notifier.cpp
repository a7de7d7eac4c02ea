// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "notifier.h"

#include "platform/clock.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcNotifier, "zelto.notifier")

// The freedesktop icon name for an appointment that is about to begin.
const QString Icon = QStringLiteral("appointment-soon");
const QString DefaultAction = QStringLiteral("default");
// Never expires by itself: the app withdraws it when it is no longer true.
constexpr qint32 NoExpiry = 0;
constexpr uchar NormalUrgency = 1;
} // namespace

DesktopNotifier::DesktopNotifier(const QString &appName, const QString &actionLabel, QObject *parent)
    : Notifier(parent), m_appName(appName), m_actionLabel(actionLabel)
{
    // The session bus (a connection, Qt's bus thread) is opened when the first notification
    // is due, not at launch.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotifier::poll);
}

DesktopNotifier::DesktopNotifier(const QDBusConnection &connection, const QString &appName,
                                 const QString &actionLabel, QObject *parent)
    : DesktopNotifier(appName, actionLabel, parent)
{
    useBus(connection);
}

void DesktopNotifier::useBus(const QDBusConnection &connection)
{
    m_bus.emplace(connection);
    if (m_bus->isConnected()) {
        const QString service = QLatin1String(Service);
        const QString path = QLatin1String(Path);
        const QString iface = QLatin1String(Interface);
        m_bus->connect(service, path, iface, QStringLiteral("ActionInvoked"), this,
                       SLOT(handleActionInvoked(uint,QString)));
        m_bus->connect(service, path, iface, QStringLiteral("NotificationClosed"), this,
                       SLOT(handleNotificationClosed(uint,uint)));
    }
}

QDBusConnection &DesktopNotifier::bus()
{
    if (!m_bus)
        useBus(QDBusConnection::sessionBus());
    return *m_bus;
}

DesktopNotifier::~DesktopNotifier()
{
    // A notification of a run that is gone could no longer open anything.
    if (m_shownId != 0)
        close(m_shownId);
}

void DesktopNotifier::schedule(const QDateTime &moment, const QString &summary, const QString &body)
{
    cancel();
    m_pending = true;
    m_moment = moment;
    m_summary = summary;
    m_body = body;
    poll();
}

void DesktopNotifier::cancel()
{
    ++m_generation;
    m_pending = false;
    m_timer.stop();
    if (m_shownId != 0) {
        close(m_shownId);
        m_shownId = 0;
    }
    m_lastId = 0;
}

void DesktopNotifier::poll()
{
    if (!m_pending)
        return;
    const qint64 left = Clock::now().msecsTo(m_moment);
    if (left > 0) {
        // Short steps rather than one long wait: the clock may be pinned and moved, and
        // a machine that slept has its timers late.
        m_timer.start(int(std::min<qint64>(left, PollMs)));
        return;
    }
    m_pending = false;
    show();
}

void DesktopNotifier::show()
{
    if (!bus().isConnected()) {
        reportMissing(QStringLiteral("no session bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                       QLatin1String(Interface), QStringLiteral("Notify"));
    const QVariantMap hints {{QStringLiteral("urgency"), QVariant::fromValue(NormalUrgency)}};
    call << m_appName << uint(0) << Icon << m_summary << m_body
         << QStringList {DefaultAction, m_actionLabel} << hints << NoExpiry;
    const quint64 generation = m_generation;
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            reportMissing(QStringLiteral("%1 (%2)").arg(reply.error().message(), reply.error().name()));
            return;
        }
        const uint id = reply.value();
        if (generation != m_generation) {
            // Withdrawn or replaced while the service was still answering.
            close(id);
            return;
        }
        m_shownId = id;
        m_lastId = id;
    });
}

void DesktopNotifier::close(uint id)
{
    if (id == 0 || !bus().isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                       QLatin1String(Interface), QStringLiteral("CloseNotification"));
    call << id;
    // Nothing waits for the answer: a notification already gone is no failure.
    m_bus->send(call);
}

void DesktopNotifier::reportMissing(const QString &why)
{
    ++m_failedCalls;
    if (m_reportedMissing)
        return;
    m_reportedMissing = true;
    qCWarning(lcNotifier, "desktop notifications unavailable, reminders are not shown: %s", qPrintable(why));
}

void DesktopNotifier::handleActionInvoked(uint id, const QString &actionKey)
{
    Q_UNUSED(actionKey) // the one action and a tap on the body both open the app
    // Servers may report the closing before the action; the tap still counts.
    if (id != 0 && id == m_lastId)
        Q_EMIT activated();
}

void DesktopNotifier::handleNotificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    if (id != 0 && id == m_shownId)
        m_shownId = 0;
}

void FakeNotifier::schedule(const QDateTime &moment, const QString &summary, const QString &body)
{
    m_calls.append({QStringLiteral("schedule"), moment, summary, body});
    m_scheduled = true;
}

void FakeNotifier::cancel()
{
    m_calls.append({QStringLiteral("cancel"), {}, {}, {}});
    m_scheduled = false;
}
