// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/cartintent.h"
#include "app/deadlinereminder.h"
#include "app/frame/appinstance.h"
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"
#include "fakenotificationservice.h"
#include "platform/applifecycle.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/deviceinfo.h"
#include "platform/notifier.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"

#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Delivery on Wednesday 2026-12-23; its order closes on Tuesday at 15:10, so the first
// warning (and the reminder) is due at 14:45.
const QDate DeadlineDay(2026, 12, 22);
const QDateTime Delivery(QDate(2026, 12, 23), QTime(0, 0));
const QDateTime Deadline(DeadlineDay, QTime(15, 10));
// The same day as Delivery in ISO form. line() puts it on the cart lines, so the two have to be
// changed together for the lines to carry the date that shopFor() selects.
const QString DeliveryText = QStringLiteral("2026-12-23");

// DeliveryDay has to fit the weekday of Delivery: 2026-12-23 is a Wednesday.
zeltoUserPtr customer()
{
    auto u = std::make_shared<zeltoUser>();
    u->CustCode = QStringLiteral("C100");
    u->CustID = 100;
    u->Location = 1;
    u->DeliveryDay = QStringLiteral("Wednesday");
    return u;
}

// orderQty is what the order already holds and qty what the cart now asks for. A difference
// between them is an unsent change; equal values mean there is nothing to send.
ProductPtr line(const QString &code, double orderQty, double qty)
{
    auto p = std::make_shared<Product>();
    p->Item_Code = code;
    p->WebName = code;
    p->DeliveryDate = DeliveryText;
    p->OrderQty = orderQty;
    p->Qty = qty;
    p->RegularPrice = 4;
    return p;
}

/// A signed-in customer shopping for Wednesday; unsent: one line waits to be sent.
void shopFor(ZELTO_Mobile &app, bool unsent)
{
    app.setUser(customer());
    app.setSelectedDeliveryDate(Delivery);
    app.setSelectedDeadline(Deadline);
    // APL alone carries the change: 3 wanted against 2 ordered when unsent, otherwise 2 against 2.
    // BRD stays at 1 against 1 in both cases.
    app.shoppingCart.append(line(QStringLiteral("APL"), 2, unsent ? 3 : 2));
    app.shoppingCart.append(line(QStringLiteral("BRD"), 1, 1));
}

/// Waits until the service has handled everything this process sent it before: a call
/// of our own is answered only after the ones queued ahead of it.
bool settleBus()
{
    // The ping follows every step, yet the expected call lists do not name it, so the fake has to
    // keep GetCapabilities out of members().
    QDBusMessage ping = QDBusMessage::createMethodCall(QLatin1String(FakeNotificationService::ServiceName),
                                                       QLatin1String(FakeNotificationService::ObjectPath),
                                                       QStringLiteral("org.freedesktop.Notifications"),
                                                       QStringLiteral("GetCapabilities"));
    // The call is asynchronous so that done.wait() keeps this thread's event loop turning until
    // the answer comes; a blocking call would hold it up.
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(ping));
    QSignalSpy done(&watcher, &QDBusPendingCallWatcher::finished);
    // An answer that is already in needs no wait. Otherwise ten seconds without one give false,
    // which the callers' QVERIFY turns into a failure.
    if (!watcher.isFinished() && !done.wait(10000))
        return false;
    // Signals the service emitted before answering reach us before the answer, but are
    // handed to their receivers through the event loop.
    QCoreApplication::processEvents();
    // An error reply also counts as not settled, for instance when no service owns the name on the
    // bus.
    return !watcher.isError();
}
} // namespace

// Runs the reminder and the desktop notifier against a fake notification service on the session
// bus and compares the calls that service receives. One service is shared by all the tests, while
// time is a pinned clock that the tests move by hand. Since calls and answers travel over the bus,
// a test has to settle the bus or poll before it looks at what arrived.
class tst_DeadlineReminder : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeNotificationService> m_service;

