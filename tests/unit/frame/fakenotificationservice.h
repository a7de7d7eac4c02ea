// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

/// A desktop notification service that records what it receives, on a connection of its
/// own to the session bus (as a real one is another process). Calls from one sender only
/// (the test's own connection) are kept, so that other programs on the bus do not count.
class FakeNotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received
    {
        QString member;
        QVariantList args;
        uint id = 0; ///< the id Notify answered, or the id CloseNotification named
    };

    static constexpr const char *ServiceName = "org.freedesktop.Notifications";
    static constexpr const char *ObjectPath = "/org/freedesktop/Notifications";

    explicit FakeNotificationService(QObject *parent = nullptr)
        : QObject(parent),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notification-service")))
    {
    }

    ~FakeNotificationService() override
    {
        stop();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notification-service"));
    }

    /// Takes the service's name; false (with the reason in error) when the bus refuses.
    bool start(QString *error)
    {
        if (!m_bus.isConnected()) {
            *error = QStringLiteral("no session bus: run inside scripts/test-session.sh");
            return false;
        }
        if (!m_bus.registerObject(QLatin1String(ObjectPath), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)) {
            *error = m_bus.lastError().message();
            return false;
        }
        if (!m_bus.registerService(QLatin1String(ServiceName))) {
            *error = QStringLiteral("the notification service's name is taken (%1): run inside "
                                    "scripts/test-session.sh").arg(m_bus.lastError().message());
            m_bus.unregisterObject(QLatin1String(ObjectPath));
            return false;
        }
        m_started = true;
        return true;
    }

    void stop()
    {
        if (!m_started)
            return;
        m_started = false;
        m_bus.unregisterService(QLatin1String(ServiceName));
        m_bus.unregisterObject(QLatin1String(ObjectPath));
    }

    /// Only calls from this unique bus name are recorded.
    void setSender(const QString &uniqueName) { m_sender = uniqueName; }
    [[nodiscard]] QList<Received> received() const { return m_received; }
    [[nodiscard]] QStringList members() const
    {
        QStringList names;
        for (const Received &r : m_received)
            names << r.member;
        return names;
    }
    void clear() { m_received.clear(); }
    /// Called after each recorded call (a plain callback: every Qt signal here is exported).
    void setOnReceived(std::function<void(const Received &)> callback) { m_onReceived = std::move(callback); }

    /// The customer taps the notification (its default action); as servers do, it closes.
    void tap(uint id)
    {
        Q_EMIT ActionInvoked(id, QStringLiteral("default"));
        Q_EMIT NotificationClosed(id, 2); // dismissed by the user
    }

    /// One Notify call as the service got it, with the names the protocol gives its arguments.
    [[nodiscard]] static QJsonObject toJson(const Received &r)
    {
        QJsonObject o;
        o.insert(QStringLiteral("member"), r.member);
        if (r.member == QLatin1String("Notify") && r.args.size() == 8) {
            o.insert(QStringLiteral("app_name"), r.args.at(0).toString());
            o.insert(QStringLiteral("replaces_id"), qint64(r.args.at(1).toUInt()));
            o.insert(QStringLiteral("app_icon"), r.args.at(2).toString());
            o.insert(QStringLiteral("summary"), r.args.at(3).toString());
            o.insert(QStringLiteral("body"), r.args.at(4).toString());
            o.insert(QStringLiteral("actions"), QJsonArray::fromStringList(r.args.at(5).toStringList()));
            QJsonObject hints;
            const QVariantMap map = r.args.at(6).toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                hints.insert(it.key(), QJsonValue::fromVariant(it.value().toInt()));
            o.insert(QStringLiteral("hints"), hints);
            o.insert(QStringLiteral("expire_timeout"), r.args.at(7).toInt());
            o.insert(QStringLiteral("returned_id"), qint64(r.id));
        } else {
            o.insert(QStringLiteral("id"), qint64(r.id));
        }
        return o;
    }

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        if (fromSender())
            record({QStringLiteral("Notify"),
                    {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout}, id});
        return id;
    }

    void CloseNotification(uint id)
    {
        if (fromSender())
            record({QStringLiteral("CloseNotification"), {id}, id});
        Q_EMIT NotificationClosed(id, 3); // closed by a call
    }

    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake-notification-service");
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &action_key);
    void NotificationClosed(uint id, uint reason);

private:
    void record(const Received &r)
    {
        m_received.append(r);
        if (m_onReceived)
            m_onReceived(r);
    }
    bool fromSender() const { return !calledFromDBus() || m_sender.isEmpty() || message().service() == m_sender; }

    QDBusConnection m_bus;
    QString m_sender;
    bool m_started = false;
    uint m_lastId = 0;
    QList<Received> m_received;
    std::function<void(const Received &)> m_onReceived;
};
