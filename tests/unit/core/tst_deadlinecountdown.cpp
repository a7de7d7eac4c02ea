// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/deadlinecountdown.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "testhelpers.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace TestHelpers;

namespace {
// Checks the text, visibility and warning state of the countdown to an order deadline. The table
// rows pass fixed times straight to DeadlineCountdown::evaluate, while the other tests attach a
// countdown to a ZELTO_Mobile session and change its customer, date, deadline or the clock. Most
// of those pin Clock, so the expected minutes are exact, and they call the deadline watch by hand
// instead of waiting for its timer. The last test runs on the system clock and needs the event
// loop.
const QTimeZone Vancouver("America/Vancouver");

// The zone is given explicitly, so the rows that cross a clock change give the same result
// whatever zone the test machine uses.
QDateTime at(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Vancouver);
}

// Delivery on Wednesday 2026-12-23; deadline Tuesday 15:10.
const QDateTime Delivery = local(2026, 12, 23);
const QDateTime Deadline = local(2026, 12, 22, 15, 10);

// Calling this again sets a new customer but the same date and deadline, so a test can use it to
// supply whichever of the three was missing.
void shopFor(ZELTO_Mobile &s, const QDateTime &delivery, const QDateTime &deadline)
{
    s.setUser(customer(QStringLiteral("C1"), 1, QStringLiteral("Wednesday")));
    s.setSelectedDeliveryDate(delivery);
    s.setSelectedDeadline(deadline);
}
} // namespace

class tst_DeadlineCountdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, even a failed one, so a pinned
    // time can't leak into the next. ticksAtTheMinuteBoundary depends on that.
    void cleanup() { Clock::release(); }
    void evaluate_data();
    void evaluate();
    void followsThePinnedClock();
    void hiddenWithoutCustomerOrDate_data();
    void hiddenWithoutCustomerOrDate();
    void countsDownToTheDateAfterRollOver();
    void hiddenWhenTheWatchLeavesAPassedDeadline();
    void ticksAtTheMinuteBoundary();
};

