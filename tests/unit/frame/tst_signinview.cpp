// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/frame/tabframe.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"
#include "platform/urlopener.h"
#include "services/soap.h"
#include "views/signin/signinview.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>
#include <memory>

namespace {
// The sign-in customer's delivery day is Thursday, 5 March, and orders close at 15:10 the day
// before. At 10:00 on Wednesday that week is still open, with about five hours left.
const QDateTime WednesdayMorning(QDate(2026, 3, 4), QTime(10, 0));

/// One order line of a GetAllOrders answer.
QString line(const QString &code, const QString &date, double qty, int group = 1, double regular = 2.5,
             double orderPrice = 2.5)
{
    // Each arg call fills the lowest marker left, so the calls must follow the markers: the order
    // price comes before the regular price, the reverse of the parameters. Values are inserted
    // without escaping, so pass only text that is valid inside XML.
    return QStringLiteral("<Product><Item_Code>%1</Item_Code><Item_SubCatGroupID>%2</Item_SubCatGroupID>"
                          "<OrderQty>%3</OrderQty><OrderPrice>%4</OrderPrice><RegularPrice>%5</RegularPrice>"
                          "<DeliveryDate>%6</DeliveryDate></Product>")
        .arg(code)
        .arg(group)
        .arg(qty)
        .arg(orderPrice)
        .arg(regular)
        .arg(date);
}

// An empty list gives an Orders element without children, which is how the tests express a
// customer with no orders.
QString orders(const QStringList &lines)
{
    return QStringLiteral("<Orders>") + lines.join(QString()) + QStringLiteral("</Orders>");
}

QString customerAnswer()
{
    // The calendar has two days and one legend entry, the counts the sign-in test looks for. There
    // is no password in the answer, so the one kept on the user must come from the attempt itself.
    return QStringLiteral("<Customer><Location>1</Location><CustID>1001</CustID><CustCode>ZC1001</CustCode>"
                          "<Email>demo@zelto.example</Email><DeliveryDay>Thursday</DeliveryDay>"
                          "<MasterDeliveryDay>Thursday</MasterDeliveryDay><FirstName>Dana</FirstName>"
                          "<CALENDAR><DAYS><DAY>1</DAY><COLOR>green</COLOR></DAYS>"
                          "<DAYS><DAY>2</DAY><COLOR>red</COLOR></DAYS>"
                          "<LEGEND><COLOR>green</COLOR><DESC>Open</DESC></LEGEND></CALENDAR></Customer>");
}
}

// Runs the sign-in screen, its controller and the tab frame together, with the network replaced by
// hand-fed answers. The view starts an attempt; the test then passes an answer or a fault to the
// controller, which updates the app, and the view or the frame shows the outcome. Real calls go to
// a port where nothing listens, which also supplies the failures. Every test gets fresh objects
// from init, and the clock is pinned so that delivery dates come out the same on any day.
class TstSignInView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    // The fixture owns all these objects and they hold only raw pointers to each other. Declare a
    // new one after whatever it points to: members are destroyed in reverse order, the same
    // direction that cleanup takes.
    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<TabFrame> m_frame;
    // Keeps the secret in memory and answers through the event loop, so results have to be waited
    // for. setAvailable(false) plays a store that is locked or missing.
    std::unique_ptr<MemoryCredentialStore> m_store;
    std::unique_ptr<RecordingUrlOpener> m_opener;
    std::unique_ptr<SignInController> m_signIn;
    std::unique_ptr<SignInView> m_view;

    // Connects the view to the fixture's objects but does not call its creation handler. Tests
    // call that themselves, after preparing the file, the store or the user that it looks at.
    void makeView()
    {
        m_view = std::make_unique<SignInView>();
        m_view->setApp(m_app.get());
        m_view->setFrame(m_frame.get());
        m_view->setSession(m_session.get());
        m_view->setController(m_signIn.get());
        m_view->setUrlOpener(m_opener.get());
        m_view->setNavigator(m_frame->signin_tab());
    }

    // Asks the app's indicator and not the view, so it can still be used after a test has
    // destroyed the view.
    [[nodiscard]] bool busy() const { return m_app->busyIndicatorAlert->isOpened(); }

