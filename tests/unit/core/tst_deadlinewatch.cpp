// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/utils.h"
#include "testhelpers.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace TestHelpers;

namespace {
// Delivery on Wednesday 2026-12-23; deadline Tuesday 15:10.
const QDateTime Delivery = local(2026, 12, 23);
// Lies at 15:10 on the day before Delivery. Tests that compute a deadline from a delivery follow
// the same pattern, so 2026-12-30 gives 2026-12-29 15:10.
const QDateTime Deadline = local(2026, 12, 22, 15, 10);

// Declare it after the watched object, as the tests do: it is then destroyed first. Emissions from
// before its construction are not counted.
struct Spies
{
    explicit Spies(ZELTO_Mobile *s)
        : first(s, &ZELTO_Mobile::alert15Requested), last(s, &ZELTO_Mobile::alert5Requested),
          late(s, &ZELTO_Mobile::alertYouWereTooLateRequested)
    {
    }
    // Puts the three totals side by side in the order first, final, notice: "110" means both
    // warnings came and the too-late notice did not. The notation needs totals below ten, since a
    // two-digit total would shift the digits after it.
    QString counts() const { return QStringLiteral("%1%2%3").arg(first.count()).arg(last.count()).arg(late.count()); }
    QSignalSpy first, last, late;
};

// Gives the session a Wednesday customer, a delivery and its deadline, but does not start the
// timer. The order dates stay empty, so a roll-over after this alone takes its new date from the
// customer's weekday, not from a list. Tests of the list set orderDeliveryDates themselves.
void watch(ZELTO_Mobile &s)
{
    s.setUser(customer(QStringLiteral("C1"), 1, QStringLiteral("Wednesday")));
    s.setSelectedDeliveryDate(Delivery);
    s.setSelectedDeadline(Deadline);
}
} // namespace

class tst_DeadlineWatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { Clock::release(); }
    void tickSequence_data();
    void tickSequence();
    void firstTickTooLateStopsSilently();
    void noDeadlineStops();
    void noCustomerDoesNothing();
    void alertsOncePerDeadline();
    void everyDeadlineRollsOver();
    void lateTickOfWatchedDeadline_data();
    void lateTickOfWatchedDeadline();
    void startTwiceChangesNothing();
    void rollOverChoosesNextOpenDate_data();
    void rollOverChoosesNextOpenDate();
    void rollOverAfterDeadlineOfFirstDate();
    void rollOverMovesOnWhenNoListedDateOpen_data();
    void rollOverMovesOnWhenNoListedDateOpen();
    void rollOverLeavesChangeInFlight();
    void rollOverWithoutOrderDates();
    void rollOverUnknownWeekdayKeepsDate();
    void rollOverRestoresQuantities();
    void rollOverResetsLinesTheFilterHides();
    void rollOverCatalogueLineOfAnotherDate_data();
    void rollOverCatalogueLineOfAnotherDate();
    void rollOverWeekNumbers_data();
    void rollOverWeekNumbers();
    void resumeAfterSuspension();
    void resumeBeforeDeadline();
    void resumeRollsOverEachDeadline();
};

void tst_DeadlineWatch::tickSequence_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QList<QTime>>("ticks");
    QTest::addColumn<QStringList>("after"); // counts of first/final/notice after each tick
    // With the deadline at 15:10, the tick at exactly 14:45 is still silent and the one at 14:46
    // gives the first alert. Likewise 15:05 is silent and 15:06 gives the final one. The tick at
    // 15:10 sharp does not count as too late; the one at 15:10:30 does.
    QTest::newRow("full run") << QTime(14, 45)
                              << QList<QTime>{ QTime(14, 45), QTime(14, 46), QTime(14, 50), QTime(15, 5),
                                               QTime(15, 6), QTime(15, 9), QTime(15, 10),
                                               QTime(15, 10, 30) }
                              << QStringList{ "000", "100", "100", "100", "110", "110", "110", "111" };
    // A session started inside the final window skips the first alert for good: the first digit
    // stays 0 while the final alert and the notice still come.
    QTest::newRow("started at 15:07") << QTime(15, 7)
                                      << QList<QTime>{ QTime(15, 7), QTime(15, 7, 15), QTime(15, 10, 15) }
                                      << QStringList{ "010", "010", "011" };
    // Pins the edge of the first window to the second: 14:44:59 is silent, 14:45:01 alerts.
    QTest::newRow("started early") << QTime(12, 0)
                                   << QList<QTime>{ QTime(12, 0), QTime(14, 44, 59), QTime(14, 45, 1) }
                                   << QStringList{ "000", "000", "100" };
}

