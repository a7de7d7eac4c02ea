// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "dateformat.h"

#include "app/language.h"

QLocale DateFormat::locale()
{
    return Language::isFrench() ? QLocale(QLocale::French, QLocale::Canada)
                                : QLocale(QLocale::English, QLocale::Canada);
}

QString DateFormat::longDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Written out rather than the locale's long format, which differs between Qt's
    // locale data versions.
    return locale().toString(date, Language::isFrench() ? QStringLiteral("dddd d MMMM yyyy")
                                                        : QStringLiteral("dddd, MMMM d, yyyy"));
}

QString DateFormat::shortDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return locale().toString(date, Language::isFrench() ? QStringLiteral("ddd d MMM")
                                                        : QStringLiteral("ddd, MMM d"));
}

QString DateFormat::time(const QTime &time)
{
    if (!time.isValid())
        return {};
    // en_CA's twelve-hour form in its own lower-case "a.m."/"p.m." (Qt's "AP" would
    // capitalize them); fr_CA's "15 h 10".
    return locale().toString(time, Language::isFrench() ? QStringLiteral("HH' h 'mm") : QStringLiteral("h:mm ap"));
}

QString DateFormat::deadline(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    const QDateTime local = when.toLocalTime();
    //: A deadline: %1 the long date ("Monday, January 4, 2027"), %2 the time ("2:10 p.m.")
    return tr("%1 at %2").arg(longDate(local.date()), time(local.time()));
}

QString DateFormat::weekday(const QDate &date)
{
    return date.isValid() ? locale().dayName(date.dayOfWeek(), QLocale::LongFormat) : QString();
}

QString DateFormat::weekdayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? locale().dayName(dayOfWeek, QLocale::LongFormat) : QString();
}

QString DateFormat::shortMonth(int month)
{
    return month >= 1 && month <= 12 ? locale().monthName(month, QLocale::ShortFormat) : QString();
}

QString DateFormat::format(const QDateTime &when, Style style)
{
    if (!when.isValid())
        return {};
    const QDateTime local = when.toLocalTime();
    switch (style) {
    case Style::Long:
        return longDate(local.date());
    case Style::Short:
        return shortDate(local.date());
    case Style::Time:
        return time(local.time());
    case Style::Deadline:
        return deadline(local);
    case Style::Weekday:
        return weekday(local.date());
    }
    return {};
}
