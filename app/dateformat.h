// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

/// The app's one set of date and time forms, in the language shown (Language), as
/// Canadian readers write them:
/// - Long: "Tuesday, January 5, 2027" / "mardi 5 janvier 2027", wherever a date stands
///   on its own or in a sentence;
/// - Short: "Tue, Jan 5" / "mar. 5 janv.", where space is short (headers, buttons,
///   calendar captions, week columns);
/// - Time: "3:10 p.m." / "15 h 10" (the en_CA and fr_CA forms: twelve hours with
///   "a.m."/"p.m." in English, "h" between hours and minutes in French);
/// - Deadline: a long date with its time, "Monday, January 4, 2027 at 2:10 p.m." /
///   "lundi 4 janvier 2027 à 14 h 10".
/// Dates the service or its documents read stay "yyyy-MM-dd" and are not made here.
class DateFormat
{
    Q_DECLARE_TR_FUNCTIONS(DateFormat)
public:
    enum class Style { Long, Short, Time, Deadline, Weekday };

    /// The locale whose names and forms the shown dates follow: en_CA or fr_CA.
    [[nodiscard]] static QLocale locale();

    /// Local date (and time) of a moment in a style; empty for an invalid moment.
    [[nodiscard]] static QString format(const QDateTime &when, Style style);
    [[nodiscard]] static QString longDate(const QDate &date);
    [[nodiscard]] static QString shortDate(const QDate &date);
    [[nodiscard]] static QString time(const QTime &time);
    [[nodiscard]] static QString deadline(const QDateTime &when);
    /// The weekday's full name ("Thursday", "jeudi").
    [[nodiscard]] static QString weekday(const QDate &date);
    /// The same for a day of the week (1 Monday .. 7 Sunday).
    [[nodiscard]] static QString weekdayName(int dayOfWeek);
    /// The month's short name ("Jan", "janv."), for calendar captions.
    [[nodiscard]] static QString shortMonth(int month);
};