void tst_DeadlineWatch::tickSequence()
{
    QFETCH(QTime, start);
    QFETCH(QList<QTime>, ticks);
    QFETCH(QStringList, after);
    Clock::pin(QDateTime(Deadline.date(), start));
    ZELTO_Mobile s;
    watch(s);
    Spies spies(&s);
    // The clock is pinned before this call, so that starting and ticking both see test time.
    s.startCutOffTimer();
    for (int i = 0; i < ticks.size(); ++i) {
        Clock::pin(QDateTime(Deadline.date(), ticks.at(i)));
        s.cutOffTimerHandler();
        // Compares running totals, not the change since the last tick, so a repeated alert would
        // show up as a 2. The lists ticks and after must have the same length.
        QCOMPARE(spies.counts(), after.at(i));
        // After the roll-over the watch goes on for the next date's deadline.
        QVERIFY(s.cutOffTimer.isActive());
    }
}

void tst_DeadlineWatch::firstTickTooLateStopsSilently()
{
    // 90 s past the deadline, with no earlier tick. Compare the roll-over tests, whose first tick
    // comes 30 s past it and still rolls over.
    Clock::pin(local(2026, 12, 22, 15, 11, 30));
    ZELTO_Mobile s;
    watch(s);
    // An open date is on offer, so the unchanged delivery below shows that the roll-over was not
    // attempted, rather than that it found nothing.
    s.orderDeliveryDates = { QStringLiteral("2026-12-30") };
    Spies spies(&s);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(spies.counts(), QStringLiteral("000"));
    QVERIFY(!s.cutOffTimer.isActive());
    QCOMPARE(s.selectedDeliveryDate(), Delivery); // no roll-over
    QCOMPARE(s.orderWeekId, 0);
}

void tst_DeadlineWatch::noDeadlineStops()
{
    Clock::pin(local(2026, 12, 22, 15, 0));
    ZELTO_Mobile s;
    // A customer but no deadline: the tick has nothing to wait for and ends the watch. Without a
    // customer, as in noCustomerDoesNothing(), the timer goes on instead.
    s.setUser(customer());
    Spies spies(&s);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QVERIFY(!s.cutOffTimer.isActive());
    QCOMPARE(spies.counts(), QStringLiteral("000"));
}

void tst_DeadlineWatch::noCustomerDoesNothing()
{
    // 15:06 lies inside the final window, so a session with a customer would alert here. The zero
    // counts therefore come from the missing customer.
    Clock::pin(local(2026, 12, 22, 15, 6));
    ZELTO_Mobile s;
    s.setSelectedDeadline(Deadline);
    Spies spies(&s);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QVERIFY(s.cutOffTimer.isActive()); // keeps running
    QCOMPARE(spies.counts(), QStringLiteral("000"));
}

void tst_DeadlineWatch::alertsOncePerDeadline()
{
    Clock::pin(local(2026, 12, 22, 14, 50));
    ZELTO_Mobile s;
    watch(s);
    Spies spies(&s);
    s.startCutOffTimer();
    // Two ticks in the first window, two in the final one and one past the deadline; "111" shows
    // that the second tick in a window repeats nothing.
    for (const QTime &t : { QTime(14, 50), QTime(14, 51), QTime(15, 6), QTime(15, 7), QTime(15, 10, 30) }) {
        Clock::pin(QDateTime(Deadline.date(), t));
        s.cutOffTimerHandler();
    }
    QCOMPARE(spies.counts(), QStringLiteral("111"));
    // The same deadline set again (the same date picked again) brings nothing new.
    const QDateTime rolledDeadline = s.selectedDeadline();
    // The tick at 15:10:30 moved the delivery on by a week to 2026-12-30, and the deadline with
    // it.
    QCOMPARE(rolledDeadline, local(2026, 12, 29, 15, 10));
    s.setSelectedDeadline(rolledDeadline);
    // Another date picked after the roll-over: its deadline is watched afresh, each alert once.
    const QDate monday(2027, 1, 4);
    // A Tuesday delivery with a Monday deadline, off the customer's usual Wednesday. The new
    // deadline value is what makes both warnings due again.
    s.setSelectedDeliveryDate(local(2027, 1, 5));
    s.setSelectedDeadline(local(2027, 1, 4, 15, 10));
    s.startCutOffTimer();
    for (const QTime &t : { QTime(14, 50), QTime(14, 52), QTime(15, 7), QTime(15, 8) }) {
        Clock::pin(QDateTime(monday, t));
        s.cutOffTimerHandler();
    }
    QCOMPARE(spies.counts(), QStringLiteral("221"));
    s.setSelectedDeadline(local(2027, 1, 4, 15, 10)); // unchanged: no reset
    // 15:09 is still inside the final window. Had setting an equal deadline cleared the record of
    // given alerts, this tick would warn again and the middle digit would become 3.
    Clock::pin(QDateTime(monday, QTime(15, 9)));
    s.cutOffTimerHandler();
    QCOMPARE(spies.counts(), QStringLiteral("221"));
    Clock::pin(QDateTime(monday, QTime(15, 10, 30)));
    s.cutOffTimerHandler();
    QCOMPARE(spies.counts(), QStringLiteral("222"));
    QCOMPARE(s.selectedDeliveryDate(), local(2027, 1, 6)); // the customer's next Wednesday
    // The watch now waits for 2027-01-05 15:10, almost a day away, so a tick 15 s after the
    // roll-over must stay silent.
    Clock::pin(QDateTime(monday, QTime(15, 10, 45)));
    s.cutOffTimerHandler();
    QCOMPARE(spies.counts(), QStringLiteral("222"));
}

