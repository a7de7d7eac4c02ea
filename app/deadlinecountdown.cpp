// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "deadlinecountdown.h"

#include "app/dateformat.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
constexpr qint64 MinuteMsecs = 60 * 1000;
constexpr qint64 HourMinutes = 60;
constexpr qint64 DayMinutes = 24 * HourMinutes;
// A weekday names the delivery day unambiguously only within the coming six days.
constexpr qint64 WeekdayNamedDays = 6;
} // namespace

DeadlineCountdown::DeadlineCountdown(ZELTO_Mobile *app, QObject *parent)
    : QObject(parent), m_app(app)
{
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &DeadlineCountdown::refresh);
    connect(Clock::jumps(), &ClockJumps::jumped, this, &DeadlineCountdown::refresh);
    connect(app, &ZELTO_Mobile::selectedDeadlineChanged, this, &DeadlineCountdown::refresh);
    connect(app, &ZELTO_Mobile::selectedDeliveryDateChanged, this, &DeadlineCountdown::refresh);
    connect(app, &ZELTO_Mobile::userChanged, this, &DeadlineCountdown::refresh);
    connect(app, &ZELTO_Mobile::loggedInChanged, this, &DeadlineCountdown::refresh);
    // A new translation (another language chosen) is announced to the application object.
    if (QCoreApplication *core = QCoreApplication::instance())
        core->installEventFilter(this);
    refresh();
}

QString DeadlineCountdown::durationText(qint64 minutes)
{
    if (minutes <= 0) {
        //: The whole time left to change an order, at the start of "%1 left to change ..."
        return tr("Less than a minute");
    }
    const auto n = [](qint64 v) { return static_cast<int>(v); };
    if (minutes >= DayMinutes) {
        const qint64 days = minutes / DayMinutes;
        const qint64 hours = (minutes % DayMinutes) / HourMinutes;
        //: Whole days left to change an order
        QString text = days == 1 ? tr("1 day") : tr("%n days", "", n(days));
        if (hours > 0)
            //: Hours left besides the days or before the minutes (abbreviated)
            text += QLatin1Char(' ') + tr("%n h", "", n(hours));
        return text;
    }
    const qint64 hours = minutes / HourMinutes;
    const qint64 rest = minutes % HourMinutes;
    QString text;
    if (hours > 0)
        text = tr("%n h", "", n(hours));
    if (rest > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        //: Minutes left to change an order (abbreviated)
        text += tr("%n min", "", n(rest));
    }
    return text;
}

DeadlineCountdown::State DeadlineCountdown::evaluate(const QDateTime &now, const QDateTime &deliveryDate,
                                                     const QDateTime &deadline)
{
    State state;
    if (!now.isValid() || !deliveryDate.isValid() || !deadline.isValid())
        return state;
    const qint64 left = now.msecsTo(deadline);
    if (left <= 0)
        return state; // from the deadline on, no change is accepted
    const QDate day = deliveryDate.date();
    const QString duration = durationText(left / MinuteMsecs);
    if (now.date().daysTo(day) <= WeekdayNamedDays) {
        //: %1: time left ("2 h 14 min"), %2: weekday of the delivery ("Thursday")
        state.text = tr("%1 left to change %2's order").arg(duration, DateFormat::weekday(day));
    } else {
        //: %1: time left ("6 days 23 h"), %2: date of the delivery ("Tuesday, May 12, 2026")
        state.text = tr("%1 left to change the order for %2").arg(duration, DateFormat::longDate(day));
    }
    state.shown = true;
    state.warning = left < WarningMsecs;
    // Rounded down, the text changes just after each whole minute before the deadline.
    state.nextChangeMsecs = left % MinuteMsecs + 1;
    return state;
}

void DeadlineCountdown::refresh()
{
    State next;
    if (m_app->IsLoggedIn())
        next = evaluate(Clock::now(), m_app->selectedDeliveryDate(), m_app->selectedDeadline());
    const State previous = m_state;
    m_state = next;
    // A pinned clock moves only when told to, and says so (Clock::jumps()).
    if (next.nextChangeMsecs >= 0 && !Clock::isPinned())
        m_tick.start(static_cast<int>(next.nextChangeMsecs));
    else
        m_tick.stop();
    if (previous.text != next.text)
        Q_EMIT textChanged();
    if (previous.warning != next.warning)
        Q_EMIT warningChanged();
    if (previous.shown != next.shown)
        Q_EMIT shownChanged();
}

bool DeadlineCountdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance()
        && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange))
        refresh();
    return QObject::eventFilter(watched, event);
}