private Q_SLOTS:
    void initTestCase()
    {
        m_service = std::make_unique<FakeNotificationService>();
        QString error;
        // A failure here keeps the other test functions from running, as each of them needs the
        // service or a working session bus.
        QVERIFY2(m_service->start(&error), qPrintable(error));
        // This is the unique bus name of the connection that settleBus() calls from.
        m_service->setSender(QDBusConnection::sessionBus().baseService());
    }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        // Runs before every data row: 14:00 is 45 minutes ahead of the first warning, so nothing
        // is due until a step moves the clock. The service is shared, so the calls recorded for
        // the previous row are dropped as well.
        Clock::pin(QDateTime(DeadlineDay, QTime(14, 0)));
        m_service->clear();
    }
    void cleanup()
    {
        // What a notifier closes as it goes must not count for the next test.
        QVERIFY(settleBus());
        Clock::release();
    }

    void reminder_data();
    void reminder();
    void notificationAsReceived();
    void tapOpensCartTab();
    void withoutService_data();
    void withoutService();
};

void tst_DeadlineReminder::reminder_data()
{
    QTest::addColumn<bool>("unsent");
    // Steps: "bg"/"fg" leave or come back to the app, "at HH:mm" moves the clock there,
    // "tick" runs the deadline watch, "send" sends the changes, "undo" takes them back,
    // "next date" selects the next week's date, "signout", "tap" taps the last
    // notification shown.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("calls"); // what the service got, in order
    QTest::addColumn<int>("cartRequests");

    const QStringList none;
    const QStringList shown {QStringLiteral("Notify")};
    const QStringList shownThenClosed {QStringLiteral("Notify"), QStringLiteral("CloseNotification")};

    // The app stays in the foreground here, so passing 14:45 reaches the service with no call at
    // all.
    QTest::newRow("foreground at the warning") << true << QStringList {"at 14:45", "at 14:50"} << none << 0;
    QTest::newRow("background, nothing unsent") << false << QStringList {"bg", "at 14:45"} << none << 0;
    // This row and the next one fix the boundary: at 14:44 nothing is sent, while 14:45, exactly
    // 25 minutes before 15:10, already counts as due.
    QTest::newRow("background, before the warning") << true << QStringList {"bg", "at 14:44"} << none << 0;
    QTest::newRow("background, at the warning") << true << QStringList {"bg", "at 14:44", "at 14:45"} << shown << 0;
    // No clock step follows "bg", so leaving at 14:50, with 14:45 already past, has to notify at
    // once.
    QTest::newRow("left during the first warning") << true << QStringList {"at 14:50", "bg"} << shown << 0;
    // At 15:06 four minutes are left. Leaving then is too late for a reminder, and a later clock
    // step must not bring one either.
    QTest::newRow("left after the final warning began") << true << QStringList {"at 15:06", "bg", "at 15:07"} << none << 0;
    // The tick at 14:46 gives the warning inside the app, which uses up the reminder for this
    // deadline. Without that tick, leaving in this period would notify, as two rows above.
    QTest::newRow("warned in the app before leaving") << true << QStringList {"at 14:46", "tick", "bg", "at 14:50"} << none << 0;
    // A reminder still waiting is dropped without a call: there is nothing on screen to close. The
    // next row sends after 14:45 and so expects the close.
    QTest::newRow("sent before the warning") << true << QStringList {"bg", "send", "at 14:45"} << none << 0;
    QTest::newRow("sent after the warning") << true << QStringList {"bg", "at 14:45", "send"} << shownThenClosed << 0;
    QTest::newRow("undone after the warning") << true << QStringList {"bg", "at 14:45", "undo"} << shownThenClosed << 0;
    QTest::newRow("signed out after the warning") << true << QStringList {"bg", "at 14:45", "signout"} << shownThenClosed << 0;
    QTest::newRow("back before the warning") << true << QStringList {"bg", "fg", "at 14:45"} << none << 0;
    QTest::newRow("back after the warning") << true << QStringList {"bg", "at 14:45", "fg"} << shownThenClosed << 0;
    // The second "bg" falls at a time that would notify by itself, but this deadline has had its
    // reminder, so no second Notify may follow.
    QTest::newRow("once per deadline") << true << QStringList {"bg", "at 14:45", "fg", "bg", "at 14:50"}
                                       << shownThenClosed << 0;
    // Coming back before 14:45 does not use up the reminder; leaving again arms it once more.
    QTest::newRow("back and away again before it") << true << QStringList {"bg", "fg", "bg", "at 14:45"} << shown << 0;
    QTest::newRow("another date picked after the warning") << true << QStringList {"bg", "at 14:45", "next date"}
                                                          << shownThenClosed << 0;
    // One tick runs while the notification is up and one at 15:11, a minute past closing. Together
    // they may add a single CloseNotification and no second Notify.
    QTest::newRow("dropped at the deadline") << true << QStringList {"bg", "at 14:45", "tick", "at 15:11", "tick"}
                                             << shownThenClosed << 0;
    // Unlike "back after the warning", returning after a tap sends no CloseNotification, and the
    // tap asks for the cart once.
    QTest::newRow("tapped") << true << QStringList {"bg", "at 14:45", "tap", "fg"} << shown << 1;
}