void tst_DeadlineWatch::everyDeadlineRollsOver()
{
    // A session that stays open for two weeks: each Tuesday deadline warns and rolls over,
    // and the changes of each closed Wednesday are dropped.
    Clock::pin(local(2026, 12, 22, 14, 0));
    ZELTO_Mobile s;
    watch(s);
    // The last two numbers are the ordered and the wanted quantity. Here 1 was ordered and 4 is
    // wanted, so closing the date must bring Qty back to 1.
    auto first = line(QStringLiteral("A"), QStringLiteral("2026-12-23"), 1, 4);
    auto second = line(QStringLiteral("A"), QStringLiteral("2026-12-30"), 2, 6);
    s.shoppingCart.append(first);
    s.shoppingCart.append(second);
    Spies spies(&s);
    s.startCutOffTimer();
    QList<QDateTime> deliveries;
    for (const QDate &tuesday : { QDate(2026, 12, 22), QDate(2026, 12, 29) }) {
        // One tick per stage: first alert, final alert, notice with roll-over. Two Tuesdays make
        // "222".
        for (const QTime &t : { QTime(14, 50), QTime(15, 6), QTime(15, 10, 20) }) {
            Clock::pin(QDateTime(tuesday, t));
            s.cutOffTimerHandler();
            QVERIFY(s.cutOffTimer.isActive());
        }
        deliveries << s.selectedDeliveryDate();
    }
    QCOMPARE(spies.counts(), QStringLiteral("222"));
    QCOMPARE(deliveries, (QList<QDateTime>{ local(2026, 12, 30), local(2027, 1, 6) }));
    QCOMPARE(s.selectedDeadline(), local(2027, 1, 5, 15, 10));
    QCOMPARE(first->Qty, 1.0);
    // Reset by the second roll-over, when 2026-12-30 itself closed: 6 falls back to the ordered 2.
    QCOMPARE(second->Qty, 2.0);
    // The two week numbers have different sources: weekId follows the clock at the last roll-over,
    // orderWeekId the delivery date now selected. Here they are one week apart.
    QCOMPARE(s.weekId, Utils::getWeekId(local(2026, 12, 29, 15, 10, 20)));
    QCOMPARE(s.orderWeekId, Utils::getWeekIdOfDate(QDate(2027, 1, 6)));
}

void tst_DeadlineWatch::lateTickOfWatchedDeadline_data()
{
    QTest::addColumn<bool>("tickedBefore");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QDateTime>("delivery");
    // Ticks delayed past the minute (a busy or sleeping device): a deadline the watch saw
    // coming still rolls over; one it first meets late is left alone.
    QTest::newRow("seen coming") << true << "001" << local(2026, 12, 30);
    QTest::newRow("first met late") << false << "000" << Delivery;
}

