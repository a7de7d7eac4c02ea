// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "clock.h"

#include <cmath>

// Supplies the current time and the delivery calendar computed from it. Once pinned, the time is
// the pinned start plus a monotonic timer's reading, so later changes to the system clock don't
// move it. The calendar functions take their dates as arguments.
QDateTime Clock::s_start;
QElapsedTimer Clock::s_elapsed;

void Clock::pin(const QDateTime &start)
{
    s_start = start;
    s_elapsed.start();
}

QDateTime Clock::now()
{
    if (!s_start.isValid())
        return QDateTime::currentDateTime();
    return s_start.addMSecs(s_elapsed.elapsed()).toLocalTime();
}

int Clock::weekId(const QDate &date)
{
    const qint64 days = QDate(2000, 1, 2).daysTo(date);
    // Floor, not truncation: 2000-01-01 is day -1, and -1/7 floors to -1, giving week 0 instead of
    // 1.
    return 1 + static_cast<int>(std::floor(static_cast<double>(days) / 7.0));
}

QDateTime Clock::deadline(const QDate &deliveryDate)
{
    return QDateTime(deliveryDate.addDays(-1), QTime(15, 10));
}

int Clock::weekdayNumber(const QString &englishName)
{
    static const char *const names[] = {"monday", "tuesday", "wednesday", "thursday",
                                        "friday", "saturday", "sunday"};
    const QString n = englishName.trimmed().toLower();
    for (int i = 0; i < 7; ++i) {
        if (n == QLatin1String(names[i]))
            return i + 1;
    }
    return 0;
}

QString Clock::weekdayName(int qtDayOfWeek)
{
    static const char *const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                        "Friday", "Saturday", "Sunday"};
    if (qtDayOfWeek < 1 || qtDayOfWeek > 7)
        return {};
    return QString::fromLatin1(names[qtDayOfWeek - 1]);
}

QDate Clock::sundayOf(const QDate &date)
{
    // Sunday is 7 in Qt, and 7 % 7 = 0 keeps it in place; Wednesday goes back 3 days.
    return date.addDays(-(date.dayOfWeek() % 7));
}

QDate Clock::thisWeekDate(const QString &deliveryDay, const QDateTime &now)
{
    const int wd = weekdayNumber(deliveryDay);
    const QDate sunday = sundayOf(now.date());
    // An unknown day name falls back to the Sunday.
    return sunday.addDays(wd == 0 ? 0 : wd % 7);
}

QDate Clock::nextOrderDate(const QString &deliveryDay, const QDateTime &now)
{
    QDate d = thisWeekDate(deliveryDay, now);
    while (deadline(d) <= now)
        d = d.addDays(7);
    return d;
}
