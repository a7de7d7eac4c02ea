// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deadlinereminder.h"

#include "app/cartintent.h"
#include "app/dateformat.h"
#include "app/deadline.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "services/records.h"

#include <algorithm>

DeadlineReminder::DeadlineReminder(ZELTO_Mobile *app, Notifier *notifier, QObject *parent)
    : QObject(parent), m_app(app), m_notifier(notifier)
{
    Q_ASSERT(app && notifier);
    // Changes made while away (an order sent as the app left, the roll-over at the
    // deadline, a sign-out) decide whether the reminder still holds.
    connect(app, &ZELTO_Mobile::productChanged, this, &DeadlineReminder::review);
    connect(app, &ZELTO_Mobile::productsChanged, this, &DeadlineReminder::review);
    connect(app, &ZELTO_Mobile::shoppingCartChanged, this, &DeadlineReminder::review);
    connect(app, &ZELTO_Mobile::selectedDeadlineChanged, this, &DeadlineReminder::review);
    connect(app, &ZELTO_Mobile::selectedDeliveryDateChanged, this, &DeadlineReminder::review);
    connect(app, &ZELTO_Mobile::userChanged, this, &DeadlineReminder::review);
    // Also a tap that started the process anew (phones), which scheduled nothing itself.
    connect(notifier, &Notifier::activated, this, [this] {
        if (m_scheduled)
            m_remindedDeadline = m_deadline;
        Q_EMIT cartRequested();
    });
}

QDateTime DeadlineReminder::reminderMoment(const QDateTime &deadline)
{
    return deadline.addSecs(-ZELTO_Mobile::FirstWarningSecs);
}

QString DeadlineReminder::summaryText(const QDateTime &deliveryDate, const QDateTime &deadline)
{
    return tr("Your order for %1 closes at %2")
        .arg(DateFormat::weekday(deliveryDate.toLocalTime().date()), Deadline::timeText(deadline));
}

QString DeadlineReminder::bodyText()
{
    return tr("You have changes in your cart that are not sent yet. Send them before the order closes.");
}

QString DeadlineReminder::actionLabel()
{
    return tr("Open the cart");
}

bool DeadlineReminder::hasUnsentChanges() const
{
    if (!m_app || !m_app->selectedDeliveryDate().isValid())
        return false;
    // Every line of the date, whatever filter a screen set: the roll-over drops them all.
    const QString date = ZELTO_Mobile::dateToString(m_app->selectedDeliveryDate());
    const QList<CartIntent::Change> changes = m_app->cartIntent()->unsentChanges(date);
    return std::any_of(changes.cbegin(), changes.cend(),
                       [](const CartIntent::Change &c) { return c.line->Item_SubCatGroupID != 7; });
}

void DeadlineReminder::enterBackground()
{
    m_background = true;
    review();
}

void DeadlineReminder::enterForeground()
{
    m_background = false;
    // Back in the app, the watch's pop-up takes over; a notification left behind would
    // only repeat it.
    withdraw();
}

void DeadlineReminder::withdraw()
{
    if (!m_scheduled)
        return;
    if (Clock::now() >= m_moment)
        m_remindedDeadline = m_deadline; // it came: not again for this deadline
    m_scheduled = false;
    if (m_notifier)
        m_notifier->cancel();
}

void DeadlineReminder::review()
{
    if (!m_background || !m_app || !m_notifier)
        return;
    const QDateTime deadline = m_app->selectedDeadline();
    const bool holds = m_app->IsLoggedIn() && deadline.isValid() && hasUnsentChanges();
    if (m_scheduled && (!holds || deadline != m_deadline))
        withdraw();
    if (!holds || m_scheduled)
        return;
    if (m_remindedDeadline.isValid() && deadline == m_remindedDeadline)
        return;
    const QDateTime now = Clock::now();
    // Warned in the app already, or the watch's final warning is due: nothing left to
    // remind of.
    if (m_app->alertBefore15 || now >= deadline.addSecs(-ZELTO_Mobile::FinalWarningSecs))
        return;
    m_deadline = deadline;
    m_moment = std::max(reminderMoment(deadline), now);
    m_scheduled = true;
    m_notifier->schedule(m_moment, summaryText(m_app->selectedDeliveryDate(), deadline), bodyText());
}