void tst_DeadlineWatch::lateTickOfWatchedDeadline()
{
    QFETCH(bool, tickedBefore);
    QFETCH(QString, counts);
    QFETCH(QDateTime, delivery);
    Clock::pin(local(2026, 12, 22, 15, 9));
    ZELTO_Mobile s;
    watch(s);
    Spies spies(&s);
    s.startCutOffTimer();
    // Starting the timer does not count as seeing the deadline; a tick before it does. That is the
    // sole difference between the two rows.
    if (tickedBefore)
        s.cutOffTimerHandler();
    Clock::pin(local(2026, 12, 22, 15, 14));
    s.cutOffTimerHandler();
    // Only the notice digit is compared, because the tick at 15:09 also gives the final alert,
    // which the expected "001" leaves out.
    QCOMPARE(spies.counts().mid(2), counts.mid(2));
    QCOMPARE(s.selectedDeliveryDate(), delivery);
    QCOMPARE(s.cutOffTimer.isActive(), tickedBefore);
}

void tst_DeadlineWatch::startTwiceChangesNothing()
{
    ZELTO_Mobile s;
    // Starts the timer directly with a known interval, so that a restart by startCutOffTimer()
    // would be visible as a changed interval or as a remaining time that jumped back up.
    s.cutOffTimer.start(60000);
    const int remaining = s.cutOffTimer.remainingTime();
    s.startCutOffTimer();
    QVERIFY(s.cutOffTimer.isActive());
    QCOMPARE(s.cutOffTimer.interval(), 60000);
    QVERIFY(s.cutOffTimer.remainingTime() <= remaining);
}

void tst_DeadlineWatch::rollOverChoosesNextOpenDate_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("sorted");
    QTest::addColumn<QDateTime>("chosen");
    // Order dates on Thursdays; the roll-over of the Wednesday 2026-12-23 delivery runs at
    // 15:10:30 on Tuesday 2026-12-22.
    QTest::newRow("two Thursdays") << QStringList{ "2026-12-31", "2026-12-24" }
                                   << QStringList{ "2026-12-24", "2026-12-31" } << local(2026, 12, 24);
    // 2026-12-17 stays in the sorted list but its deadline is long past, so the choice goes on to
    // the next entry.
    QTest::newRow("closed first") << QStringList{ "2026-12-31", "2026-12-17" }
                                  << QStringList{ "2026-12-17", "2026-12-31" } << local(2026, 12, 31);
    // A text that is no date is kept, sorted behind the real dates and never chosen.
    QTest::newRow("unreadable date among them") << QStringList{ "2026-12-31", "", "2026-12-24" }
                                                << QStringList{ "2026-12-24", "2026-12-31", "" }
                                                << local(2026, 12, 24);
}

void tst_DeadlineWatch::rollOverChoosesNextOpenDate()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, sorted);
    QFETCH(QDateTime, chosen);
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    s.weekId = 1408;
    s.orderDeliveryDates = dates;
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(s.orderDeliveryDates, sorted);
    QCOMPARE(s.selectedDeliveryDate(), chosen);
    QCOMPARE(s.selectedDeadline(), QDateTime(chosen.date().addDays(-1), QTime(15, 10)));
    // Holds for all rows, also where the chosen 2026-12-24 still lies in week 1408 by the ranges
    // given in rollOverWeekNumbers_data(). Do not expect this number to follow the chosen date
    // alone.
    QCOMPARE(s.orderWeekId, 1409);
    QVERIFY(s.cutOffTimer.isActive()); // watching the chosen date's deadline
}

void tst_DeadlineWatch::rollOverAfterDeadlineOfFirstDate()
{
    // Order dates on two Thursdays; roll-over at 15:10:30 on the Wednesday before the first.
    Clock::pin(local(2026, 12, 23, 15, 10, 30));
    ZELTO_Mobile s;
    s.setUser(customer(QStringLiteral("C1"), 1, QStringLiteral("Thursday")));
    s.setSelectedDeliveryDate(local(2026, 12, 24));
    s.setSelectedDeadline(local(2026, 12, 23, 15, 10));
    s.orderDeliveryDates = { QStringLiteral("2026-12-31"), QStringLiteral("2026-12-24") };
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    // 2026-12-24 has not arrived yet, but its deadline passed 30 s ago. A date is open by its
    // deadline, not by its own day, so the choice falls on 2026-12-31.
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 31));
    QCOMPARE(s.selectedDeadline(), local(2026, 12, 30, 15, 10));
}

