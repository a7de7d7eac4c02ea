// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "platform/clock.h"
#include "services/utils.h"
#include "testhelpers.h"

#include <QTest>

using namespace TestHelpers;

// Checks the arithmetic behind delivery weeks and order deadlines, and the card number checks,
// mostly as Qt Test tables. A function ending in _data fills rows, and Qt Test runs the function
// of the same name without the suffix once for each row, which reads it with QFETCH. Tests whose
// answer depends on the present moment pin Clock first, then build a customer with a delivery day
// and a location and ask Utils about it. Weeks run from Sunday to Saturday throughout.
class tst_Utils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each row, also after a failed one. A failing QCOMPARE leaves the
    // test function at once, so a release at the end of the body would be skipped and the pinned
    // time would leak into the next test.
    void cleanup() { Clock::release(); }
    void weekNumbers_data();
    void weekNumbers();
    void weekNumbersConsecutiveAcrossYearEnd();
    void weekdayOf_data();
    void weekdayOf();
    void unknownWeekday_data();
    void unknownWeekday();
    void thisWeeksDate_data();
    void thisWeeksDate();
    void aroundTheDeadline_data();
    void aroundTheDeadline();
    void dateTextIndependentOfTimeOfDay();
    void cardNumber_data();
    void cardNumber();
};

// Week 1 begins on Sunday, 2 January 2000, and the count runs on without starting again in
// January. For 26 December 2026, 9855 days have passed since then: 9855 / 7 is 1407 whole weeks,
// plus 1 gives 1408.
void tst_Utils::weekNumbers_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");
    QTest::newRow("first Sunday") << QDate(2000, 1, 2) << 1;
    QTest::newRow("first Saturday") << QDate(2000, 1, 8) << 1;
    QTest::newRow("second Sunday") << QDate(2000, 1, 9) << 2;
    // One day before the origin must give 0. A division that truncates toward zero would turn -1 /
    // 7 into 0 and wrongly answer week 1.
    QTest::newRow("day before") << QDate(2000, 1, 1) << 0;
    QTest::newRow("Saturday before year end") << QDate(2026, 12, 26) << 1408;
    QTest::newRow("Sunday before year end") << QDate(2026, 12, 27) << 1409;
    QTest::newRow("New Year's Eve") << QDate(2026, 12, 31) << 1409;
    QTest::newRow("New Year") << QDate(2027, 1, 1) << 1409;
    QTest::newRow("first Sunday of the year") << QDate(2027, 1, 3) << 1410;
}

void tst_Utils::weekNumbers()
{
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(Utils::getWeekIdOfDate(date), week);
    // Any time of that local day.
    QCOMPARE(Utils::getWeekId(QDateTime(date, QTime(23, 59, 59))), week);
    QCOMPARE(Utils::getWeekId(QDateTime(date, QTime(0, 0))), week);
}

// Walks 119 days, up to Sunday, 28 February 2027, and lets the number rise by one on Sundays only.
// A count that restarted or skipped at New Year would fail here even if the table's single dates
// were right.
void tst_Utils::weekNumbersConsecutiveAcrossYearEnd()
{
    QDate d(2026, 11, 1); // a Sunday
    qint32 previous = Utils::getWeekIdOfDate(d);
    for (int i = 1; i < 120; ++i) {
        d = d.addDays(1);
        const qint32 week = Utils::getWeekIdOfDate(d);
        // Qt numbers the days from Monday as 1 to Sunday as 7, while Utils::weekdayOf() counts
        // from Sunday as 0.
        QCOMPARE(week, d.dayOfWeek() == 7 ? previous + 1 : previous);
        previous = week;
    }
}

// Case and surrounding white space are forgiven, but the full English name is required: no short
// forms, no plural, no space inside, no digit.
void tst_Utils::weekdayOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("weekday"); // -1: no weekday
    QTest::newRow("Sunday") << "Sunday" << 0;
    QTest::newRow("lower case") << "monday" << 1;
    QTest::newRow("upper case") << "WEDNESDAY" << 3;
    QTest::newRow("spaces") << "  Tuesday " << 2;
    QTest::newRow("tab and line feed") << "\tSaturday\n" << 6;
    QTest::newRow("abbreviated") << "Thu" << -1;
    QTest::newRow("plural") << "Sundays" << -1;
    QTest::newRow("inner space") << "Fri day" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("number") << "0" << -1;
}

void tst_Utils::weekdayOf()
{
    QFETCH(QString, name);
    QFETCH(int, weekday);
    QCOMPARE(Utils::weekdayOf(name).value_or(-1), weekday);
}

void tst_Utils::unknownWeekday_data()
{
    QTest::addColumn<QString>("day");
    QTest::newRow("empty") << "";
    QTest::newRow("not a day") << "Funday";
    QTest::newRow("abbreviated") << "Sun";
}