void tst_DeadlineCountdown::evaluate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("delivery");
    QTest::addColumn<QDateTime>("deadline");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("text");
    // Milliseconds until the count needs working out again, or -1 when nothing is shown. The
    // expected values are the time left modulo one minute, plus 1: at an exact minute the text
    // still holds, and one millisecond later it is out of date.
    QTest::addColumn<qint64>("nextChange");

    const QDate wed(2026, 12, 23);
    const QDateTime t = at(2026, 12, 22, 15, 10);
    const QString ord = QStringLiteral(" left to change Wednesday's order");

    QTest::newRow("days and hours") << at(2026, 12, 20, 12, 0) << wed << t << true << false
                                    << QStringLiteral("2 days 3 h") + ord << qint64(1);
    // 2 days 3 h 11 min are left. From one day up the minutes are dropped, so the text equals the
    // row above, yet the next change is still due at the minute.
    QTest::newRow("days: minutes left out") << at(2026, 12, 20, 11, 59) << wed << t << true << false
                                            << QStringLiteral("2 days 3 h") + ord << qint64(1);
    // A zero hour part is left out, so exactly 24 hours read "1 day" and not "1 day 0 h".
    QTest::newRow("one whole day") << at(2026, 12, 21, 15, 10) << wed << t << true << false
                                   << QStringLiteral("1 day") + ord << qint64(1);
    QTest::newRow("a day and an hour") << at(2026, 12, 21, 14, 10) << wed << t << true << false
                                       << QStringLiteral("1 day 1 h") + ord << qint64(1);
    QTest::newRow("under a day") << at(2026, 12, 21, 15, 11) << wed << t << true << false
                                 << QStringLiteral("23 h 59 min") + ord << qint64(1);
    QTest::newRow("hours and minutes") << at(2026, 12, 22, 12, 56) << wed << t << true << false
                                       << QStringLiteral("2 h 14 min") + ord << qint64(1);
    QTest::newRow("whole hours") << at(2026, 12, 22, 13, 10) << wed << t << true << false
                                 << QStringLiteral("2 h") + ord << qint64(1);
    // The warning needs strictly less than an hour; at exactly 60 minutes it is still off.
    QTest::newRow("an hour before: no warning yet") << at(2026, 12, 22, 14, 10) << wed << t << true << false
                                                    << QStringLiteral("1 h") + ord << qint64(1);
    // 59 min 59 s are left. The text stays "59 min" for 59000 ms, down to exactly 59 minutes, and
    // changes one millisecond later, hence 59001.
    QTest::newRow("last hour warns") << at(2026, 12, 22, 14, 10, 1) << wed << t << true << true
                                     << QStringLiteral("59 min") + ord << qint64(59001);
    QTest::newRow("rounded down, mid-minute") << at(2026, 12, 22, 14, 55, 30) << wed << t << true << true
                                              << QStringLiteral("14 min") + ord << qint64(30001);
    QTest::newRow("one minute") << at(2026, 12, 22, 15, 9) << wed << t << true << true
                                << QStringLiteral("1 min") + ord << qint64(1);
    // 59 seconds round down to zero minutes, which gets its own wording instead of "0 min".
    QTest::newRow("last minute") << at(2026, 12, 22, 15, 9, 1) << wed << t << true << true
                                 << QStringLiteral("Less than a minute") + ord << qint64(59001);
    // The deadline itself already counts as passed: no text, no warning and no further change to
    // wait for.
    QTest::newRow("at the deadline") << t << wed << t << false << false << QString() << qint64(-1);
    QTest::newRow("after the deadline") << at(2026, 12, 22, 15, 10, 30) << wed << t << false << false
                                        << QString() << qint64(-1);
    QTest::newRow("a day after the deadline") << at(2026, 12, 23, 15, 10) << wed << t << false << false
                                              << QString() << qint64(-1);

    // Named by weekday up to six days ahead; a week ahead the weekday is today's.
    QTest::newRow("six days ahead: weekday") << at(2026, 12, 17, 10, 0) << wed << t << true << false
                                             << QStringLiteral("5 days 5 h") + ord << qint64(1);
    // Delivery is exactly seven days after today, so "Wednesday's order" could be taken for
    // today's; the full date is expected instead.
    QTest::newRow("seven days ahead: date") << at(2026, 12, 23, 10, 0) << QDate(2026, 12, 30)
                                            << at(2026, 12, 29, 15, 10) << true << false
                                            << QStringLiteral("6 days 5 h left to change the order for Wednesday, December 30, 2026")
                                            << qint64(1);

    // Real time left, not the difference of the clock faces.
    QTest::newRow("over the spring change") << at(2026, 3, 7, 15, 10) << QDate(2026, 3, 10)
                                            << at(2026, 3, 9, 15, 10) << true << false
                                            << QStringLiteral("1 day 23 h left to change Tuesday's order")
                                            << qint64(1);
    // The clock faces are 16 hours apart, but one hour is skipped in the night, so 15 are left.
    QTest::newRow("over the spring change, hours") << at(2026, 3, 7, 23, 10) << QDate(2026, 3, 9)
                                                   << at(2026, 3, 8, 15, 10) << true << false
                                                   << QStringLiteral("15 h left to change Monday's order")
                                                   << qint64(1);
    // The same clock time two days later is 49 hours away because one hour is repeated, which
    // gives 2 days 1 h.
    QTest::newRow("over the autumn change") << at(2026, 10, 31, 15, 10) << QDate(2026, 11, 3)
                                            << at(2026, 11, 2, 15, 10) << true << false
                                            << QStringLiteral("2 days 1 h left to change Tuesday's order")
                                            << qint64(1);
    // The deadline is built with addSecs, in real time. If 1:30 is its first pass, 50 minutes
    // later the clock shows 1:20, so comparing clock faces would put the deadline in the past.
    QTest::newRow("repeated hour, last hour") << at(2026, 11, 1, 1, 30) << QDate(2026, 11, 2)
                                              << at(2026, 11, 1, 1, 30).addSecs(50 * 60) << true << true
                                              << QStringLiteral("50 min left to change Monday's order")
                                              << qint64(1);

    QTest::newRow("no deadline") << at(2026, 12, 22, 12, 0) << wed << QDateTime() << false << false
                                 << QString() << qint64(-1);
    QTest::newRow("no delivery date") << at(2026, 12, 22, 12, 0) << QDate() << t << false << false
                                      << QString() << qint64(-1);
}