void tst_DeadlineWatch::rollOverMovesOnWhenNoListedDateOpen_data()
{
    QTest::addColumn<QStringList>("orderDates");
    QTest::newRow("the closed date only") << QStringList {QStringLiteral("2026-12-23")};
    QTest::newRow("closed and unreadable dates")
        << QStringList {QStringLiteral("2026-12-16"), QStringLiteral("soon"), QStringLiteral("2026-12-23")};
}

void tst_DeadlineWatch::rollOverMovesOnWhenNoListedDateOpen()
{
    // No listed order date is open: the cart moves to the customer's next open delivery
    // date, as the notice says, and the watch goes on for its deadline. A closed date
    // left selected would keep its cart and check-out working for a date the service
    // refuses.
    QFETCH(QStringList, orderDates);
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    s.orderDeliveryDates = orderDates;
    auto closedLine = line(QStringLiteral("A"), Delivery.toString(QStringLiteral("yyyy-MM-dd")), 2, 5);
    s.shoppingCart.append(closedLine);
    Spies spies(&s);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    QCOMPARE(s.selectedDeadline(), local(2026, 12, 29, 15, 10));
    QVERIFY(s.selectedDeadline() > Clock::now());
    QVERIFY(s.cutOffTimer.isActive()); // the new deadline is watched
    QCOMPARE(spies.counts(), QStringLiteral("001"));
    QCOMPARE(closedLine->Qty, 2.0); // the closed date's change is dropped
    QVERIFY(!s.cartIntent()->hasUnsent());
}

// A change in flight when the deadline passes is the answer's to decide: the roll-over
// drops only what was not sent, and an accepted order leaves nothing unsent behind.
void tst_DeadlineWatch::rollOverLeavesChangeInFlight()
{
    Clock::pin(local(2026, 12, 22, 15, 9));
    ZELTO_Mobile s;
    watch(s);
    s.orderDeliveryDates = {QStringLiteral("2026-12-23"), QStringLiteral("2026-12-30")};
    const QString closed = Delivery.toString(QStringLiteral("yyyy-MM-dd"));
    auto sentLine = line(QStringLiteral("A"), closed, 2, 5);
    s.shoppingCart.append(sentLine);
    CartIntent &intent = *s.cartIntent();
    intent.markSent(intent.unsentChanges(closed)); // +3 on its way
    auto madeMeanwhile = line(QStringLiteral("B"), closed, 0, 1);
    s.shoppingCart.append(madeMeanwhile);
    intent.setWanted(sentLine, 4); // -1 typed while the order was under way

    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    QCOMPARE(intent.sent(sentLine), 3.0);
    QCOMPARE(intent.unsent(sentLine), 0.0);
    QCOMPARE(intent.unsent(madeMeanwhile), 0.0);
    QCOMPARE(sentLine->Qty, 5.0); // what is on its way

    intent.sentApplied(); // the service took the order before its deadline
    QCOMPARE(intent.held(sentLine), 5.0);
    QCOMPARE(intent.unsent(sentLine), 0.0);
    QVERIFY(!intent.hasUnsent());
    s.cacheExiting();
    QVERIFY(!PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));
}

void tst_DeadlineWatch::rollOverWithoutOrderDates()
{
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    // Called without starting the timer: the handler does its work from the session's dates and
    // the clock, whether or not the timer runs.
    s.cutOffTimerHandler();
    const zeltoUser &c = *s.user();
    QCOMPARE(s.selectedDeliveryDate(), Utils::getNextOrderDate(c));
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    QCOMPARE(s.selectedDeadline(), Utils::getDisplayNextCutOffDate(c));
    QCOMPARE(s.selectedDeadline(), local(2026, 12, 29, 15, 10));
}

void tst_DeadlineWatch::rollOverUnknownWeekdayKeepsDate()
{
    // The date rules have no date for a customer whose delivery day names no weekday.
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    // Changes the customer already held by the session, after watch() has set the dates, so that
    // only the computation of the next date fails.
    s.user()->DeliveryDay = QStringLiteral("Someday");
    auto changed = line(QStringLiteral("A"), QStringLiteral("2026-12-23"), 2, 5);
    s.shoppingCart.append(changed);
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    // The closed date's changes are dropped even though no new date was found: the reset to the
    // ordered 2 does not depend on a successful move.
    QCOMPARE(changed->Qty, 2.0);
    QCOMPARE(s.selectedDeliveryDate(), Delivery);
    QCOMPARE(s.selectedDeadline(), Deadline);
    QVERIFY(!s.cutOffTimer.isActive());
}

