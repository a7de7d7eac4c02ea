// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// One deadline everywhere: for each location and moment, the deadline that sign-in
// selects is the one the welcome screen and the delivery screen write, the countdown
// counts to, the watch warns and rolls over at and the reminder is scheduled for.
#include "app/deadline.h"
#include "app/deadlinecountdown.h"
#include "app/deadlinereminder.h"
#include "app/frame/localeformat.h"
#include "app/language.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "services/soap.h"
#include "services/utils.h"
#include "views/home/welcomeview.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTranslator>
#include <QTest>

namespace {
// Delivery on Wednesday 2026-12-23: the service takes changes until Tuesday 15:10;
// location 4 is told (and held to) 14:10.
const QDate Wednesday(2026, 12, 23);
const QDate NextWednesday(2026, 12, 30);

QDateTime tuesdayAt(int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 12, 22), QTime(h, m, s));
}

zeltoUserPtr customer(qint32 location)
{
    auto u = std::make_shared<zeltoUser>();
    u->CustCode = QStringLiteral("C%1").arg(location);
    u->CustID = 100 + location;
    u->Location = location;
    u->DeliveryDay = QStringLiteral("Wednesday");
    return u;
}

ProductPtr changedLine(const QDate &date)
{
    auto p = std::make_shared<Product>();
    p->Item_Code = QStringLiteral("APL");
    p->WebName = QStringLiteral("Apples");
    p->DeliveryDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    p->OrderQty = 2;
    p->Qty = 3;
    p->RegularPrice = 4;
    return p;
}

/// Signs the customer in as far as the dates go: the sign-in's order load (no orders)
/// chooses the delivery date and its deadline.
void signIn(ZELTO_Mobile &app, SignInController &signIn, qint32 location)
{
    app.setUser(customer(location));
    signIn.getOrdersWebService_result(QString());
}

QString watchOutcome(ZELTO_Mobile &app)
{
    QSignalSpy first(&app, &ZELTO_Mobile::alert15Requested);
    QSignalSpy last(&app, &ZELTO_Mobile::alert5Requested);
    QSignalSpy late(&app, &ZELTO_Mobile::alertYouWereTooLateRequested);
    app.startCutOffTimer();
    app.cutOffTimerHandler();
    app.cutOffTimer.stop();
    if (late.count())
        return QStringLiteral("too late");
    if (last.count())
        return QStringLiteral("final warning");
    if (first.count())
        return QStringLiteral("first warning");
    return QStringLiteral("none");
}
} // namespace

