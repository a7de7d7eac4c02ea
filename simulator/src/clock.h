// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// The service's notion of "now": the real clock, or a pinned start that then runs on.
class Clock
{
public:
    static void pin(const QDateTime &start);
    [[nodiscard]] static QDateTime now();

    // Week 1 starts on Sunday 2000-01-02.
    [[nodiscard]] static int weekId(const QDate &date);
    // Order deadline of a delivery date: 15:10 local time on the day before.
    [[nodiscard]] static QDateTime deadline(const QDate &deliveryDate);
    // 1 = Monday ... 7 = Sunday (QDate numbering); 0 for an unknown name.
    [[nodiscard]] static int weekdayNumber(const QString &englishName);
    [[nodiscard]] static QString weekdayName(int qtDayOfWeek);
    // The delivery date on that weekday within the current Sunday-to-Saturday week.
    [[nodiscard]] static QDate thisWeekDate(const QString &deliveryDay, const QDateTime &now);
    // This week's date while its deadline is ahead, else a week later.
    [[nodiscard]] static QDate nextOrderDate(const QString &deliveryDay, const QDateTime &now);
    [[nodiscard]] static QDate sundayOf(const QDate &date);

private:
    static QDateTime s_start;
    static QElapsedTimer s_elapsed;
};