void tst_DeadlineWatch::rollOverRestoresQuantities()
{
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    s.orderDeliveryDates = { QStringLiteral("2026-12-23"), QStringLiteral("2026-12-30") };
    const QString closed = QStringLiteral("2026-12-23");
    const QString next = QStringLiteral("2026-12-30");
    auto changed = line(QStringLiteral("A"), closed, 2, 5);    // back to 2
    auto nextLine = line(QStringLiteral("B"), next, 1, 3, 2);  // kept, shown
    auto nextPromo = line(QStringLiteral("P"), next, 1, 1, -5);
    // The promotion line and its catalogue record below share this group number. Both must be
    // missing from what the lists show after the roll-over.
    nextPromo->Item_SubCatGroupID = 7;
    auto nextEmpty = line(QStringLiteral("E"), next, 0, 0);
    // Ordered 0 but wanted 2: it belongs to the open date, so it must not be reset to 0.
    auto added = line(QStringLiteral("N"), next, 0, 2, 1);     // added on the device for the new date
    for (const auto &l : { changed, nextLine, nextPromo, nextEmpty, added })
        s.shoppingCart.append(l);

    // The catalogue: B and C are catalogue records; N is the very record in the cart.
    auto catalogueB = line(QStringLiteral("B"), QString(), 0, 7);
    auto catalogueC = line(QStringLiteral("C"), QString(), 0, 4);
    auto cataloguePromo = line(QStringLiteral("P"), QString(), 0, 0);
    cataloguePromo->Item_SubCatGroupID = 7;
    for (const auto &p : { catalogueB, catalogueC, added, cataloguePromo })
        s.productList.append(p);

    QSignalSpy products(&s, &ZELTO_Mobile::productsChanged);
    s.startCutOffTimer();
    s.cutOffTimerHandler();

    QCOMPARE(changed->Qty, 2.0);
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    // The visible cart holds the new date's lines with a quantity. Out fall the closed date's
    // line, the promotion and the empty line.
    QCOMPARE(s.shoppingCart.toList(), (QList<ProductPtr>{ nextLine, added }));
    // Filtering hides lines without removing them: all five are still in the source, where later
    // resets must find them.
    QCOMPARE(s.shoppingCart.source().size(), 5);
    // B takes the 3 of its cart line for the new date; C has no such line and goes to 0.
    QCOMPARE(catalogueB->Qty, 3.0);
    QCOMPARE(catalogueC->Qty, 0.0);
    QCOMPARE(added->Qty, 2.0); // a cart line keeps its wanted quantity
    QCOMPARE(s.productList.toList(), (QList<ProductPtr>{ catalogueB, catalogueC, added }));
    // 3 of B at 2 plus 2 of N at 1 make 8. The promotion's -5 is not part of it; with it the sum
    // would be 3.
    QCOMPARE(s.subtotal(), 8.0);
    QCOMPARE(s.itemCount(), 5.0);
    QCOMPARE(s.badgeNumber(), QStringLiteral("5"));
    QVERIFY(products.count() >= 1);
}

void tst_DeadlineWatch::rollOverWeekNumbers_data()
{
    QTest::addColumn<QDateTime>("signedIn"); // when the session took its week number
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDateTime>("delivery");
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("orderWeek");
    // Weeks run Sunday to Saturday: 1407 from 2026-12-13, 1408 from 12-20, 1409 from
    // 12-27, 1410 from 2027-01-03. Each roll-over runs 30 s after the deadline, 15:10 on
    // the day before the delivery.
    QTest::newRow("signed in the week before") << local(2026, 12, 16, 10) << "Wednesday" << local(2026, 12, 23)
                                               << 1408 << 1409;
    // The deadline falls on Saturday 2026-12-26, the last day of week 1408. The next Sunday,
    // 2027-01-03, opens week 1410, so the two numbers differ by two and orderWeekId cannot be
    // taken as weekId plus one.
    QTest::newRow("Sunday delivery") << local(2026, 12, 21, 10) << "Sunday" << local(2026, 12, 27) << 1408 << 1410;
    QTest::newRow("Sunday delivery, across a week end") << local(2026, 12, 19, 9) << "Sunday" << local(2026, 12, 27)
                                                        << 1408 << 1410;
    // Rolls over on Friday 2027-01-01, still in week 1409; the next Saturday, 2027-01-09, is in
    // 1410. The new year does not restart the count.
    QTest::newRow("Saturday delivery, across the year end") << local(2026, 12, 30, 9) << "Saturday"
                                                            << local(2027, 1, 2) << 1409 << 1410;
}

