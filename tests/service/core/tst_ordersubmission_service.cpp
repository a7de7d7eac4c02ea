// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// One check-out against the stand-in service with its fault control: whatever fails and
// wherever, each unit of the change is on the service's order exactly once.
#include "app/cartfile.h"
#include "app/cartintent.h"
#include "app/cartlines.h"
#include "app/ordersubmission.h"
#include "app/settings.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/privatestorage.h"
#include "services/operations.h"
#include "services/readers.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "services/utils.h"
#include "servicerun.h"
#include "views/cart/ordersuccessview.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Runs whole check-outs of a cart against a live service process and compares the order lines the
// service holds, the UpdateOrders requests in its log and what the app still counts as unsent. A
// test resets the service, signs a customer in by loading their orders, changes a quantity and
// starts an OrderSubmission whose signals are watched by spies. Faults are armed after the load,
// because one armed earlier could hit the load itself. The service process and the settings are
// shared between tests, while session, app and cart are built anew in each.
class TestOrderSubmissionService : public QObject
{
    Q_OBJECT
    ServiceRun m_run;
    // Filled once in initTestCase() from the client.ini of this run, then read by the app object
    // of each test, so a test that changed it would affect the ones after it.
    Settings m_settings;

    /// Stored order lines of the demo customer's item on a date.
    QStringList stored(const QString &date, const QString &item) const
    {
        // The prefix ends in a space, so item P1012 cannot match a longer code, and what remains
        // of the line is the quantity. A line "ZC1001 2026-05-05 P1012 3" gives "3". An item
        // stored twice gives two entries, which is why callers compare with a one-element list:
        // that comparison checks the quantity and the absence of a duplicate together.
        QStringList out;
        const QString prefix = QStringLiteral("ZC1001 %1 %2 ").arg(date, item);
        for (const QByteArray &line : m_run.controlGet(QStringLiteral("orders")).split('\n')) {
            if (QString::fromUtf8(line).startsWith(prefix))
                out << QString::fromUtf8(line).mid(prefix.size());
        }
        return out;
    }
    // Counts the requests the service logged, not the ones it accepted: three faulted sends
    // followed by a good one give 4. The caller passes the log size taken just before the
    // submission starts.
    int updateSends(qsizetype from) const
    {
        int n = 0;
        for (const QJsonObject &e : m_run.calls(from))
            n += e.value(QStringLiteral("operation")).toString() == QLatin1String("UpdateOrders") ? 1 : 0;
        return n;
    }