void tst_Utils::unknownWeekday()
{
    // Bad input of the answer, never a Sunday: every date is invalid, no week, no deadline.
    QFETCH(QString, day);
    Clock::pin(local(2026, 12, 23, 9));
    const auto c = customer(QStringLiteral("C1"), 1, day);
    QVERIFY(!Utils::hasKnownDeliveryDay(*c));
    QVERIFY(!Utils::getTWOrderDate(*c).isValid());
    QVERIFY(!Utils::getCutOffDate(*c).isValid());
    QVERIFY(!Utils::isBeforeCutoff(*c));
    QVERIFY(!Utils::getNextOrderDate(*c).isValid());
    QVERIFY(!Utils::getNextCutOffDate(*c).isValid());
    QVERIFY(!Utils::getDisplayNextCutOffDate(*c).isValid());
    // No real order week of the pinned date can be 0, since December 2026 lies beyond week 1400,
    // so 0 can stand for "no week".
    QCOMPARE(Utils::getOrderWeekId(*c), 0);
}

// The date asked for is the one in the current Sunday to Saturday week, even when it has passed:
// on Saturday the 26th, Tuesday is still the 22nd and not the 29th.
void tst_Utils::thisWeeksDate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("Tuesday from Monday") << local(2026, 12, 21, 9) << "Tuesday" << local(2026, 12, 22);
    QTest::newRow("Tuesday from Saturday") << local(2026, 12, 26, 9) << "Tuesday" << local(2026, 12, 22);
    QTest::newRow("Sunday from Wednesday") << local(2026, 12, 23, 9) << "Sunday" << local(2026, 12, 20);
    QTest::newRow("Saturday from Sunday") << local(2026, 12, 20, 9) << "Saturday" << local(2026, 12, 26);
    QTest::newRow("case does not matter") << local(2026, 12, 21, 9) << "thursday" << local(2026, 12, 24);
    QTest::newRow("spaces around") << local(2026, 12, 21, 9) << " Thursday\n" << local(2026, 12, 24);
}

void tst_Utils::thisWeeksDate()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, day);
    QFETCH(QDateTime, expected);
    Clock::pin(now);
    const auto c = customer(QStringLiteral("C1"), 1, day);
    QVERIFY(Utils::hasKnownDeliveryDay(*c));
    QCOMPARE(Utils::getTWOrderDate(*c), expected);
    // The deadline is 15:10 on the day before delivery. For a Sunday delivery that day is the
    // Saturday of the previous week: the 20th gives the 19th.
    QCOMPARE(Utils::getCutOffDate(*c), QDateTime(expected.date().addDays(-1), QTime(15, 10)));
    QVERIFY(Utils::getCutOffDate(*c) < Utils::getTWOrderDate(*c));
}

// The column "before" speaks of this week's delivery, "next" is the first delivery that can still
// be ordered, and "weekStep" is how many weeks that lies after the week of "now".
void tst_Utils::aroundTheDeadline_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("location");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QDateTime>("next");
    QTest::addColumn<int>("weekStep");
    QTest::addColumn<QTime>("deadline");
    const QString tuesday = QStringLiteral("Tuesday");
    const QString sunday = QStringLiteral("Sunday");
    const QTime t1510(15, 10);
    const QTime t1410(14, 10);
    QTest::newRow("one second before") << tuesday << 1 << local(2026, 12, 21, 15, 9, 59) << true << local(2026, 12, 22) << 0 << t1510;
    // The deadline itself already counts as missed, so the comparison must stay strict: at
    // 15:10:00 the order moves a week on, from the 22nd to the 29th.
    QTest::newRow("at the deadline") << tuesday << 1 << local(2026, 12, 21, 15, 10, 0) << false << local(2026, 12, 29) << 1 << t1510;
    QTest::newRow("one second after") << tuesday << 1 << local(2026, 12, 21, 15, 10, 1) << false << local(2026, 12, 29) << 1 << t1510;
    QTest::newRow("delivery day itself") << tuesday << 1 << local(2026, 12, 22, 8) << false << local(2026, 12, 29) << 1 << t1510;
    // This week's Sunday lies behind all week; tomorrow's deadline is Saturday's.
    QTest::newRow("Sunday, Saturday before") << sunday << 1 << local(2026, 12, 26, 15, 9, 59) << false << local(2026, 12, 27) << 1 << t1510;
    // Saturday the 26th is in week 1408. With the deadline for Sunday the 27th gone, the next
    // delivery is 3 January in week 1410, hence a step of 2.
    QTest::newRow("Sunday, Saturday after") << sunday << 1 << local(2026, 12, 26, 15, 10) << false << local(2027, 1, 3) << 2 << t1510;
    QTest::newRow("Sunday, on the day") << sunday << 1 << local(2026, 12, 27, 9) << false << local(2027, 1, 3) << 1 << t1510;
    // Location 4 is given (and held to) 14:10; the other locations keep 15:10.
    QTest::newRow("4, one second before") << tuesday << 4 << local(2026, 12, 21, 14, 9, 59) << true << local(2026, 12, 22) << 0 << t1410;
    QTest::newRow("4, at its deadline") << tuesday << 4 << local(2026, 12, 21, 14, 10) << false << local(2026, 12, 29) << 1 << t1410;
    // At 14:30 location 4 is past its own 14:10 but not past 15:10, so this row fails if the
    // common deadline is used for it.
    QTest::newRow("4, before the service's") << tuesday << 4 << local(2026, 12, 21, 14, 30) << false << local(2026, 12, 29) << 1 << t1410;
    QTest::newRow("8 at 14:30") << tuesday << 8 << local(2026, 12, 21, 14, 30) << true << local(2026, 12, 22) << 0 << t1510;
    QTest::newRow("3 (US) at 14:30") << tuesday << 3 << local(2026, 12, 21, 14, 30) << true << local(2026, 12, 22) << 0 << t1510;
}