private Q_SLOTS:
    // Qt then points its standard paths at test locations, so a run does not touch the settings or
    // data of the person running it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Replacing the previous object deletes its directory, so files written by one test cannot
        // be found by the next.
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
        Clock::pin(WednesdayMorning);
        // Nothing listens on port 1: any call that goes out is refused at once.
        Settings settings;
        // Two different loopback addresses let a test tell from an endpoint alone which of the two
        // hosts it points to. The settings must be complete before the app is constructed from
        // them.
        settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.set(QStringLiteral("usServer"), QStringLiteral("127.0.0.2"));
        settings.set(QStringLiteral("httpPort"), QStringLiteral("1"));
        settings.set(QStringLiteral("httpsPort"), QStringLiteral("1"));
        m_session = std::make_unique<SoapSession>();
        m_app = std::make_unique<ZELTO_Mobile>(settings);
        m_frame = std::make_unique<TabFrame>(m_app.get());
        m_frame->createFirstScreens();
        m_store = std::make_unique<MemoryCredentialStore>();
        m_opener = std::make_unique<RecordingUrlOpener>();
        m_signIn = std::make_unique<SignInController>(m_app.get(), m_session.get(), m_store.get());
        // The controller tells the frame directly that the orders are in. The view is not part of
        // this path, so the home tab opens even if the sign-in screen is gone by then.
        connect(m_signIn.get(), &SignInController::ordersLoaded, m_frame.get(), &TabFrame::showSignedInHome);
        makeView();
    }

    void cleanup()
    {
        // The view and the controller go first because they hold raw pointers to the frame, the
        // app and the session. Resetting the app earlier would leave those pointers dangling while
        // their holders still exist.
        m_view.reset();
        m_signIn.reset();
        m_frame.reset();
        m_app.reset();
        m_session.reset();
        Clock::release();
        PrivateStorage::setDirectory(QString());
    }

    // ---- the remembered sign-in

    void rememberedSignIn_data()
    {
        QTest::addColumn<QByteArray>("file");      // "-": no file at all
        QTest::addColumn<QString>("storedSecret"); // "": nothing in the protected store
        QTest::addColumn<bool>("storeReadable");
        QTest::addColumn<bool>("attempt");
        QTest::addColumn<QString>("secretUsed");
        QTest::addColumn<bool>("forgotten"); // user.xml and the entry are deleted

        const QByteArray plain("<user><username>ZC1001</username></user>");
        // Without a file there is no customer to sign in, and the secret in the store is left as
        // it was; only a file that is present but unusable makes the app forget both.
        QTest::newRow("no file") << QByteArray("-") << QStringLiteral("s3cret") << true << false << QString() << false;
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("s3cret") << true << false << QString() << true;
        QTest::newRow("empty username") << QByteArray("<user><username></username></user>")
                                        << QStringLiteral("s3cret") << true << false << QString() << true;
        // Well-formed XML with the wrong element name is treated like a damaged file, not as a
        // customer named ZC1001.
        QTest::newRow("no username") << QByteArray("<user><name>ZC1001</name></user>")
                                     << QStringLiteral("s3cret") << true << false << QString() << true;
        QTest::newRow("not xml") << QByteArray("username=ZC1001 <") << QStringLiteral("s3cret") << true << false
                                 << QString() << true;
        // Expanding the entity would give the valid name ZC1001. The row requires that a file with
        // a document type is dropped instead of being expanded and used.
        QTest::newRow("document type") << QByteArray("<!DOCTYPE user [<!ENTITY a \"ZC1001\">]><user><username>&a;</username></user>")
                                       << QStringLiteral("s3cret") << true << false << QString() << true;
        // A name without a password cannot sign in, so the file is deleted too. Compare the next
        // row, where the store fails to answer and both are kept.
        QTest::newRow("store has no entry") << plain << QString() << true << false << QString() << true;
        // Locked, missing or silent storage says nothing about the entry: keep both.
        QTest::newRow("store unreadable") << plain << QStringLiteral("s3cret") << false << false << QString() << false;
        QTest::newRow("store entry") << plain << QStringLiteral("s3cret") << true << true << QStringLiteral("s3cret")
                                     << false;
        // The store is empty here: the password comes from the file itself, so no store read is
        // needed before the attempt.
        QTest::newRow("password element") << QByteArray("<user><username>ZC1001</username><password>from-file</password></user>")
                                          << QString() << true << true << QStringLiteral("from-file") << false;
    }
    void rememberedSignIn()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, storedSecret);
        QFETCH(bool, storeReadable);
        QFETCH(bool, attempt);
        QFETCH(QString, secretUsed);
        QFETCH(bool, forgotten);

        // "-" stands for no file because an empty byte array is a case of its own, a file with no
        // content.
        const bool hasFile = file != "-";
        if (hasFile)
            QVERIFY(PrivateStorage::write(SignInView::UserFileName, file));
        if (!storedSecret.isEmpty())
            m_store->setSecret(storedSecret);
        // Set after the secret is in place, so the unreadable row has an entry that exists and
        // merely cannot be read.
        m_store->setAvailable(storeReadable);
        // These are static and outlive the fixture. Left over from an earlier row, they could
        // satisfy the checks for ZC1001 below without any attempt being made.
        SignInController::custCode.clear();
        SignInController::password.clear();

        m_view->SignInView_creationCompleteHandler();
        QVERIFY(m_view->backgroundShown());
        QVERIFY(!m_app->user());
        // While the store is read, the overlay is up and no control shows.
        if (hasFile && !file.contains("<password>") && file.contains("<username>ZC1001")) {
            // Only files that name the customer and have no password element get here, as those
            // are the ones that need the store. This must be checked before the event loop runs,
            // since the store's answer ends the state.
            QVERIFY(busy());
            QVERIFY(!m_view->showLoginControls());
        }

        if (attempt) {
            QTRY_VERIFY(busy());
            QVERIFY(!m_view->showLoginControls());
            // Waited for, because the name and password are set only after the store has answered;
            // for a file with its own password the wait ends at once.
            QTRY_COMPARE(SignInController::custCode, QStringLiteral("ZC1001"));
            QCOMPARE(SignInController::password, secretUsed);
            // The refused call brings the controls back with the no-network message,
            // and the remembered sign-in stays for the next start.
            QTRY_VERIFY(m_view->showLoginControls());
            QCOMPARE(m_view->message(), SignInView::NoConnectionText);
            QVERIFY(!busy());
            QVERIFY(PrivateStorage::exists(SignInView::UserFileName));
        } else {
            QTRY_VERIFY(m_view->showLoginControls());
            QVERIFY(!busy());
            QCOMPARE(m_view->message(), QString());
            // Covers three cases: a forgotten file is gone, an unreadable store leaves the file,
            // and a file that never existed is not created.
            QCOMPARE(PrivateStorage::exists(SignInView::UserFileName), hasFile && !forgotten);
            // The store has to be readable again before its content can be judged. The deletion in
            // the forgotten case is awaited, while in the other case the entry must simply be
            // unchanged.
            m_store->setAvailable(true);
            if (forgotten)
                QTRY_VERIFY(!m_store->hasSecret());
            else
                QCOMPARE(m_store->secret(), storedSecret);
        }
    }

    void olderFileLosesItsPassword_data()
    {
        QTest::addColumn<bool>("storeWritable");
        QTest::addColumn<QString>("storedAfter"); // what the protected store holds then
        QTest::newRow("store takes it") << true << QStringLiteral("from-file");
        // If the store refuses, the password is kept nowhere after this attempt: the file loses it
        // all the same, and the customer has to type it next time.
        QTest::newRow("store refuses") << false << QString();
    }
    void olderFileLosesItsPassword()
    {
        // A file of an older version keeps the password in plain text; whatever the store
        // does with it, the file is written again naming only the customer.
        QFETCH(bool, storeWritable);
        QFETCH(QString, storedAfter);
        QVERIFY(PrivateStorage::write(
            SignInView::UserFileName,
            QByteArrayLiteral("<user><username>ZC1001</username><password>from-file</password></user>")));
        m_store->setAvailable(storeWritable);
        SignInController::custCode.clear();
        SignInController::password.clear();

        m_view->SignInView_creationCompleteHandler();
        // Checked without waiting: a password found in the file is taken over during the creation
        // handler itself.
        QCOMPARE(SignInController::password, QStringLiteral("from-file"));
        // Both the store write and the failed attempt must be over before the file is read, or the
        // check could see the old content or a half-finished change.
        QTRY_VERIFY(!m_store->hasPendingCalls());
        QTRY_VERIFY(m_view->showLoginControls()); // nothing listens: the attempt fails
        const QByteArray file = PrivateStorage::read(SignInView::UserFileName).value_or(QByteArray());
        QCOMPARE(file, SignInController::userDocument(QStringLiteral("ZC1001")));
        QVERIFY(!file.contains("from-file"));
        m_store->setAvailable(true);
        QCOMPARE(m_store->hasSecret() ? m_store->secret() : QString(), storedAfter);
    }

    // With a user already on the app, the creation handler pushes the welcome screen onto the
    // sign-in tab, taking the depth from 1 to 2, and clears the user. The data passed along is a
    // string that is empty, which is not equal to an invalid QVariant.
    void signedInCustomerGoesToWelcomeFirst()
    {
        auto customer = std::make_shared<zeltoUser>();
        customer->CustCode = QStringLiteral("ZC1001");
        m_app->setUser(customer);
        m_view->SignInView_creationCompleteHandler();
        QCOMPARE(m_frame->signin_tab()->depth(), 2);
        QCOMPARE(m_frame->signin_tab()->topType(), QStringLiteral("WelcomeView"));
        QCOMPARE(m_frame->signin_tab()->topData(), QVariant(QString()));
        QVERIFY(!m_app->user());
    }

    // ---- manual sign-in

    void placeholderAddressesSendNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        // The address field can hold its own prompt text, so such words count as no address. The
        // password is filled in for every row, which leaves the address as the only reason to send
        // nothing.
        QTest::newRow("Log In") << QStringLiteral("Log In");
        QTest::newRow("sign in") << QStringLiteral("sign in");
    }
    void placeholderAddressesSendNothing()
    {
        QFETCH(QString, address);
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(address);
        m_view->setPassInputText(QStringLiteral("pw"));
        m_view->loginBtn_clickHandler();
        QVERIFY(!busy());
        // The text is stored on the app even though no call is made, and no message appears.
        QCOMPARE(m_app->g_signInEmail, address);
        QCOMPARE(m_view->message(), QString());
    }

    void signInAnswerIsRemembered_data()
    {
        QTest::addColumn<bool>("storeWorks");
        QTest::newRow("store confirms") << true;
        QTest::newRow("store fails") << false;
    }
    void signInAnswerIsRemembered()
    {
        QFETCH(bool, storeWorks);
        m_store->setAvailable(storeWorks);
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(QStringLiteral("demo@zelto.example"));
        // The angle brackets would break or be changed by XML if the password were escaped at the
        // wrong place. It has to reach both the user and the store exactly as typed.
        m_view->setPassInputText(QStringLiteral("typed-<pass>"));
        m_view->loginBtn_clickHandler();
        QVERIFY(busy());
        // The field changes while the call runs; the attempt's own password is the one
        // that succeeded.
        m_view->setPassInputText(QStringLiteral("typed later"));
        // The event loop has not run since the tap, so the refusal of the real call has not been
        // delivered yet and this answer is the first the controller sees.
        m_signIn->getLoginWebService_result(customerAnswer());

        QVERIFY(m_app->IsLoggedIn());
        QCOMPARE(m_app->user()->CustCode, QStringLiteral("ZC1001"));
        QCOMPARE(m_app->user()->Password, QStringLiteral("typed-<pass>"));
        QCOMPARE(m_app->calendarDays.size(), 2);
        QCOMPARE(m_app->calendarLegend.size(), 1);
        QVERIFY(!busy());
        // user.xml only once the store holds the password: a crash in between never
        // leaves a file whose password is missing.
        QVERIFY(!PrivateStorage::exists(SignInView::UserFileName));
        if (storeWorks) {
            QTRY_VERIFY(PrivateStorage::exists(SignInView::UserFileName));
            QCOMPARE(m_store->secret(), QStringLiteral("typed-<pass>"));
            const QByteArray file = PrivateStorage::read(SignInView::UserFileName).value_or(QByteArray());
            QCOMPARE(file, QByteArray("<user><username>ZC1001</username></user>"));
        } else {
            // Created after the answer was handled and still in time, because the store reports
            // its result only once the event loop runs.
            QSignalSpy written(m_store.get(), &CredentialStore::writeFinished);
            QVERIFY(written.wait());
            // Gives anything queued by the store's report a chance to run. Without it, the check
            // that no file exists could pass just because the code that writes it had not had its
            // turn.
            QCoreApplication::processEvents();
            QVERIFY(!PrivateStorage::exists(SignInView::UserFileName));
        }
        // This week's Thursday is still open on Wednesday morning.
        QCOMPARE(m_app->selectedDeliveryDate(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QCOMPARE(m_app->selectedDeadline(), QDateTime(QDate(2026, 3, 4), QTime(15, 10)));
        // Location 1 puts the order service on the first host, and over plain http, unlike the
        // sign-in endpoint, which uses https.
        QVERIFY(m_app->wsdlGetAllOrders.startsWith(QLatin1String("http://127.0.0.1")));
    }

    void answerLandsAfterTheScreenIsGone()
    {
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(QStringLiteral("demo@zelto.example"));
        m_view->setPassInputText(QStringLiteral("pw"));
        m_view->loginBtn_clickHandler();
        // A tab change or a pop destroys the screen while the call runs.
        m_view.reset();
        // The attempt belongs to the controller, so it finishes without the view: the user is set
        // and the overlay closes. Anything the controller calls on a view must therefore cope with
        // the view being destroyed.
        m_signIn->getLoginWebService_result(customerAnswer());
        QVERIFY(m_app->IsLoggedIn());
        QVERIFY(!busy());
        m_signIn->getOrdersWebService_result(orders({line(QStringLiteral("P1004"), QStringLiteral("2026-03-05"), 2)}));
        QCOMPARE(m_app->shoppingCart.source().size(), 1);
        QVERIFY(m_app->ordersLoaded());
        // Reached through the connection made in init between the controller and the frame.
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::HOME_TAB);
    }

    void unknownDeliveryDayIsNoSignIn()
    {
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(QStringLiteral("demo@zelto.example"));
        m_view->setPassInputText(QStringLiteral("pw"));
        m_view->loginBtn_clickHandler();
        // The opening bracket in the pattern keeps MasterDeliveryDay as Thursday. With a day that
        // is not a weekday no delivery date can be worked out, so the whole answer is refused and
        // reported like a failed connection.
        m_signIn->getLoginWebService_result(
            customerAnswer().replace(QStringLiteral("<DeliveryDay>Thursday"), QStringLiteral("<DeliveryDay>Caturday")));
        QVERIFY(!m_app->IsLoggedIn());
        QVERIFY(m_view->showLoginControls());
        QCOMPARE(m_view->message(), SignInView::NoConnectionText);
        QVERIFY(!busy());
    }

    void refusalFromBothHostsShowsTheServiceText()
    {
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(QStringLiteral("nobody@zelto.example"));
        m_view->setPassInputText(QStringLiteral("pw"));
        m_view->loginBtn_clickHandler();
        // A refusal is plain text and not a Customer element. After the first host it is not shown
        // yet, because the customer may be known to the other host.
        m_signIn->getLoginWebService_result(QStringLiteral("Invalid e-mail address or password."));
        // The US host is asked next, with the overlay still up.
        QVERIFY(m_signIn->checkedAmericanService);
        QVERIFY(m_app->wsdlGetInfoDeviceDays.startsWith(QLatin1String("https://127.0.0.2")));
        QVERIFY(busy());
        // The second refusal ends the attempt. The flag checked above records that the US host has
        // been asked, so the two hosts are not asked in an endless loop.
        m_signIn->getLoginWebService_result(QStringLiteral("Invalid e-mail address or password."));
        QVERIFY(m_view->showLoginControls());
        QCOMPARE(m_view->message(), QStringLiteral("Invalid e-mail address or password."));
        QVERIFY(!busy());
        QVERIFY(!m_app->IsLoggedIn());
        QVERIFY(!PrivateStorage::exists(SignInView::UserFileName));
    }

    // A failed attempt leaves every endpoint as it was before it, whatever host it reached.
    void failedAttemptLeavesTheHosts_data()
    {
        QTest::addColumn<int>("locationBefore"); // 0: as at start
        QTest::addColumn<QString>("outcome");
        QTest::newRow("refused by both hosts") << 0 << "refused";
        // A fault ends the attempt at once; only a refusal leads on to the second host.
        QTest::newRow("fault on the Canadian host") << 0 << "fault first";
        QTest::newRow("fault on the US host") << 0 << "fault second";
        // Location 3 points the endpoints at the US host before the attempt. Restoring to the
        // state at start, instead of to the state before the attempt, would fail this row.
        QTest::newRow("refused, after a US customer's session") << 3 << "refused";
        QTest::newRow("refused, after a Canadian customer's session") << 1 << "refused";
    }

    void failedAttemptLeavesTheHosts()
    {
        QFETCH(int, locationBefore);
        QFETCH(QString, outcome);
        if (locationBefore != 0)
            m_app->setServersByLID(locationBefore);
        // Taken before the tap, because the attempt itself changes endpoints while it moves
        // between the hosts.
        const QStringList before = m_app->endpointTable();
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(QStringLiteral("nobody@zelto.example"));
        m_view->setPassInputText(QStringLiteral("mistyped"));
        m_view->loginBtn_clickHandler();
        const QString refusal = QStringLiteral("Invalid e-mail address or password.");
        if (outcome == u"fault first") {
            m_signIn->getLoginError_fault(SoapFault {});
        } else {
            m_signIn->getLoginWebService_result(refusal);
            // Shows that the endpoints really moved during the attempt; otherwise the comparison
            // with the earlier table would prove nothing.
            QVERIFY(m_app->wsdlGetInfoDeviceDays.startsWith(QLatin1String("https://127.0.0.2")));
            if (outcome == u"fault second")
                m_signIn->getLoginError_fault(SoapFault {});
            else
                m_signIn->getLoginWebService_result(refusal);
        }
        QVERIFY(m_view->showLoginControls());
        QVERIFY(!m_app->IsLoggedIn());
        QCOMPARE(m_app->endpointTable(), before);
        // Register's version check goes where the endpoints pointed before the attempt.
        QCOMPARE(QUrl(m_app->wsdlGetCheckVersion).host(),
                 locationBefore == 3 ? QStringLiteral("127.0.0.2") : QStringLiteral("127.0.0.1"));
    }

    // ---- the order load

    void orderLoadChoosesTheDeliveryDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("deadline");

        // A date that neither the orders nor the pinned clock can produce, so finding it
        // afterwards means the load left the dates alone. Its deadline is midnight minus 9 hours
        // plus 10 minutes, which is 15:10 on 1 April.
        const QDateTime sentinelDate(QDate(2026, 4, 2), QTime(0, 0));
        // Orders for 4 and 3 March closed at 15:10 on 3 and 2 March, both before Wednesday 10:00.
        // Having orders, even closed ones, keeps the dates set at sign-in; only an empty list
        // falls back to the weekday.
        QTest::newRow("both deadlines past: sign-in dates stay")
            << WednesdayMorning << QStringList {QStringLiteral("2026-03-04"), QStringLiteral("2026-03-03")}
            << sentinelDate << sentinelDate.addSecs(-9 * 3600 + 600);
        QTest::newRow("first past, second ahead")
            << WednesdayMorning << QStringList {QStringLiteral("2026-03-12"), QStringLiteral("2026-03-03")}
            << QDateTime(QDate(2026, 3, 12), QTime(0, 0)) << QDateTime(QDate(2026, 3, 11), QTime(15, 10));
        // The later date comes first in the answer, so picking the first open one would give 19
        // March. The order for 5 March closes at 15:10 today and is still open at 10:00.
        QTest::newRow("earliest open date wins")
            << WednesdayMorning << QStringList {QStringLiteral("2026-03-19"), QStringLiteral("2026-03-05")}
            << QDateTime(QDate(2026, 3, 5), QTime(0, 0)) << QDateTime(QDate(2026, 3, 4), QTime(15, 10));
        QTest::newRow("no orders, this week's deadline ahead")
            << WednesdayMorning << QStringList {}
            << QDateTime(QDate(2026, 3, 5), QTime(0, 0)) << QDateTime(QDate(2026, 3, 4), QTime(15, 10));
        // One minute past the 15:10 deadline moves the choice a whole week on, from 5 to 12 March.
        QTest::newRow("no orders, this week's deadline past")
            << QDateTime(QDate(2026, 3, 4), QTime(15, 11)) << QStringList {}
            << QDateTime(QDate(2026, 3, 12), QTime(0, 0)) << QDateTime(QDate(2026, 3, 11), QTime(15, 10));
    }
    void orderLoadChoosesTheDeliveryDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(QStringList, dates);
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, deadline);

        // Replaces the time pinned by init, and has to happen before the load because the
        // deadlines are compared with the clock then.
        Clock::pin(now);
        auto customer = std::make_shared<zeltoUser>();
        customer->CustID = 1001;
        customer->CustCode = QStringLiteral("ZC1001");
        customer->DeliveryDay = QStringLiteral("Thursday");
        m_app->setUser(customer);
        // What the sign-in answer set before the orders came.
        const QDateTime sentinelDate(QDate(2026, 4, 2), QTime(0, 0));
        m_app->setSelectedDeliveryDate(sentinelDate);
        m_app->setSelectedDeadline(sentinelDate.addSecs(-9 * 3600 + 600));

        QStringList lines;
        for (const QString &d : dates)
            lines << line(QStringLiteral("P1001"), d, 1);
        m_signIn->getOrdersWebService_result(orders(lines));

        QCOMPARE(m_app->selectedDeliveryDate(), date);
        QCOMPARE(m_app->selectedDeadline(), deadline);
        // The home tab opens in every row, including the one where no order is open any more.
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::HOME_TAB);
        QVERIFY(m_frame->actionButtonsVisible());
    }

    void orderLoadFillsTheCart()
    {
        auto customer = std::make_shared<zeltoUser>();
        customer->CustID = 1001;
        customer->CustCode = QStringLiteral("ZC1001");
        customer->DeliveryDay = QStringLiteral("Thursday");
        m_app->setUser(customer);
        const QString open = QStringLiteral("2026-03-05");
        const QString later = QStringLiteral("2026-03-19");
        // Four kinds of line in one answer: a normal one, one with quantity 0, a promotion in
        // group 7 and one without a code. The first three enter the cart; the one with quantity 0
        // stays and gets the "add" image.
        m_signIn->getOrdersWebService_result(orders({
            line(QStringLiteral("P1004"), open, 6),
            line(QStringLiteral("P2008"), open, 0),
            line(QStringLiteral("SAVE7"), open, 1, 7, -7.5, -7.5),
            line(QString(), later, 1),  // a deposit line without an item code
        }));

        QCOMPARE(m_app->shoppingCart.source().size(), 3);
        for (const ProductPtr &p : m_app->shoppingCart.source()) {
            QVERIFY(!p->Item_Code.isEmpty());
            QCOMPARE(p->Qty, p->OrderQty);
            QCOMPARE(p->AddRemoveItemImageURL,
                     p->Qty > 0 ? QStringLiteral("assets/zeltoPics/button_incart.png")
                                : QStringLiteral("assets/zeltoPics/button_add_to_cart.png"));
        }
        // The later date occurs only on the line without a code. That line is kept out of the
        // cart, but its date still counts as a date with an order.
        QCOMPARE(m_app->orderDeliveryDates, (QStringList {open, later}));
        QVERIFY(m_app->appliedPromoAtCheckout);
        QCOMPARE(m_app->promoCodeCheckoutValue, -7);
        QCOMPARE(m_app->selectedDeliveryDate(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        // The promotion line never counts.
        QCOMPARE(m_app->itemCount(), 6.0);
        QCOMPARE(m_app->badgeNumber(), QStringLiteral("6"));
    }

    // A fault does not emit ordersLoaded, so the frame stays on the sign-in tab and its action
    // buttons stay hidden.
    void orderFaultLeavesTheTabs()
    {
        m_signIn->getOrdersError_fault(SoapFault {});
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        QVERIFY(!m_frame->actionButtonsVisible());
    }

    // A refused order load is tried again, then reported; the customer stays signed in
    // with an unloaded cart until a later load succeeds.
    void orderLoadIsRetriedThenReported()
    {
        QSignalSpy notLoaded(m_signIn.get(), &SignInController::ordersNotLoaded);
        QSignalSpy loaded(m_signIn.get(), &SignInController::ordersLoaded);
        m_view->SignInView_creationCompleteHandler();
        m_view->setEmailInputText(QStringLiteral("demo@zelto.example"));
        m_view->setPassInputText(QStringLiteral("pw"));
        m_view->loginBtn_clickHandler();
        m_signIn->getLoginWebService_result(customerAnswer());
        QVERIFY(m_app->IsLoggedIn());
        // Being signed in and having the orders are separate states. While the second is false,
        // the cart screen refuses to check out.
        QVERIFY(!m_app->ordersLoaded());
        // Two pauses (0.5 s, 1 s) between the three refused tries.
        QVERIFY(notLoaded.wait(5000));
        QCOMPARE(loaded.count(), 0);
        QVERIFY(m_app->IsLoggedIn());
        QVERIFY(!m_app->ordersLoaded());
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        // Another customer signs in meanwhile: the first one's late answers change nothing.
        m_signIn->loadOrders();
        // A copy, so the two users differ only in the customer code; that alone has to be enough
        // for the late answers to be recognised as belonging to someone else.
        auto other = std::make_shared<zeltoUser>(*m_app->user());
        other->CustCode = QStringLiteral("ZC2002");
        m_app->setUser(other);
        // Here the timeout is the expected result. 2.5 s is longer than the 1.5 s of pauses, so a
        // report for the first customer would have arrived by then.
        QVERIFY(!notLoaded.wait(2500));
    }

    // ---- registration entry and forgotten password

    void versionCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("agreement"); // the user agreement is pushed
        // With code 1 the service's message is not shown; the agreement opens instead. With code 0
        // it is the other way round.
        QTest::newRow("may register") << QStringLiteral("<Version><code>1</code><message>Welcome</message></Version>")
                                      << QString() << true;
        QTest::newRow("update first")
            << QStringLiteral("<Version><code>0</code><message>Please update the app first.</message></Version>")
            << QStringLiteral("Please update the app first.") << false;
    }
    void versionCheck()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(bool, agreement);
        m_view->getCheckVersion_resultHandler(answer);
        QCOMPARE(m_view->message(), message);
        QCOMPARE(m_app->b.size(), 1);
        Navigator *tab = m_frame->signin_tab();
        // Depth 1 is the sign-in screen alone, so 2 means exactly one screen was pushed.
        QCOMPARE(tab->depth(), agreement ? 2 : 1);
        if (agreement) {
            QCOMPARE(tab->topType(), QStringLiteral("UserAgreementView"));
            QCOMPARE(tab->topData(), QVariant(QStringLiteral("Sign In")));
        }
    }

    void forgotPasswordOpensTheUsHostPage()
    {
        m_view->btnForgetPassword_clickHandler();
        // The page is on the US host although the endpoints start on the Canadian one, and the
        // port is the configured https port. Comparing the whole list also proves that just one
        // page was opened; the recording opener starts no browser.
        QCOMPARE(m_opener->openedUrls(), (QList<QUrl> {QUrl(QStringLiteral("https://127.0.0.2:1/ForgotPassword.cfm"))}));
    }
};

// No GUI is started, but there is an event loop, which the store's answers, the refused calls and
// the retry pauses all need.
QTEST_GUILESS_MAIN(TstSignInView)
#include "tst_signinview.moc"