    /// The customer signed in and their orders loaded through the cart's reconcile rule.
    static void signIn(ZELTO_Mobile &app, SoapSession &session, const QString &code, qint32 id, qint32 location,
                       const QString &day)
    {
        // A customer built by hand stands in for the sign-in call, so the code, id, location and
        // delivery day given here must agree with the service's fixture for that customer.
        auto customer = std::make_shared<zeltoUser>();
        customer->CustCode = code;
        customer->CustID = id;
        customer->Location = location;
        customer->Email = QStringLiteral("demo@zelto.example");
        customer->DeliveryDay = day;
        app.setUser(customer);
        SoapClient orders(&session, app.wsdlGetAllOrders);
        SoapCall *load = Operations::GetAllOrders(orders, Credentials {app.produce, app.grocery}, code, id);
        // The spy is attached before the event loop runs again, so the end of the call cannot slip
        // past it. Its first recorded argument is the result text that is parsed below.
        QSignalSpy loaded(load, &SoapCall::finished);
        QVERIFY(loaded.wait(20000));
        // Goes through the submission's own reload, so the cart starts in the state a later reload
        // would also leave, with the cart intent knowing what the service holds.
        OrderSubmission::reloadCart(app, Readers::orderLines(ResultDocument::parse(loaded.at(0).at(0).toString())));
        app.setOrdersLoaded(true);
    }
    // Returns the first cart line with this item code, or null when there is none, so callers
    // check the pointer before using it. Look a line up again after a submission has ended: a
    // pointer taken earlier need not be the line the reloaded cart holds.
    static ProductPtr lineOf(const ZELTO_Mobile &app, const QString &code)
    {
        for (const ProductPtr &line : app.shoppingCart.source()) {
            if (line->Item_Code == code)
                return line;
        }
        return {};
    }
    /// Both clocks at Wednesday 2026-04-29 10:00, the fixture rebuilt for that moment.
    bool atWednesday()
    {
        // The app's clock and the service's clock are separate. A test can later move the app
        // alone by pinning again, as acceptedAfterRollOver() does.
        Clock::pin(QDateTime(QDate(2026, 4, 29), QTime(10, 0)));
        // The time goes first and the reset second, since the reset builds the orders relative to
        // the service's current time. If the time is refused, the reset is not sent and the
        // caller's check fails.
        return m_run.control(QStringLiteral("now"), {{QStringLiteral("now"), QStringLiteral("2026-04-29T10:00:00")}})
            && m_run.control(QStringLiteral("reset"));
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when a check failed
    // halfway, so a pinned time cannot leak into the next test.
    void cleanup() { Clock::release(); }

    void initTestCase()
    {
        // Must come before anything is written: it points the standard paths to test directories,
        // away from the files of the user who runs the tests.
        QStandardPaths::setTestModeEnabled(true);
        QString error;
        QVERIFY2(m_run.start(&error), qPrintable(error));
        // Needs the running service, because the addresses in client.ini contain ports that are
        // only known once it has started.
        QVERIFY2(m_settings.loadFile(m_run.clientIni(), &error), qPrintable(error));
    }

    // Each row names a fault and what must be true afterwards. The rows differ mainly in whether
    // the service stored the order before failing: if it did, one send has to be enough; if it did
    // not, the change has to be sent again.
    void checkOut_data()
    {
        QTest::addColumn<QString>("operation"); // what fails
        QTest::addColumn<QString>("mode");
        // How many matching calls the service fails before it behaves normally again.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("applied"); // the service carries the call out first
        QTest::addColumn<QString>("storedQty");
        // UpdateOrders requests expected in the log for the whole submission, failed ones
        // included.
        QTest::addColumn<int>("sends");
        QTest::addColumn<bool>("gaveUp");
        QTest::newRow("accepted") << "" << "" << 0 << false << "3" << 1 << false;
        // The first send and two repeats fail without storing anything, and the third repeat is
        // accepted: 4 sends, quantity 3.
        QTest::newRow("three faults, then accepted") << "UpdateOrders" << "soapfault" << 3 << false << "3" << 4 << false;
        // One fault more than the row above uses up all four attempts, so the submission reports
        // failure and the service still holds the old quantity 1.
        QTest::newRow("four faults") << "UpdateOrders" << "http500" << 4 << false << "1" << 4 << true;
        QTest::newRow("answer cut after the order was stored") << "UpdateOrders" << "close" << 1 << true << "3" << 1 << false;
        QTest::newRow("reset after the order was stored") << "UpdateOrders" << "reset" << 1 << true << "3" << 1 << false;
        // Two faults are armed but a single send is expected. The second fault stays unused
        // because the submission finds the change already on the service's order and does not send
        // it again.
        QTest::newRow("SOAP fault after the order was stored, twice") << "UpdateOrders" << "soapfault" << 2 << true << "3" << 1 << false;
        QTest::newRow("answer not XML, order stored") << "UpdateOrders" << "garbage" << 1 << true << "3" << 1 << false;
        // The order itself was answered well, so a failing order list afterwards must not lead to
        // a second send.
        QTest::newRow("the reload after the order fails") << "GetAllOrders" << "soapfault" << 1 << false << "3" << 1 << false;
    }
    void checkOut()
    {
        QFETCH(QString, operation);
        QFETCH(QString, mode);
        QFETCH(int, count);
        QFETCH(bool, applied);
        QFETCH(QString, storedQty);
        QFETCH(int, sends);
        QFETCH(bool, gaveUp);
        // Also removes faults the previous row armed and did not use up, such as the second one of
        // the "twice" row.
        QVERIFY(m_run.control(QStringLiteral("reset")));

        SoapSession session;
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        ZELTO_Mobile app(m_settings);
        auto customer = std::make_shared<zeltoUser>();
        customer->CustCode = QStringLiteral("ZC1001");
        customer->CustID = 1001;
        customer->Location = 1;
        customer->Email = QStringLiteral("demo@zelto.example");
        customer->DeliveryDay = QStringLiteral("Tuesday");
        app.setUser(customer);

        // The cart as sign-in leaves it: the existing orders, Qty = OrderQty.
        SoapClient orders(&session, app.wsdlGetAllOrders);
        SoapCall *load = Operations::GetAllOrders(orders, Credentials {app.produce, app.grocery}, QStringLiteral("ZC1001"), 1001);
        QSignalSpy loaded(load, &SoapCall::finished);
        QVERIFY(loaded.wait(20000));
        for (const ProductPtr &line : Readers::orderLines(ResultDocument::parse(loaded.at(0).at(0).toString()))) {
            // Lines without an item code are left out of the cart.
            if (!line->Item_Code.isEmpty())
                app.shoppingCart.append(line);
        }
        app.setOrdersLoaded(true);
        // Taken out of the cart's own list, so the quantity set through this pointer further down
        // is the quantity the submission sees.
        ProductPtr spinach;
        for (const ProductPtr &line : app.shoppingCart.source()) {
            if (line->Item_Code == QLatin1String("P1012"))
                spinach = line;
        }
        QVERIFY(spinach);
        const QString date = spinach->DeliveryDate;
        app.setSelectedDeliveryDate(QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0)));
        // Fixes the starting point: with 1 stored and 3 wanted, the change is two units, and both
        // a lost and a doubled change would show in the final comparison.
        QCOMPARE(stored(date, QStringLiteral("P1012")), QStringList {QStringLiteral("1")});
        spinach->Qty = 3;
        // Puts a cart file in place so that its absence at the end proves that the check-out
        // removed it, not merely that none was ever written.
        QVERIFY(PrivateStorage::write(QString::fromLatin1(CartFile::FileName), QByteArrayLiteral("<shoppingcart/>")));