void tst_DeadlineReminder::reminder()
{
    QFETCH(bool, unsent);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, calls);
    QFETCH(int, cartRequests);

    ZELTO_Mobile app;
    shopFor(app, unsent);
    // The reminder is given pointers to the app and the notifier, so both are declared before it
    // and destroyed after it.
    DesktopNotifier notifier(QStringLiteral("Zelto Mobile"), DeadlineReminder::actionLabel());
    DeadlineReminder reminder(&app, &notifier);
    AppLifecycle lifecycle;
    connect(&lifecycle, &AppLifecycle::suspending, &reminder, &DeadlineReminder::enterBackground);
    connect(&lifecycle, &AppLifecycle::resumed, &reminder, &DeadlineReminder::enterForeground);
    // The run starts in the foreground, with the connections already made, so that a first "bg" is
    // a real change of state.
    lifecycle.handleApplicationStateChanged(Qt::ApplicationActive);
    QSignalSpy cart(&reminder, &DeadlineReminder::cartRequested);

    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("bg")) {
            lifecycle.handleApplicationStateChanged(Qt::ApplicationSuspended);
        } else if (step == QLatin1String("fg")) {
            lifecycle.handleApplicationStateChanged(Qt::ApplicationActive);
        } else if (step.startsWith(QLatin1String("at "))) {
            // mid(3) cuts off "at ", so "at 14:45" becomes 14:45 on the deadline day.
            Clock::pin(QDateTime(DeadlineDay, QTime::fromString(step.mid(3), QStringLiteral("HH:mm"))));
            // Moving the pinned clock does not by itself make the notifier look at it; polling has
            // it act on the new time.
            notifier.poll();
        } else if (step == QLatin1String("tick")) {
            // The handler is called directly, so the step does not have to wait for the timer.
            app.startCutOffTimer();
            app.cutOffTimerHandler();
        } else if (step == QLatin1String("send")) {
            // An order accepted by the service.
            app.cartIntent()->markSent(app.cartIntent()->unsentChanges());
            app.cartIntent()->sentApplied();
        } else if (step == QLatin1String("undo")) {
            // The quantities are plain assignments, APL going from 3 back to 2, so the change has
            // to be announced afterwards.
            for (const ProductPtr &l : app.shoppingCart.source())
                l->Qty = l->OrderQty;
            app.notifyProductsChanged();
        } else if (step == QLatin1String("next date")) {
            // Date and deadline move together, to 2026-12-30 and 2026-12-29 at 15:10. The clock
            // stays on the 22nd, so the new deadline brings no reminder of its own.
            app.setSelectedDeliveryDate(Delivery.addDays(7));
            app.setSelectedDeadline(Deadline.addDays(7));
        } else if (step == QLatin1String("signout")) {
            app.setUser(nullptr);
        } else if (step == QLatin1String("tap")) {
            // The Notify call must have arrived before its id can be read and tapped.
            QVERIFY(settleBus());
            QVERIFY(!m_service->received().isEmpty());
            m_service->tap(m_service->received().constLast().id);
            // The tap comes back over the bus, so the request for the cart is waited for before a
            // following "fg" runs.
            QTRY_COMPARE(cart.count(), 1);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Settling after each step keeps the calls in step order. It also lets the answer to
        // Notify, which carries the id, arrive before a later step has to withdraw that
        // notification.
        QVERIFY(settleBus());
    }
    QCOMPARE(m_service->members(), calls);
    QCOMPARE(cart.count(), cartRequests);
    const QList<FakeNotificationService::Received> got = m_service->received();
    // Every row with two calls expects Notify and then CloseNotification. The comparison of
    // members() has already returned on a mismatch, so both entries exist here.
    if (calls.size() == 2)
        QCOMPARE(got.at(1).id, got.at(0).id); // the one shown is the one withdrawn
    QVERIFY(!notifier.serviceMissing());
}