void tst_DeadlineWatch::rollOverWeekNumbers()
{
    QFETCH(QDateTime, signedIn);
    QFETCH(QString, day);
    QFETCH(QDateTime, delivery);
    QFETCH(int, week);
    QFETCH(int, orderWeek);
    Clock::pin(signedIn);
    ZELTO_Mobile s;
    const auto c = customer(QStringLiteral("C1"), 1, day);
    s.setUser(c);
    // Taken at sign-in time, so it can be outdated by the time of the roll-over, which has to
    // compute both week numbers anew.
    s.orderWeekId = Utils::getOrderWeekId(*c);
    s.setSelectedDeliveryDate(delivery);
    s.setSelectedDeadline(QDateTime(delivery.date().addDays(-1), QTime(15, 10)));
    s.startCutOffTimer();
    const QDateTime rolled(delivery.date().addDays(-1), QTime(15, 10, 30));
    Clock::pin(rolled);
    s.cutOffTimerHandler();
    QVERIFY(s.selectedDeliveryDate() > delivery); // rolled over
    QCOMPARE(s.weekId, week);
    QCOMPARE(s.orderWeekId, orderWeek);
    // Checks the fixed numbers of the table against the helpers as well, so that session and
    // helpers cannot drift apart unnoticed.
    QCOMPARE(s.weekId, Utils::getWeekId(rolled));
    QCOMPARE(s.orderWeekId, Utils::getOrderWeekId(*c));
    QCOMPARE(Utils::getWeekIdOfDate(s.selectedDeliveryDate().date()), orderWeek);
}

void tst_DeadlineWatch::rollOverResetsLinesTheFilterHides()
{
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    const QString closed = QStringLiteral("2026-12-23");
    auto shown = line(QStringLiteral("A"), closed, 2, 5);
    auto hidden = line(QStringLiteral("H"), closed, 1, 3);
    hidden->Item_HideFromWeb = 1;
    auto otherDate = line(QStringLiteral("O"), QStringLiteral("2026-12-30"), 1, 3);
    for (const auto &l : { shown, hidden, otherDate })
        s.shoppingCart.append(l);
    // A screen left its filter on the cart.
    s.shoppingCart.setFilter([](const ProductPtr &p) { return p->Item_HideFromWeb == 0; });
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(shown->Qty, 2.0);
    // The reset has to walk the unfiltered source. Going through the visible lines would leave
    // this one at 3, a change to a closed date that nobody sees on the screen.
    QCOMPARE(hidden->Qty, 1.0);
    QCOMPARE(otherDate->Qty, 3.0); // an open date keeps its changes
}

void tst_DeadlineWatch::rollOverCatalogueLineOfAnotherDate_data()
{
    QTest::addColumn<QString>("listed");   // date of the cart line that the product list holds
    QTest::addColumn<double>("nextQty");   // Qty of the new date's line of the same product; -1: none
    QTest::addColumn<double>("shown");     // quantity the list shows afterwards
    QTest::addColumn<double>("listedQty"); // the listed line's Qty afterwards
    // The listed line of the closed date was ordered 2 and changed to 5.
    QTest::newRow("closed date's line, new date ordered") << "2026-12-23" << 3.0 << 3.0 << 2.0;
    QTest::newRow("closed date's line, not on the new date") << "2026-12-23" << -1.0 << 0.0 << 2.0;
    // 2027-01-06 is still open, so its line keeps the changed 5 while the list shows the 3 of
    // 2026-12-30.
    QTest::newRow("a later date's line") << "2027-01-06" << 3.0 << 3.0 << 5.0;
}

