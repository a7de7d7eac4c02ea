// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class Notifier;
class ZELTO_Mobile;

/// The reminder of a closing order while the customer is away from the app.
///
/// When the app goes to the background while the selected delivery date has unsent cart
/// changes, a system notification is scheduled for the moment the deadline watch gives its
/// first warning (ZELTO_Mobile::FirstWarningSecs before the deadline; at once when that
/// moment has passed but the warning has not been given). In the foreground the watch's own pop-up warns instead.
/// The notification is withdrawn when the customer comes back, when no unsent change is
/// left (sent, undone, or dropped at the deadline) and when another deadline is selected.
/// It comes at most once per deadline. A tap on it asks for the Cart tab.
class DeadlineReminder : public QObject
{
    Q_OBJECT
public:
    /// Neither is owned; both must outlive the reminder.
    DeadlineReminder(ZELTO_Mobile *app, Notifier *notifier, QObject *parent = nullptr);

    [[nodiscard]] bool isInBackground() const { return m_background; }
    /// A notification is scheduled or shown.
    [[nodiscard]] bool isScheduled() const { return m_scheduled; }
    /// A line of the selected delivery date holds a change the service has not got yet.
    [[nodiscard]] bool hasUnsentChanges() const;

    [[nodiscard]] static QDateTime reminderMoment(const QDateTime &deadline);
    /// "Your order for Thursday closes at 3:10 p.m.": the delivery date's weekday, the
    /// deadline's time (the customer's deadline, as every text gives it).
    [[nodiscard]] static QString summaryText(const QDateTime &deliveryDate, const QDateTime &deadline);
    [[nodiscard]] static QString bodyText();
    /// The label of the notification's action.
    [[nodiscard]] static QString actionLabel();

public Q_SLOTS:
    /// The app left the foreground (AppLifecycle::suspending).
    void enterBackground();
    /// The app is in front again (AppLifecycle::resumed).
    void enterForeground();

Q_SIGNALS:
    /// The customer tapped the notification: show the Cart tab.
    void cartRequested();

private:
    void review();
    void withdraw();

    QPointer<ZELTO_Mobile> m_app;
    QPointer<Notifier> m_notifier;
    bool m_background = false;
    bool m_scheduled = false;
    QDateTime m_deadline; ///< the deadline the scheduled notification is about
    QDateTime m_moment;   ///< when it comes (or came)
    QDateTime m_remindedDeadline; ///< the last deadline whose notification came
};