void tst_DeadlineCountdown::evaluate()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, delivery);
    QFETCH(QDateTime, deadline);
    // Delivery is passed as midnight in Vancouver, the zone of the other times; a row without a
    // date passes a null QDateTime.
    const QDateTime day = delivery.isValid() ? QDateTime(delivery, QTime(0, 0), Vancouver) : QDateTime();
    const DeadlineCountdown::State state = DeadlineCountdown::evaluate(now, day, deadline);
    // QTEST compares the value with the named column of the current row, so these names must match
    // those added in evaluate_data.
    QTEST(state.shown, "shown");
    QTEST(state.warning, "warning");
    QTEST(state.text, "text");
    QTEST(state.nextChangeMsecs, "nextChange");
}

void tst_DeadlineCountdown::followsThePinnedClock()
{
    // 1 h 1 min 30 s before the deadline. The half minute keeps each later step away from a minute
    // boundary.
    Clock::pin(local(2026, 12, 22, 14, 8, 30));
    ZELTO_Mobile s;
    shopFor(s, Delivery, Deadline);
    DeadlineCountdown countdown(&s);
    QVERIFY(countdown.shown());
    QCOMPARE(countdown.text(), QStringLiteral("1 h 1 min left to change Wednesday's order"));
    QVERIFY(!countdown.warning());

    QSignalSpy text(&countdown, &DeadlineCountdown::textChanged);
    QSignalSpy warning(&countdown, &DeadlineCountdown::warningChanged);
    QSignalSpy shown(&countdown, &DeadlineCountdown::shownChanged);
    // No event loop runs in this test, so the countdown must follow the clock, signals included,
    // before advance returns.
    Clock::advance(60 * 1000); // 14:09:30: still more than an hour
    QCOMPARE(countdown.text(), QStringLiteral("1 h left to change Wednesday's order"));
    QCOMPARE(warning.count(), 0);
    Clock::advance(60 * 1000); // 14:10:30: the last hour
    QCOMPARE(countdown.text(), QStringLiteral("59 min left to change Wednesday's order"));
    QVERIFY(countdown.warning());
    QCOMPARE(warning.count(), 1);
    Clock::pin(Deadline);
    QVERIFY(!countdown.shown());
    QCOMPARE(countdown.text(), QString());
    // The three changes are to "1 h", to "59 min" and to the empty text at the deadline; the spies
    // were attached after the first text was set.
    QCOMPARE(text.count(), 3);
    QCOMPARE(shown.count(), 1);
    Clock::pin(local(2026, 12, 22, 15, 0)); // set back: shown again
    QCOMPARE(countdown.text(), QStringLiteral("10 min left to change Wednesday's order"));
    QVERIFY(countdown.shown());
}

void tst_DeadlineCountdown::hiddenWithoutCustomerOrDate_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QDateTime>("delivery");
    QTest::addColumn<QDateTime>("deadline");
    QTest::newRow("signed out") << false << Delivery << Deadline;
    QTest::newRow("no date selected") << true << QDateTime() << QDateTime();
    QTest::newRow("no deadline") << true << Delivery << QDateTime();
}