void tst_DeadlineWatch::rollOverCatalogueLineOfAnotherDate()
{
    QFETCH(QString, listed);
    QFETCH(double, nextQty);
    QFETCH(double, shown);
    QFETCH(double, listedQty);
    Clock::pin(local(2026, 12, 22, 15, 10, 30));
    ZELTO_Mobile s;
    watch(s);
    const QString next = QStringLiteral("2026-12-30");
    s.orderDeliveryDates = { QStringLiteral("2026-12-23"), next };
    auto listedLine = line(QStringLiteral("A"), listed, 2, 5);
    s.shoppingCart.append(listedLine);
    ProductPtr nextLine;
    if (nextQty >= 0) {
        // Stays null in the row with -1, which the checks at the end use to tell the cases apart.
        nextLine = line(QStringLiteral("A"), next, 1, nextQty);
        s.shoppingCart.append(nextLine);
    }
    s.productList.append(listedLine); // the very record the catalogue put into the cart
    s.startCutOffTimer();
    s.cutOffTimerHandler();
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));

    QCOMPARE(s.productList.size(), 1);
    const ProductPtr record = s.productList.at(0);
    QCOMPARE(record->Item_Code, QStringLiteral("A"));
    QCOMPARE(record->Qty, shown);
    QCOMPARE(record->AddRemoveItemImageURL, ZELTO_Mobile::addRemoveItemImageURL(shown));
    // The list must hold another object for the same product. Writing the shown quantity into the
    // shared record would change the order of the other date.
    QVERIFY(record != listedLine);
    // The line of the other date is neither moved nor changed beyond the closed date's reset.
    QCOMPARE(listedLine->DeliveryDate, listed);
    QCOMPARE(listedLine->Qty, listedQty);
    QCOMPARE(listedLine->OrderQty, 2.0);
    // The replacement record goes into the product list alone; the cart gains no line from it.
    QCOMPARE(s.shoppingCart.source().size(), nextLine ? 2 : 1);
    if (nextLine)
        QCOMPARE(nextLine->Qty, nextQty);
}

void tst_DeadlineWatch::resumeAfterSuspension()
{
    Clock::pin(local(2026, 12, 22, 15, 0));
    ZELTO_Mobile s;
    watch(s);
    auto changed = line(QStringLiteral("A"), QStringLiteral("2026-12-23"), 2, 5);
    s.shoppingCart.append(changed);
    Spies spies(&s);
    s.startCutOffTimer();
    // Suspended from 15:00 to 15:40: no tick ran meanwhile.
    Clock::pin(local(2026, 12, 22, 15, 40));
    s.resume();
    // Both warning windows passed during the suspension, and neither warning is given afterwards;
    // just the notice comes. Starting the watch before was enough here, although no tick had run.
    QCOMPARE(spies.counts(), QStringLiteral("001"));
    QCOMPARE(changed->Qty, 2.0);
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    QVERIFY(s.cutOffTimer.isActive()); // now watching 2026-12-29 15:10
}

void tst_DeadlineWatch::resumeBeforeDeadline()
{
    Clock::pin(local(2026, 12, 22, 14, 0));
    ZELTO_Mobile s;
    watch(s);
    Spies spies(&s);
    s.resume(); // watch not started: nothing
    QCOMPARE(spies.counts(), QStringLiteral("000"));
    s.startCutOffTimer();
    Clock::pin(local(2026, 12, 22, 15, 7));
    s.resume();
    // Resuming acts like a tick that is due at once: at 15:07 the final alert comes without
    // waiting for the timer, and the first one is skipped.
    QCOMPARE(spies.counts(), QStringLiteral("010"));
    QVERIFY(s.cutOffTimer.isActive());
}

void tst_DeadlineWatch::resumeRollsOverEachDeadline()
{
    Clock::pin(local(2026, 12, 22, 15, 0));
    ZELTO_Mobile s;
    watch(s);
    // Nothing ordered, 2 wanted for the second date. This line tells the two roll-overs apart: the
    // first must keep it, the second must clear it.
    auto second = line(QStringLiteral("A"), QStringLiteral("2026-12-30"), 0, 2);
    s.shoppingCart.append(second);
    Spies spies(&s);
    s.startCutOffTimer();
    // Suspended over the first deadline, then again over the next one.
    Clock::pin(local(2026, 12, 23, 9, 0));
    s.resume();
    QCOMPARE(s.selectedDeliveryDate(), local(2026, 12, 30));
    QCOMPARE(second->Qty, 2.0);
    // Past the deadline of 2026-12-29 15:10 and also past the delivery day itself. One resume
    // still leads straight to 2027-01-06.
    Clock::pin(local(2026, 12, 31, 9, 0));
    s.resume();
    QCOMPARE(spies.counts(), QStringLiteral("002"));
    QCOMPARE(s.selectedDeliveryDate(), local(2027, 1, 6));
    QCOMPARE(second->Qty, 0.0);
    QVERIFY(s.cutOffTimer.isActive());
}

QTEST_GUILESS_MAIN(tst_DeadlineWatch)
#include "tst_deadlinewatch.moc"