        // Armed only now, after the orders were loaded. In the GetAllOrders row the single fault
        // would otherwise hit the load above and never reach the reload under test.
        if (!operation.isEmpty()) {
            QVERIFY(m_run.control(QStringLiteral("fail"), {{QStringLiteral("operation"), operation},
                                                           {QStringLiteral("mode"), mode},
                                                           {QStringLiteral("count"), count},
                                                           {QStringLiteral("apply"), applied}}));
        }
        // Requests up to here belong to the loading of the cart and are left out of the count.
        const qsizetype from = m_run.log().size();
        auto *submission = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
        QSignalSpy ended(submission, &OrderSubmission::ended);
        QSignalSpy failed(submission, &OrderSubmission::failedAfterRetries);
        QVERIFY(submission->start(QString()));
        QVERIFY(!submission->start(QString())); // a second tap while it runs
        // After the last failed attempt the submission waits for a decision. The test declines to
        // go on with giveUp(), and only then waits for the end.
        if (gaveUp) {
            QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 60000);
            submission->giveUp();
        }
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);

        QCOMPARE(stored(date, QStringLiteral("P1012")), QStringList {storedQty});
        QCOMPARE(updateSends(from), sends);
        if (!gaveUp) {
            // Nothing is left to send: another check-out finds no document.
            QVERIFY(!Records::hasUnsentChange(*spinach) || spinach->OrderQty == 3);
            OrderSubmission again(&app, &session, OrderSubmission::Road::Cart);
            // A submission with nothing to send refuses to start, so false here means that the
            // change is settled and not just hidden.
            QVERIFY(!again.start(QString()));
            QVERIFY(!PrivateStorage::exists(QString::fromLatin1(CartFile::FileName)));
        } else {
            // Given up after sends that may have arrived: the change is in doubt (only the
            // service's orders can tell), so the next check-out looks first, then sends
            // the change (still missing) once.
            QVERIFY(app.cartIntent()->hasDoubtful());
            // The four armed faults are used up by now, so this send is answered normally.
            auto *next = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
            QSignalSpy nextEnded(next, &OrderSubmission::ended);
            QVERIFY(next->start(QString()));
            QTRY_COMPARE_WITH_TIMEOUT(nextEnded.size(), 1, 60000);
            QCOMPARE(stored(date, QStringLiteral("P1012")), QStringList {QStringLiteral("3")});
            // Counted from the same log position as before: 4 failed sends and this one make 5.
            QCOMPARE(updateSends(from), sends + 1);
        }
    }

    // The order is accepted, but the calendar answer that follows cannot be used. The calendar
    // from before must then stay as it is, instead of being cleared or half replaced.
    void brokenCalendarAnswerKeepsTheCalendar()
    {
        QVERIFY(m_run.control(QStringLiteral("reset")));
        SoapSession session;
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        ZELTO_Mobile app(m_settings);
        auto customer = std::make_shared<zeltoUser>();
        customer->CustCode = QStringLiteral("ZC1001");
        customer->CustID = 1001;
        customer->Location = 1;
        customer->Email = QStringLiteral("demo@zelto.example");
        customer->DeliveryDay = QStringLiteral("Tuesday");
        app.setUser(customer);
        SoapClient orders(&session, app.wsdlGetAllOrders);
        SoapCall *load = Operations::GetAllOrders(orders, Credentials {app.produce, app.grocery}, QStringLiteral("ZC1001"), 1001);
        QSignalSpy loaded(load, &SoapCall::finished);
        QVERIFY(loaded.wait(20000));
        ProductPtr spinach;
        for (const ProductPtr &line : Readers::orderLines(ResultDocument::parse(loaded.at(0).at(0).toString()))) {
            if (!line->Item_Code.isEmpty())
                app.shoppingCart.append(line);
            if (line->Item_Code == QLatin1String("P1012"))
                spinach = line;
        }
        QVERIFY(spinach);
        app.setOrdersLoaded(true);
        app.setSelectedDeliveryDate(QDateTime(QDate::fromString(spinach->DeliveryDate, Qt::ISODate), QTime(0, 0)));
        spinach->Qty = 3;
        // One day and one legend entry with values the test knows, so that a cleared or replaced
        // calendar is noticed below.
        app.calendarDays = {Days(QStringLiteral("7"), QStringLiteral("green"))};
        app.calendarLegend = {Legend()};
        QVERIFY(m_run.control(QStringLiteral("fail"), {{QStringLiteral("operation"), QStringLiteral("GetCalendar")},
                                                       {QStringLiteral("mode"), QStringLiteral("badresult")},
                                                       {QStringLiteral("apply"), true}}));
        auto *submission = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
        QSignalSpy ended(submission, &OrderSubmission::ended);
        QVERIFY(submission->start(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
        // Checked first, because the calendar part means something only if the order went through
        // despite the bad answer.
        QCOMPARE(stored(spinach->DeliveryDate, QStringLiteral("P1012")), QStringList {QStringLiteral("3")});
        // The order is in; the cut calendar answer did not wipe the calendar shown so far.
        QCOMPARE(app.calendarDays.size(), 1);
        QCOMPARE(app.calendarDays.at(0).Day, QStringLiteral("7"));
        QCOMPARE(app.calendarLegend.size(), 1);
    }

    // A whole order cancelled, its answer lost after the service carried it out: the
    // order list that follows is empty, which is what the service holds. The order is in;
    // no failure is shown, and nothing is left to send.
    void cancelledWholeOrderWithLostAnswer()
    {
        QVERIFY(atWednesday());
        SoapSession session;
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        ZELTO_Mobile app(m_settings);
        signIn(app, session, QStringLiteral("ZC1008"), 1008, 8, QStringLiteral("Friday"));
        const ProductPtr line = lineOf(app, QStringLiteral("P1013"));
        QVERIFY(line);
        const QString date = line->DeliveryDate;
        app.setSelectedDeliveryDate(QDateTime(QDate::fromString(date, Qt::ISODate), QTime(0, 0)));
        // Wanting 0 of a line the service already holds is a cancellation. It differs from
        // removing a line that was never ordered, for which there would be nothing to send.
        app.cartIntent()->setWanted(line, 0);
        QVERIFY(m_run.control(QStringLiteral("fail"), {{QStringLiteral("operation"), QStringLiteral("UpdateOrders")},
                                                       {QStringLiteral("mode"), QStringLiteral("close")},
                                                       {QStringLiteral("count"), 1},
                                                       {QStringLiteral("apply"), true}}));
        // Everything logged after this point belongs to the cancellation, so the single send
        // expected below includes any repeat.
        const qsizetype from = m_run.log().size();
        auto *submission = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
        QSignalSpy failed(submission, &OrderSubmission::failedAfterRetries);
        QSignalSpy refused(submission, &OrderSubmission::refused);
        QSignalSpy reloaded(submission, &OrderSubmission::ordersReloaded);
        QSignalSpy ended(submission, &OrderSubmission::ended);
        QVERIFY(submission->start(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(refused.size(), 0);
        // The lost answer is settled by reading the order list once. An empty list has to count as
        // a valid answer here, or the cancellation would be sent again or shown as failed.
        QCOMPARE(reloaded.size(), 1);
        QCOMPARE(updateSends(from), 1);
        // The space after the code keeps a longer customer code with the same beginning from
        // matching.
        QVERIFY(!m_run.controlGet(QStringLiteral("orders")).contains("ZC1008 "));
        QVERIFY(!app.cartIntent()->hasUnsent());
        QVERIFY(!app.cartIntent()->hasDoubtful());
        // Another check-out has nothing to send, and says so.
        OrderSubmission again(&app, &session, OrderSubmission::Road::Cart);
        QVERIFY(!again.start(QString()));
    }

    // The deadline passes while an order is on its way, and the service takes the order
    // (before its own deadline): the roll-over drops only what was not sent, so nothing is
    // left unsent or written to cart.xml for the closed date, and the order is confirmed.
    void acceptedAfterRollOver()
    {
        QVERIFY(atWednesday());
        SoapSession session;
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        ZELTO_Mobile app(m_settings);
        signIn(app, session, QStringLiteral("ZC1001"), 1001, 1, QStringLiteral("Tuesday"));
        const ProductPtr spinach = lineOf(app, QStringLiteral("P1012"));
        QVERIFY(spinach);
        const QString date = spinach->DeliveryDate;
        const QDate day = QDate::fromString(date, Qt::ISODate);
        // Date and deadline are set from the same day, because the cut-off watch rolls over by the
        // deadline while the submission orders for the date.
        app.setSelectedDeliveryDate(Utils::midnight(day));
        app.setSelectedDeadline(Utils::cutOffOf(day));
        QCOMPARE(stored(date, QStringLiteral("P1012")), QStringList {QStringLiteral("1")});
        app.cartIntent()->setWanted(spinach, 3);

        auto *submission = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
        bool confirmed = false;
        // Has to be set before start(). The flag is captured by reference, which holds because the
        // function waits for the end of the submission before it returns.
        submission->showConfirmation = [&confirmed] { confirmed = true; };
        QSignalSpy ended(submission, &OrderSubmission::ended);
        QVERIFY(submission->start(QString()));
        // Before any answer: the watch sees the deadline passed and rolls over.
        Clock::pin(Utils::cutOffOf(day).addSecs(30));
        app.startCutOffTimer();
        // Called directly, so the test does not depend on when the timer fires.
        app.cutOffTimerHandler();
        // Makes sure the roll-over really happened before the answer is awaited; without it the
        // checks below would pass for an ordinary check-out.
        QVERIFY(ZELTO_Mobile::dateToString(app.selectedDeliveryDate()) != date);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);

        QVERIFY(confirmed);
        QCOMPARE(stored(date, QStringLiteral("P1012")), QStringList {QStringLiteral("3")});
        const ProductPtr after = lineOf(app, QStringLiteral("P1012"));
        QVERIFY(after);
        // The app must now know that the service holds 3, with 0 left to send, although the
        // selected date has moved on in the meantime.
        QCOMPARE(app.cartIntent()->held(after), 3.0);
        QCOMPARE(app.cartIntent()->unsent(after), 0.0);
        QVERIFY(!app.cartIntent()->hasUnsent());
        app.cacheExiting();
        // No cart file at all passes as well; what matters is that the item of the closed date is
        // not kept for a later start.
        QVERIFY(!PrivateStorage::read(QString::fromLatin1(CartFile::FileName)).value_or(QByteArray()).contains("P1012"));
    }
    // An order accepted shortly before its cut-off, around year ends and on Monday
    // cut-offs of a Tuesday delivery: the watch rolls over only once the cut-off has
    // passed, and the confirmation names the date that was ordered, whether its screen
    // opened before the roll-over or after it.
    void confirmationKeepsTheOrderedDate_data()
    {
        // The time at which the order is placed, a Monday shortly after 15:09. In each row
        // `ordered` is the Tuesday after it and `next` is seven days later, for example
        // 2029-12-31, 2030-01-01 and 2030-01-08.
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QDate>("ordered");
        QTest::addColumn<QDate>("next");
        QTest::newRow("Monday, the year's last day") << QDateTime(QDate(2029, 12, 31), QTime(15, 9, 28))
                                                   << QDate(2030, 1, 1) << QDate(2030, 1, 8);
        QTest::newRow("Monday before a Tuesday year end") << QDateTime(QDate(2030, 12, 30), QTime(15, 9, 30))
                                                        << QDate(2030, 12, 31) << QDate(2031, 1, 7);
        QTest::newRow("Monday of the year's last week") << QDateTime(QDate(2026, 12, 28), QTime(15, 9, 50))
                                                      << QDate(2026, 12, 29) << QDate(2027, 1, 5);
        QTest::newRow("first Monday of a year") << QDateTime(QDate(2027, 1, 4), QTime(15, 9, 0))
                                              << QDate(2027, 1, 5) << QDate(2027, 1, 12);
        QTest::newRow("Monday in May") << QDateTime(QDate(2026, 5, 4), QTime(15, 9, 45)) << QDate(2026, 5, 5)
                                     << QDate(2026, 5, 12);
    }
    void confirmationKeepsTheOrderedDate()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QDate, ordered);
        QFETCH(QDate, next);
        Clock::pin(moment);
        // The service gets the same moment as the app before the reset, so both agree on which
        // delivery date is still open.
        QVERIFY(m_run.control(QStringLiteral("now"), {{QStringLiteral("now"), moment.toString(Qt::ISODate)}}));
        QVERIFY(m_run.control(QStringLiteral("reset")));
        SoapSession session;
        QString error;
        QVERIFY2(session.setExtraCaCertificates(m_run.caFile, &error), qPrintable(error));
        ZELTO_Mobile app(m_settings);
        signIn(app, session, QStringLiteral("ZC1010"), 1010, 1, QStringLiteral("Tuesday"));
        // Checks the date calculation across the year end by itself, before the rest of the test
        // relies on it.
        QCOMPARE(Utils::getNextOrderDate(*app.user()).date(), ordered);
        app.setSelectedDeliveryDate(Utils::getNextOrderDate(*app.user()));
        app.setSelectedDeadline(Utils::getNextCutOffDate(*app.user()));
        auto product = std::make_shared<Product>();
        product->Item_Code = QStringLiteral("P1012");
        product->WebName = product->Item_Code;
        product->RegularPrice = 2;
        CartLines(app).setQuantity(product, 2);
        // Connected before the watch starts, so a notice that came too early would be counted too.
        QSignalSpy tooLate(&app, &ZELTO_Mobile::alertYouWereTooLateRequested);
        app.startCutOffTimer();
        app.cutOffTimerHandler();

        auto *submission = new OrderSubmission(&app, &session, OrderSubmission::Road::Cart);
        bool confirmed = false;
        submission->showConfirmation = [&confirmed] { confirmed = true; };
        QSignalSpy ended(submission, &OrderSubmission::ended);
        QVERIFY(submission->start(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 60000);
        QVERIFY(confirmed);
        // The confirmed date is kept apart from the selected one, which is what lets the
        // confirmation survive the roll-over.
        QCOMPARE(app.confirmedDeliveryDate(), Utils::midnight(ordered));
        // This screen opens while the ordered date is still selected and stays alive past the
        // roll-over; `after` opens once the next date is selected.
        OrderSuccessView before;
        before.setApp(&app);
        before.OrderSuccessView_creationCompleteHandler();

        const QDateTime cutOff = Utils::cutOffOf(ordered);
        // One second before the cut-off and the cut-off itself both still belong to the open
        // period, so the watch may act only when the time is strictly later.
        for (const QDateTime &t : {cutOff.addSecs(-1), cutOff}) {
            Clock::pin(t);
            app.cutOffTimerHandler();
            QCOMPARE(tooLate.size(), 0);
            QCOMPARE(app.selectedDeliveryDate().date(), ordered);
        }
        Clock::pin(cutOff.addSecs(1));
        app.cutOffTimerHandler();
        // Exactly one notice, counted over all the handler calls above.
        QCOMPARE(tooLate.size(), 1);
        QVERIFY(!app.rollOverDroppedChanges()); // the notice does not say changes were removed
        QCOMPARE(app.selectedDeliveryDate().date(), next);
        QCOMPARE(app.selectedDeadline(), Utils::cutOffOf(next));

        OrderSuccessView after;
        after.setApp(&app);
        after.OrderSuccessView_creationCompleteHandler();
        // Read only now, to show that a screen opened earlier did not follow the change of the
        // selected date.
        QCOMPARE(before.deliveryDate().date(), ordered);
        QCOMPARE(after.deliveryDate().date(), ordered);
    }
};

// Runs on a QCoreApplication, so no display is needed. The success view is used as a plain object
// and its handler is called by hand.
QTEST_GUILESS_MAIN(TestOrderSubmissionService)
#include "tst_ordersubmission_service.moc"