void tst_DeadlineReminder::notificationAsReceived()
{
    ZELTO_Mobile app;
    shopFor(app, true);
    DesktopNotifier notifier(QStringLiteral("Zelto Mobile"), DeadlineReminder::actionLabel());
    DeadlineReminder reminder(&app, &notifier);
    // Called without a lifecycle. It is still 14:00, so this only arms the reminder; the poll at
    // 14:45 sends it.
    reminder.enterBackground();
    Clock::pin(QDateTime(DeadlineDay, QTime(14, 45)));
    notifier.poll();
    QVERIFY(settleBus());
    const QList<FakeNotificationService::Received> got = m_service->received();
    QCOMPARE(got.size(), 1);
    const QVariantList args = got.at(0).args;
    QCOMPARE(args.at(0).toString(), QStringLiteral("Zelto Mobile"));
    // Zero asks for a new notification instead of replacing an earlier one.
    QCOMPARE(args.at(1).toUInt(), 0u);
    // The weekday is that of the delivery, not of the Tuesday on which the order closes; 15:10 is
    // written as 3:10 p.m.
    QCOMPARE(args.at(3).toString(), QStringLiteral("Your order for Wednesday closes at 3:10 p.m."));
    QCOMPARE(args.at(4).toString(), DeadlineReminder::bodyText());
    // Actions come as pairs of key and label. The key "default" stands for a tap on the
    // notification itself.
    QCOMPARE(args.at(5).toStringList(), (QStringList {QStringLiteral("default"), QStringLiteral("Open the cart")}));
    // Urgency 1 is normal. The timeout of 0 below means no expiry, so the notification stays until
    // it is tapped, dismissed or withdrawn.
    QCOMPARE(args.at(6).toMap().value(QStringLiteral("urgency")).toInt(), 1);
    QCOMPARE(args.at(7).toInt(), 0);
    QCOMPARE(notifier.shownId(), got.at(0).id);

    // The record of the reminder as the service received it, for people to read: written
    // where ZELTO_NOTIFICATION_RECORD points (nothing is written without it).
    const QString path = qEnvironmentVariable("ZELTO_NOTIFICATION_RECORD");
    if (path.isEmpty())
        return;
    // Reached only when the comparisons above held, so a record is not written for a wrong
    // notification. The clock in it is the pinned 14:45.
    QJsonObject record = FakeNotificationService::toJson(got.constFirst());
    record.insert(QStringLiteral("clock"), Clock::now().toString(Qt::ISODate));
    record.insert(QStringLiteral("deadline"), Deadline.toString(Qt::ISODate));
    QFile out(path);
    QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(out.errorString()));
    out.write(QJsonDocument(record).toJson(QJsonDocument::Indented));
}

