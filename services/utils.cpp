// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "utils.h"

#include "platform/clock.h"

#include <array>

namespace {
// Turns a customer's delivery weekday into this week's date, the next open date and their
// deadlines, numbers the weeks, and checks card numbers. A weekday name becomes an index from 0
// for Sunday, which is added to the Sunday of the current local week; the deadline then falls on
// the day before. An unknown weekday gives an invalid date that the later steps pass on, ending as
// an invalid deadline, false or week 0. Nothing is kept between calls, so results change only with
// the arguments, the clock and the local time zone.
constexpr std::array<const char *, 7> WeekdayNames = { "Sunday", "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday" };
const QDate WeekOne(2000, 1, 2); // a Sunday

// Rounds towards minus infinity, where C++ division drops the fraction. 2000-01-01 lies -1 days
// from WeekOne: plain -1 / 7 is 0 and would put it in week 1, but here it gives -1 and so week 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

QDate sundayOf(const QDate &date)
{
    return date.addDays(-(date.dayOfWeek() % 7)); // dayOfWeek: Monday 1 .. Sunday 7
}

} // namespace

bool Utils::isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<int> Utils::weekdayOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    for (int i = 0; i < int(WeekdayNames.size()); ++i) {
        if (trimmed.compare(QLatin1String(WeekdayNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

int Utils::weekdayOfDate(const QDate &date)
{
    return date.dayOfWeek() % 7; // dayOfWeek: Monday 1 .. Sunday 7
}

bool Utils::hasKnownDeliveryDay(const zeltoUser &customer)
{
    return weekdayOf(customer.DeliveryDay).has_value();
}

QString Utils::weekdayName(const QDate &date)
{
    // weekdayOfDate gives 0 for an invalid date, which would read as Sunday.
    if (!date.isValid())
        return {};
    return QLatin1String(WeekdayNames[weekdayOfDate(date)]);
}

qint32 Utils::getWeekIdOfDate(const QDate &date)
{
    if (!date.isValid())
        return 0;
    return qint32(1 + floorDiv(WeekOne.daysTo(date), 7));
}

qint32 Utils::getWeekId(const QDateTime &moment)
{
    return getWeekIdOfDate(moment.toLocalTime().date());
}

QDateTime Utils::midnight(const QDate &date)
{
    return date.startOfDay(); // local time; the first moment of the day where midnight is skipped
}

QDateTime Utils::cutOffOf(const QDate &deliveryDate)
{
    if (!deliveryDate.isValid())
        return {};
    return QDateTime(deliveryDate.addDays(-1), QTime(CutOffHour, CutOffMinute));
}

QDateTime Utils::cutOffOf(const QDate &deliveryDate, qint32 location)
{
    if (!deliveryDate.isValid())
        return {};
    const int hour = location == EarlyCutOffLocation ? EarlyCutOffHour : CutOffHour;
    return QDateTime(deliveryDate.addDays(-1), QTime(hour, CutOffMinute));
}

QDateTime Utils::getTWOrderDate(const zeltoUser &customer)
{
    const std::optional<int> weekday = weekdayOf(customer.DeliveryDay);
    if (!weekday)
        return {};
    const QDate today = Clock::now().toLocalTime().date();
    return midnight(sundayOf(today).addDays(*weekday));
}

QDateTime Utils::getCutOffDate(const zeltoUser &customer)
{
    return cutOffOf(getTWOrderDate(customer).date(), customer.Location);
}

bool Utils::isBeforeCutoff(const zeltoUser &customer)
{
    const QDateTime deadline = getCutOffDate(customer);
    return deadline.isValid() && deadline > Clock::now();
}

// Starts from this week's date and steps on by whole weeks, so the weekday stays the same. A
// deadline equal to now counts as passed, as in isBeforeCutoff. For a Sunday delivery at
// 2000-01-08 15:10, outside location 4, both 01-02 and 01-09 are closed and the result is 01-16.
QDateTime Utils::getNextOrderDate(const zeltoUser &customer)
{
    const std::optional<int> weekday = weekdayOf(customer.DeliveryDay);
    if (!weekday)
        return {};
    // One reading of the clock for both the date and the deadline test.
    const QDateTime now = Clock::now();
    const QDate today = now.toLocalTime().date();
    QDate date = sundayOf(today).addDays(*weekday);
    // A week later once this week's deadline has passed. For a Sunday delivery this week's
    // date already lies behind, so on Saturday after the deadline the next open date is a
    // further week on: the result's deadline is always ahead.
    while (cutOffOf(date, customer.Location) <= now)
        date = date.addDays(7);
    return midnight(date);
}

QDateTime Utils::getNextCutOffDate(const zeltoUser &customer)
{
    return cutOffOf(getNextOrderDate(customer).date(), customer.Location);
}

QDateTime Utils::getDisplayNextCutOffDate(const zeltoUser &customer)
{
    return getNextCutOffDate(customer);
}

qint32 Utils::getOrderWeekId(const zeltoUser &customer)
{
    return getWeekIdOfDate(getNextOrderDate(customer).date());
}

bool Utils::ValidateCardNumber(const QString &number)
{
    if (!isDigits(number))
        return false;
    // From the right, every second digit is doubled, less 9 when that exceeds 9, which equals
    // adding its two digits: 7 gives 14, then 5. For "18" the sum is 8 + 2 = 10, which passes.
    int sum = 0;
    bool doubleIt = false;
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        int d = number.at(i).unicode() - '0';
        if (doubleIt) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        doubleIt = !doubleIt;
    }
    return sum % 10 == 0;
}

qint32 Utils::getValidCardType(const QString &number)
{
    if (!isDigits(number))
        return -1;
    const qsizetype length = number.size();
    // -1 marks too few digits and lies outside the ranges tested below.
    const int two = length >= 2 ? number.left(2).toInt() : -1;
    const int four = length >= 4 ? number.left(4).toInt() : -1;
    if (number.startsWith(u'4') && (length == 13 || length == 16 || length == 19))
        return 3;
    if (length == 16 && ((two >= 51 && two <= 55) || (four >= 2221 && four <= 2720)))
        return 1;
    if (length == 15 && (two == 34 || two == 37))
        return 9;
    return -1;
}
