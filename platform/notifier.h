// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

/// The app's one system notification: shown by the platform at a moment, also while the
/// app is in the background, and withdrawn again by the app.
///
/// schedule() replaces whatever was scheduled or shown before; a moment that has passed
/// shows it at once. cancel() withdraws it, scheduled or shown; nothing happens when there
/// is none. activated() comes when the customer taps it; the app then brings itself to the
/// front. A platform without a notification service shows nothing and never blocks.
///
/// How the phone platforms do it, behind this same interface:
///  - Android: schedule() posts an exact alarm (AlarmManager.setExactAndAllowWhileIdle) for
///    the moment, since the process is often stopped while suspended; its receiver builds
///    the notification through NotificationManager on a channel of the app's own (created
///    once, importance high). The notification's content intent is a PendingIntent back to
///    the activity with an extra that marks it as this notification's tap; onNewIntent or
///    onCreate hand it to the Qt side, which emits activated() (the app layer then opens
///    its Cart tab). cancel() cancels both the alarm's PendingIntent and the posted
///    notification (same request code and notification id).
///  - iOS: schedule() adds a UNNotificationRequest with a UNTimeIntervalNotificationTrigger
///    for the time left until the moment (the system delivers it while the app sleeps);
///    the UNUserNotificationCenter delegate's didReceiveNotificationResponse emits
///    activated(). cancel() removes the pending and the delivered request by its one
///    identifier. Permission is asked for on the first schedule().
/// Both are scheduled when the app is suspended, which is when the app layer calls
/// schedule(); the Clock-driven timer of the desktop implementation is not needed there.
/// A tap that starts a stopped process anew is held until activated() has a receiver.
class Notifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void schedule(const QDateTime &moment, const QString &summary, const QString &body) = 0;
    virtual void cancel() = 0;

Q_SIGNALS:
    /// The customer tapped the notification (or chose its action).
    void activated();
};

/// The desktop notification service over the session bus (org.freedesktop.Notifications).
/// The moment is awaited by an in-process timer that follows Clock, so a pinned clock that
/// is advanced brings the notification too. Calls on the bus never wait: without a service
/// (or a bus) nothing is shown, and that is logged once.
class DesktopNotifier : public Notifier
{
    Q_OBJECT
public:
    static constexpr const char *Service = "org.freedesktop.Notifications";
    static constexpr const char *Path = "/org/freedesktop/Notifications";
    static constexpr const char *Interface = "org.freedesktop.Notifications";
    /// How often a pending moment is compared with Clock (the clock may be moved).
    static constexpr int PollMs = 1000;
    /// A service that does not answer within this long counts as missing.
    static constexpr int CallTimeoutMs = 5000;

    /// appName: how the service names the sender; actionLabel: the label of the tap action.
    explicit DesktopNotifier(const QString &appName, const QString &actionLabel,
                             QObject *parent = nullptr);
    /// On another connection than the session bus (tests).
    DesktopNotifier(const QDBusConnection &connection, const QString &appName,
                    const QString &actionLabel, QObject *parent = nullptr);
    ~DesktopNotifier() override;

    void schedule(const QDateTime &moment, const QString &summary, const QString &body) override;
    void cancel() override;
    /// The tap action's label of the notifications shown from now on.
    void setActionLabel(const QString &label) { m_actionLabel = label; }

    /// A moment is waiting to come.
    [[nodiscard]] bool isPending() const { return m_pending; }
    /// The service's id of the notification shown, 0 when none is shown.
    [[nodiscard]] uint shownId() const { return m_shownId; }
    /// The service was found missing (and that was logged).
    [[nodiscard]] bool serviceMissing() const { return m_reportedMissing; }
    /// Notifications that could not be shown (no bus, no service, no answer).
    [[nodiscard]] int failedCalls() const { return m_failedCalls; }

public Q_SLOTS:
    /// Compares the pending moment with Clock now; shows the notification when it has come.
    void poll();

private Q_SLOTS:
    void handleActionInvoked(uint id, const QString &actionKey);
    void handleNotificationClosed(uint id, uint reason);

private:
    void show();
    void close(uint id);
    void reportMissing(const QString &why);
    void armTimer();
    void useBus(const QDBusConnection &connection);
    /// The connection, opened on first use.
    [[nodiscard]] QDBusConnection &bus();

    std::optional<QDBusConnection> m_bus;
    QString m_appName;
    QString m_actionLabel;
    QTimer m_timer;
    bool m_pending = false;
    QDateTime m_moment;
    QString m_summary;
    QString m_body;
    uint m_shownId = 0;
    uint m_lastId = 0; ///< the one shown since the last schedule(), even once closed
    quint64 m_generation = 0; ///< grows with every schedule() and cancel()
    bool m_reportedMissing = false;
    int m_failedCalls = 0;
};

/// Double for tests and for platforms without notifications: records what it is asked.
class FakeNotifier : public Notifier
{
    Q_OBJECT
public:
    struct Call
    {
        QString kind; ///< "schedule" or "cancel"
        QDateTime moment;
        QString summary;
        QString body;
    };

    using Notifier::Notifier;

    void schedule(const QDateTime &moment, const QString &summary, const QString &body) override;
    void cancel() override;

    [[nodiscard]] QList<Call> calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// Something is scheduled or shown.
    [[nodiscard]] bool isScheduled() const { return m_scheduled; }
    /// As if the customer tapped it.
    void tap() { Q_EMIT activated(); }

private:
    QList<Call> m_calls;
    bool m_scheduled = false;
};