// Follows a tap through a complete AppInstance, from the bus to the selected tab, where reminder()
// stops at the cartRequested signal.
void tst_DeadlineReminder::tapOpensCartTab()
{
    QTemporaryDir storage;
    QVERIFY(storage.isValid());
    // Set before the instance is made, so that its files go to the temporary directory.
    PrivateStorage::setDirectory(storage.path());
    // The options hold plain pointers to these three objects, so they are declared before the
    // instance and outlive it.
    MemoryCredentialStore store;
    RecordingUrlOpener opener;
    FakeDeviceInfo device;
    device.pretendIPhone();
    AppInstance::Options options;
    options.credentials = &store;
    options.urlOpener = &opener;
    options.deviceInfo = &device;
    AppInstance instance(options); // the notifier of its own: the desktop's

    shopFor(*instance.app(), true);
    instance.lifecycle()->handleApplicationStateChanged(Qt::ApplicationActive);
    // The starting tab is checked so that the later change to the cart can be put down to the tap.
    QCOMPARE(instance.frame()->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
    // 14:47 is past the warning time, so hiding the app notifies without a poll. ApplicationHidden
    // counts as leaving, just as ApplicationSuspended does in reminder().
    Clock::pin(QDateTime(DeadlineDay, QTime(14, 47)));
    instance.lifecycle()->handleApplicationStateChanged(Qt::ApplicationHidden);
    QTRY_COMPARE(m_service->members(), QStringList {QStringLiteral("Notify")});

    m_service->tap(m_service->received().constFirst().id);
    QTRY_COMPARE(instance.frame()->selectedIndex(), ZELTO_Mobile::CART_TAB);
    QCOMPARE(instance.frame()->carttab()->topType(), QStringLiteral("ShoppingCartView"));
}

void tst_DeadlineReminder::withoutService_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("no service on the bus") << true;
    QTest::newRow("no bus") << false;
}

void tst_DeadlineReminder::withoutService()
{
    QFETCH(bool, bus);
    // The shared service is stopped for this test and started again at the end, because
    // settleBus() in cleanup() needs an answer.
    m_service->stop();
    const QString name = QStringLiteral("nowhere");
    // The second case opens a named connection to a socket that does not exist, which yields an
    // unconnected one.
    QDBusConnection connection = bus ? QDBusConnection::sessionBus()
                                     : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/zelto-no-bus"), name);
    {
        // The inner block destroys the notifier and the reminder before the named connection is
        // dropped.
        ZELTO_Mobile app;
        shopFor(app, true);
        DesktopNotifier notifier(connection, QStringLiteral("Zelto Mobile"), DeadlineReminder::actionLabel());
        DeadlineReminder reminder(&app, &notifier);
        const QRegularExpression logged(QStringLiteral("desktop notifications unavailable"));
        // Registered before the first attempt. It also demands the warning: the test fails if the
        // message does not come.
        QTest::ignoreMessage(QtWarningMsg, logged);
        Clock::pin(QDateTime(DeadlineDay, QTime(14, 50)));
        reminder.enterBackground();
        // Leaving at 14:50 notifies at once, so this one failure comes from enterBackground().
        QTRY_COMPARE(notifier.failedCalls(), 1);
        QVERIFY(notifier.serviceMissing());
        // Once is enough: the next one fails quietly.
        QTest::failOnWarning(logged);
        // Due immediately, so it fails as well and raises the count to 2, while a repeated warning
        // would now fail the test.
        notifier.schedule(Clock::now(), DeadlineReminder::summaryText(Delivery, Deadline),
                          DeadlineReminder::bodyText());
        QTRY_COMPARE(notifier.failedCalls(), 2);
    }
    // Only the named connection is dropped; the shared session bus is still needed by the other
    // tests.
    if (!bus)
        QDBusConnection::disconnectFromBus(name);
    QString error;
    QVERIFY2(m_service->start(&error), qPrintable(error));
}

QTEST_MAIN(tst_DeadlineReminder)
#include "tst_deadlinereminder.moc"