void tst_Utils::aroundTheDeadline()
{
    QFETCH(QString, day);
    QFETCH(int, location);
    QFETCH(QDateTime, now);
    QFETCH(bool, before);
    QFETCH(QDateTime, next);
    QFETCH(int, weekStep);
    QFETCH(QTime, deadline);
    Clock::pin(now);
    const auto c = customer(QStringLiteral("C1"), location, day);
    QCOMPARE(Utils::isBeforeCutoff(*c), before);
    // Ties the yes or no answer to the date the same class reports, so that the two cannot drift
    // apart.
    QCOMPARE(Utils::isBeforeCutoff(*c), Utils::getCutOffDate(*c) > now);
    QCOMPARE(Utils::getNextOrderDate(*c), next);
    QCOMPARE(Utils::getOrderWeekId(*c), Utils::getWeekId(now) + weekStep);
    const QDateTime nextDeadline = Utils::getNextCutOffDate(*c);
    QCOMPARE(nextDeadline, QDateTime(next.date().addDays(-1), deadline));
    QCOMPARE(nextDeadline, Utils::cutOffOf(next.date(), location));
    // Whatever the row, the deadline offered next must still lie ahead, or the customer would be
    // shown one that can no longer be met.
    QVERIFY(nextDeadline > now);
    QVERIFY(nextDeadline <= Utils::cutOffOf(next.date())); // never later than the service's
    QCOMPARE(Utils::getDisplayNextCutOffDate(*c), nextDeadline);
}

// The pinned day is Monday and Friday's deadline falls on Thursday, so all five hours must name
// the same delivery at midnight. A time of day carried over from the clock would show up here.
void tst_Utils::dateTextIndependentOfTimeOfDay()
{
    const auto c = customer(QStringLiteral("C1"), 1, QStringLiteral("Friday"));
    QString first;
    for (int hour : { 0, 6, 12, 15, 23 }) {
        Clock::pin(local(2026, 12, 21, hour, 30));
        const QString text = Utils::getNextOrderDate(*c).toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(Utils::getNextOrderDate(*c).time(), QTime(0, 0));
        if (first.isEmpty())
            first = text;
        QCOMPARE(text, first);
    }
    QCOMPARE(first, QStringLiteral("2026-12-25"));
}

// Validity and type are separate answers: a number can pass the check digit and have no known
// type, or have a type and fail the check. The type is -1 when prefix and length match no known
// card.
void tst_Utils::cardNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("type");
    QTest::newRow("empty") << "" << false << -1;
    QTest::newRow("visa 16") << "4111111111111111" << true << 3;
    QTest::newRow("visa 13") << "4222222222222" << true << 3;
    QTest::newRow("visa 19") << "4111111111111111110" << true << 3;
    QTest::newRow("visa 15 digits") << "411111111111116" << true << -1;
    // By the Luhn sum the first fifteen digits give 29, so a last digit of 1 makes 30 and passes,
    // while 2 makes 31 and fails. The type looks at prefix and length only and stays 3.
    QTest::newRow("visa bad check digit") << "4111111111111112" << false << 3;
    QTest::newRow("mastercard 55") << "5555555555554444" << true << 1;
    QTest::newRow("mastercard 51") << "5105105105105100" << true << 1;
    QTest::newRow("mastercard 2221") << "2221000000000009" << true << 1;
    // The upper end of the range 2221 to 2720; the row after it, 2721, is just outside.
    QTest::newRow("mastercard 2720") << "2720992720992729" << true << 1;
    QTest::newRow("2721 is not mastercard") << "2721000000000004" << true << -1;
    QTest::newRow("56 is not mastercard") << "5600000000000003" << true << -1;
    QTest::newRow("amex 34") << "343434343434343" << true << 9;
    QTest::newRow("amex 37") << "378282246310005" << true << 9;
    QTest::newRow("amex 16 digits") << "3782822463100051" << false << -1;
    QTest::newRow("discover") << "6011111111111117" << true << -1;
    QTest::newRow("spaces") << "4111 1111 1111 1111" << false << -1;
    QTest::newRow("letters") << "4111abcd11111111" << false << -1;
}

void tst_Utils::cardNumber()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QFETCH(int, type);
    QCOMPARE(Utils::ValidateCardNumber(number), valid);
    QCOMPARE(Utils::getValidCardType(number), type);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_Utils)
#include "tst_utils.moc"