void tst_DeadlineCountdown::hiddenWithoutCustomerOrDate()
{
    QFETCH(bool, signedIn);
    QFETCH(QDateTime, delivery);
    QFETCH(QDateTime, deadline);
    Clock::pin(local(2026, 12, 22, 12, 0));
    ZELTO_Mobile s;
    // Created before any customer or date is set, so what appears later can only come from the
    // session's changes.
    DeadlineCountdown countdown(&s);
    if (signedIn)
        s.setUser(customer(QStringLiteral("C1"), 1, QStringLiteral("Wednesday")));
    s.setSelectedDeliveryDate(delivery);
    s.setSelectedDeadline(deadline);
    QVERIFY(!countdown.shown());
    QCOMPARE(countdown.text(), QString());

    // Picking a date (or signing in) brings it without waiting for a tick.
    shopFor(s, Delivery, Deadline);
    QCOMPARE(countdown.text(), QStringLiteral("3 h 10 min left to change Wednesday's order"));
    // Signing out hides the count although the date and deadline were not cleared here.
    s.setUser(nullptr);
    QVERIFY(!countdown.shown());
}

void tst_DeadlineCountdown::countsDownToTheDateAfterRollOver()
{
    Clock::pin(local(2026, 12, 22, 15, 9));
    ZELTO_Mobile s;
    shopFor(s, Delivery, Deadline);
    s.orderDeliveryDates = {QStringLiteral("2026-12-23"), QStringLiteral("2026-12-30")};
    DeadlineCountdown countdown(&s);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QVERIFY(countdown.warning());

    // The closed date is still selected, since only the handler call below moves it. The countdown
    // has to hide by the clock alone.
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    QVERIFY(!countdown.shown()); // the watch has not ticked yet: nothing, not a stale count
    s.cutOffTimerHandler(); // the deadline notice and the roll-over
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    QVERIFY(countdown.shown());
    QVERIFY(!countdown.warning());
    // The new deadline is 2026-12-29 15:10, which is 6 days 23 h 59 min 30 s away. Delivery is
    // eight days ahead, so it is named by its full date.
    QCOMPARE(countdown.text(),
             QStringLiteral("6 days 23 h left to change the order for Wednesday, December 30, 2026"));
}

void tst_DeadlineCountdown::hiddenWhenTheWatchLeavesAPassedDeadline()
{
    // First met more than a minute late, the watch keeps the date; no count for it.
    Clock::pin(local(2026, 12, 22, 15, 11, 30));
    ZELTO_Mobile s;
    shopFor(s, Delivery, Deadline);
    // An open date is on offer, so the date staying as it is can't be put down to a lack of
    // alternatives.
    s.orderDeliveryDates = {QStringLiteral("2026-12-30")};
    DeadlineCountdown countdown(&s);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(s.selectedDeliveryDate(), Delivery);
    QVERIFY(!countdown.shown());
}

void tst_DeadlineCountdown::ticksAtTheMinuteBoundary()
{
    // The system clock: the text moves on by itself when the next whole minute is passed.
    ZELTO_Mobile s;
    // Two seconds above the hour: the warning starts off and is due just over two seconds later. A
    // setup slower than that would fail the first check.
    const QDateTime deadline = Clock::now().addSecs(60 * 60).addMSecs(2000);
    shopFor(s, QDateTime(deadline.date().addDays(1), QTime(0, 0)), deadline);
    DeadlineCountdown countdown(&s);
    QVERIFY(!countdown.warning());
    // This runs the event loop while it waits, which lets the countdown's own update arrive;
    // nothing here moves the clock or calls a handler.
    QTRY_VERIFY_WITH_TIMEOUT(countdown.warning(), 10000);
    QVERIFY(countdown.text().startsWith(QStringLiteral("59 min left")));
}

QTEST_GUILESS_MAIN(tst_DeadlineCountdown)
#include "tst_deadlinecountdown.moc"