class tst_Deadline : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTranslator> m_translator;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_translator = Language::apply(QStringLiteral("en"));
    }
    void cleanup() { Clock::release(); }

    void oneDeadlineEverywhere_data()
    {
        QTest::addColumn<qint32>("location");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("delivery");
        QTest::addColumn<QDateTime>("deadline");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("countdown");
        QTest::addColumn<QString>("watch");
        QTest::addColumn<QDateTime>("reminder");

        const QString wed = QStringLiteral(" left to change Wednesday's order");
        const QString later = QStringLiteral(" left to change the order for Wednesday, December 30, 2026");
        const QString at1410 = QStringLiteral("Tuesday, December 22, 2026 at 2:10 p.m.");
        const QString at1510 = QStringLiteral("Tuesday, December 22, 2026 at 3:10 p.m.");
        const QString next1410 = QStringLiteral("Tuesday, December 29, 2026 at 2:10 p.m.");

        QTest::newRow("4, two hours before") << 4 << tuesdayAt(12, 10) << Wednesday << tuesdayAt(14, 10) << at1410
                                             << QStringLiteral("2 h") + wed << "none" << tuesdayAt(13, 45);
        QTest::newRow("1, two hours before") << 1 << tuesdayAt(13, 10) << Wednesday << tuesdayAt(15, 10) << at1510
                                             << QStringLiteral("2 h") + wed << "none" << tuesdayAt(14, 45);
        QTest::newRow("4, 20 min before") << 4 << tuesdayAt(13, 50) << Wednesday << tuesdayAt(14, 10) << at1410
                                          << QStringLiteral("20 min") + wed << "first warning" << tuesdayAt(13, 50);
        QTest::newRow("1 at 13:50: no warning") << 1 << tuesdayAt(13, 50) << Wednesday << tuesdayAt(15, 10) << at1510
                                                << QStringLiteral("1 h 20 min") + wed << "none" << tuesdayAt(14, 45);
        QTest::newRow("4, 3 min before") << 4 << tuesdayAt(14, 7) << Wednesday << tuesdayAt(14, 10) << at1410
                                         << QStringLiteral("3 min") + wed << "final warning" << QDateTime();
        QTest::newRow("8, 3 min before") << 8 << tuesdayAt(15, 7) << Wednesday << tuesdayAt(15, 10) << at1510
                                         << QStringLiteral("3 min") + wed << "final warning" << QDateTime();
        // Past its deadline, though not the service's: the next week is the one open.
        QTest::newRow("4 at 14:20: next week") << 4 << tuesdayAt(14, 20) << NextWednesday
                                               << QDateTime(QDate(2026, 12, 29), QTime(14, 10)) << next1410
                                               << QStringLiteral("6 days 23 h") + later << "none"
                                               << QDateTime(QDate(2026, 12, 29), QTime(13, 45));
        QTest::newRow("1 at 14:20: this week") << 1 << tuesdayAt(14, 20) << Wednesday << tuesdayAt(15, 10) << at1510
                                               << QStringLiteral("50 min") + wed << "none" << tuesdayAt(14, 45);
        QTest::newRow("1 at 14:50: first warning") << 1 << tuesdayAt(14, 50) << Wednesday << tuesdayAt(15, 10)
                                                   << at1510 << QStringLiteral("20 min") + wed << "first warning"
                                                   << tuesdayAt(14, 50);
        QTest::newRow("3 (US) at 14:20: this week") << 3 << tuesdayAt(14, 20) << Wednesday << tuesdayAt(15, 10)
                                                    << at1510 << QStringLiteral("50 min") + wed << "none"
                                                    << tuesdayAt(14, 45);
    }

    void oneDeadlineEverywhere()
    {
        QFETCH(qint32, location);
        QFETCH(QDateTime, now);
        QFETCH(QDate, delivery);
        QFETCH(QDateTime, deadline);
        QFETCH(QString, text);
        QFETCH(QString, countdown);
        QFETCH(QString, watch);
        QFETCH(QDateTime, reminder);

        Clock::pin(now);
        ZELTO_Mobile app;
        SoapSession session;
        SignInController controller(&app, &session, nullptr);
        signIn(app, controller, location);

        // The selected date and deadline, and the rule for any date.
        QCOMPARE(app.selectedDeliveryDate().date(), delivery);
        QCOMPARE(app.selectedDeadline(), deadline);
        QCOMPARE(Deadline::of(app, delivery), deadline);
        QVERIFY(Deadline::of(app, delivery) <= Utils::cutOffOf(delivery)); // never later than the service's

        // Every text: the welcome screen, the delivery screen, the calendar's spoken deadline.
        QCOMPARE(WelcomeView::deadlineDisplayText(app.selectedDeadline()), text);
        QCOMPARE(LocaleFormat::deadline(app.selectedDeadline()), text);
        QCOMPARE(WelcomeView::deadlineDisplayText(Deadline::of(app, delivery)), text);

        // The countdown banner.
        DeadlineCountdown banner(&app);
        QCOMPARE(banner.text(), countdown);

        // The reminder, had the customer left the app now with a change unsent.
        app.shoppingCart.append(changedLine(delivery));
        FakeNotifier notifier;
        DeadlineReminder reminderUnit(&app, &notifier);
        reminderUnit.enterBackground();
        if (reminder.isValid()) {
            QVERIFY(reminderUnit.isScheduled());
            QCOMPARE(notifier.calls().constLast().moment, reminder);
            QCOMPARE(notifier.calls().constLast().summary,
                     QStringLiteral("Your order for Wednesday closes at %1").arg(Deadline::timeText(deadline)));
        } else {
            QVERIFY(!reminderUnit.isScheduled()); // the final warning is due: nothing to remind of
        }
        reminderUnit.enterForeground();

        // The watch's tick at this moment.
        QCOMPARE(watchOutcome(app), watch);
    }

    /// The watch rolls over at the deadline the customer was given, to a date whose own
    /// deadline (by the same rule) is ahead.
    void rollOverAtTheShownDeadline_data()
    {
        QTest::addColumn<qint32>("location");
        QTest::addColumn<QDateTime>("tick");
        QTest::addColumn<QString>("watch");
        QTest::addColumn<QDate>("delivery");
        QTest::addColumn<QDateTime>("deadline");

        QTest::newRow("4 at 14:10:30") << 4 << tuesdayAt(14, 10, 30) << "too late" << NextWednesday
                                       << QDateTime(QDate(2026, 12, 29), QTime(14, 10));
        QTest::newRow("1 at 14:10:30") << 1 << tuesdayAt(14, 10, 30) << "none" << Wednesday << tuesdayAt(15, 10);
        QTest::newRow("1 at 15:10:30") << 1 << tuesdayAt(15, 10, 30) << "too late" << NextWednesday
                                       << QDateTime(QDate(2026, 12, 29), QTime(15, 10));
    }

    void rollOverAtTheShownDeadline()
    {
        QFETCH(qint32, location);
        QFETCH(QDateTime, tick);
        QFETCH(QString, watch);
        QFETCH(QDate, delivery);
        QFETCH(QDateTime, deadline);

        Clock::pin(tuesdayAt(12, 0));
        ZELTO_Mobile app;
        SoapSession session;
        SignInController controller(&app, &session, nullptr);
        signIn(app, controller, location);
        QCOMPARE(app.selectedDeliveryDate().date(), Wednesday);
        QCOMPARE(watchOutcome(app), QStringLiteral("none"));

        Clock::pin(tick);
        QCOMPARE(watchOutcome(app), watch);
        QCOMPARE(app.selectedDeliveryDate().date(), delivery);
        QCOMPARE(app.selectedDeadline(), deadline);
        DeadlineCountdown banner(&app);
        QVERIFY(banner.shown()); // counting down to the date that is open
    }
};

QTEST_GUILESS_MAIN(tst_Deadline)
#include "tst_deadline.moc"
