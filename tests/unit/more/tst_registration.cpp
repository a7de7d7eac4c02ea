// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/frame/tabframe.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"
#include "services/soap.h"
#include "views/signin/quickregistrationview.h"
#include "views/signin/useragreementview.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Covers the way from the user agreement to a registered, signed-in customer. init() builds a full
// app for each test, make() connects a view to it, and cleanup() takes it down again. The e-mail
// and field rules are static functions and are tested from tables, while the sign-up tests call
// the view's handlers in the order a customer would trigger them. A postal code check must deliver
// the location before the sign-up can go out, and a successful sign-up answer then replaces the
// user, the cart and the remembered sign-in. Answers are either handed to the result handlers as
// XML or come as real faults from a refused connection.
class TstRegistration : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<TabFrame> m_frame;
    std::unique_ptr<MemoryCredentialStore> m_store;
    // The controller is built from raw pointers to the app, the session and the store, so those
    // three must outlive it.
    std::unique_ptr<SignInController> m_signIn;

    // Works for a view type that has these six setters. The view holds raw pointers to the
    // fixture's objects, so the caller keeps it as a local variable, which is destroyed before
    // cleanup() runs.
    template<typename View>
    std::unique_ptr<View> make()
    {
        auto view = std::make_unique<View>();
        view->setApp(m_app.get());
        view->setFrame(m_frame.get());
        view->setController(m_signIn.get());
        view->setSession(m_session.get());
        // Screens that the view opens land on the sign-in tab, which is where the tests look for
        // them with topType().
        view->setNavigator(m_frame->signin_tab());
        return view;
    }

private Q_SLOTS:
    // Test mode points QStandardPaths at separate test locations, so a run leaves the developer's
    // own files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // A new directory for each test means that no user.xml from an earlier one can satisfy or
        // break an exists() check.
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
        // A Wednesday. The delivery date expected in signUpStartsClean() is counted from this day.
        Clock::pin(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        m_session = std::make_unique<SoapSession>();
        // Nothing listens on port 1: a call that goes out is refused at once.
        Settings settings;
        // The two hosts get different loopback addresses so that a test can tell from an address
        // which of them was chosen.
        settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.set(QStringLiteral("usServer"), QStringLiteral("127.0.0.2"));
        settings.set(QStringLiteral("httpPort"), QStringLiteral("1"));
        settings.set(QStringLiteral("httpsPort"), QStringLiteral("1"));
        // The settings are complete before the app is constructed with them.
        m_app = std::make_unique<ZELTO_Mobile>(settings);
        m_frame = std::make_unique<TabFrame>(m_app.get());
        // The sign-in tab needs its first screen before agreement() can find SignInView on top of
        // it.
        m_frame->createFirstScreens();
        m_store = std::make_unique<MemoryCredentialStore>();
        m_signIn = std::make_unique<SignInController>(m_app.get(), m_session.get(), m_store.get());
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(), so nothing is left pointing at an object that
        // is already gone. The store and the directory stay until the next init() replaces them.
        m_signIn.reset();
        m_frame.reset();
        m_app.reset();
        m_session.reset();
        // Without this the pinned time would stay in force after the test.
        Clock::release();
        PrivateStorage::setDirectory(QString());
    }

    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "pat@example.org" << true;
        QTest::newRow("dot and hyphen before the at sign") << "pat.o-neil@example.org" << true;
        QTest::newRow("apostrophe, plus") << "o'neil+shop@mail.example.co.uk" << true;
        QTest::newRow("letter case") << "PAT@EXAMPLE.ORG" << true;
        // Each rejected row breaks one rule, so a failure names the rule: a dot is needed after
        // the at sign but not directly after it, and blanks, double dots and letters such as ü are
        // refused.
        QTest::newRow("no dot after the at sign") << "pat@example" << false;
        QTest::newRow("dot right after the at sign") << "pat@.example.org" << false;
        QTest::newRow("blank") << "pat @example.org" << false;
        QTest::newRow("two dots") << "pat..o@example.org" << false;
        QTest::newRow("letter outside A to Z") << "j\u00fcrgen@example.org" << false;
        QTest::newRow("empty") << "" << false;
    }

    void email()
    {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        // The check is static, so it needs no view and no app.
        QCOMPARE(QuickRegistrationView::isValidEmail(email), valid);
    }

    void validation_data()
    {
        QTest::addColumn<QStringList>("fields"); // first, last, email, password, confirmation, postal
        QTest::addColumn<QStringList>("messages");
        const QString first = QStringLiteral("Please enter a First Name.");
        const QString last = QStringLiteral("Please enter a Last Name.");
        const QString email = QStringLiteral("Please enter an Email.");
        const QString password = QStringLiteral("Please enter a Password of at least 6 characters.");
        const QString same = QStringLiteral("Please enter the same password for confirmation.");
        const QString postal = QStringLiteral("Please enter a Postal/Zip Code.");
        const QStringList good {"Robin", "Fair", "robin@example.org", "secret", "secret", "V5K"};
        // The empty confirmation equals the empty password and still gets its message, so
        // comparing the two fields is not enough. The messages come in the order of the fields.
        QTest::newRow("all empty") << QStringList {"", "", "", "", "", ""}
                                   << QStringList {first, last, email, password, same, postal};
        QTest::newRow("good") << good << QStringList {};
        // The confirmation matches here, which leaves the length as the single complaint: "short"
        // has 5 characters and 6 are needed.
        QTest::newRow("password of 5") << QStringList {"Robin", "Fair", "robin@example.org", "short", "short", "V5K"}
                                       << QStringList {password};
        // The two differ only in the case of the last letter, so the comparison must be
        // case-sensitive.
        QTest::newRow("confirmation differs") << QStringList {"Robin", "Fair", "robin@example.org", "secret", "secreT", "V5K"}
                                              << QStringList {same};
        // Two faults far apart in the form: the check must go on after the first one and leave out
        // the fields in between.
        QTest::newRow("e-mail and postal") << QStringList {"Robin", "Fair", "robin@", "secret", "secret", ""}
                                           << QStringList {email, postal};
    }

    void validation()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, messages);
        const auto check = QuickRegistrationView::validate(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        QCOMPARE(check.messages, messages);
        // The view marks the fields at fault, one marker for each message.
        QCOMPARE(check.markers.size(), messages.size());
    }

    void agreement()
    {
        auto agreement = make<UserAgreementView>();
        m_app->setUser(std::make_shared<zeltoUser>());
        // A user with a customer code is in place, so the checks after agreeing show that it made
        // way for one that is not logged in.
        m_app->user()->CustCode = QStringLiteral("ZC1001");
        agreement->disagreeBtnClick();
        QVERIFY(!m_app->userAgreement());
        // Disagreeing leads back to the sign-in screen and leaves the agreement flag off.
        QCOMPARE(m_frame->signin_tab()->topType(), QStringLiteral("SignInView"));
        agreement->agreeBtnClick();
        QVERIFY(m_app->userAgreement());
        // Agreeing leaves a user object in place for the registration form to fill, but that user
        // does not count as logged in yet.
        QVERIFY(m_app->user());
        QVERIFY(!m_app->IsLoggedIn());
        QCOMPARE(m_frame->signin_tab()->topType(), QStringLiteral("QuickRegistrationView"));
        // Holding on to the first user keeps its memory in use, so a new object cannot get the
        // same address and make the last check fail by chance.
        const zeltoUserPtr first = m_app->user();
        agreement->agreeBtnClick();
        // Agreeing a second time must start again with a new user, not go on with the one from the
        // first time.
        QVERIFY(m_app->user() != first);
    }

    void signUpStartsClean()
    {
        // Someone used the app before: a cart, order dates and a checkout promotion.
        auto old = std::make_shared<Product>();
        old->Item_Code = QStringLiteral("P1");
        old->Qty = 3;
        m_app->shoppingCart.append(old);
        m_app->orderDeliveryDates << QStringLiteral("2026-03-10");
        m_app->appliedPromoAtCheckout = true;
        m_app->promoCodeCheckoutValue = -7;
        // The new user has no customer code. What the cart and the order dates hold now belongs to
        // the earlier person and must not reach the new customer.
        m_app->setUser(std::make_shared<zeltoUser>());

        auto view = make<QuickRegistrationView>();
        view->quickRegistrationView_contentCreationCompleteHandler();
        // The properties are set by name, as a form would do it. setProperty() only returns false
        // for a name the class does not declare, so these strings must match the view's property
        // names exactly.
        view->setProperty("txtFirstName", QStringLiteral("Robin"));
        view->setProperty("txtPassword", QStringLiteral("robin-pass-9"));
        view->setProperty("txtPostal", QStringLiteral("98101"));
        // Leaving the postal field starts the check; the answer is then handed in below instead of
        // coming from a server.
        view->txtPostal_focusOutHandler();
        QVERIFY(view->postalCheckRunning());
        view->checkPostalCode_resultHandler(QStringLiteral(
            "<PostalCodeZip><LID>3</LID><DeliveryDay>Monday</DeliveryDay><WhereDidYouHeardAboutUs>"
            "<Source><ADID>4</ADID><Description>Friends</Description></Source></WhereDidYouHeardAboutUs></PostalCodeZip>"));
        QCOMPARE(view->lid(), 3);
        // Location 3 is served by the US host, so the calendar address must have changed to
        // 127.0.0.2.
        QVERIFY(m_app->wsdlGetCalendar.contains(m_app->usServer));

        // The answer carries two products. Only the promotion line, whose code equals PromoCode,
        // is expected in the cart; P2 is not, and neither is the old P1.
        view->quickFullSignup_resultHandler(QStringLiteral(
            "<Success><OK><CustCode>ZQ9</CustCode><CustID>9</CustID></OK><MinOrderAmount>50</MinOrderAmount>"
            "<PromoValue>-10</PromoValue><PromoCode>WELCOME10</PromoCode>"
            "<Product><Item_Code>WELCOME10</Item_Code><Item_SubCatGroupID>7</Item_SubCatGroupID><OrderQty>1</OrderQty></Product>"
            "<Product><Item_Code>P2</Item_Code><OrderQty>2</OrderQty></Product></Success>"));
        QVERIFY(m_app->IsLoggedIn());
        // The reference is taken after the handler has run, because signing in may put another
        // user object in the app.
        const zeltoUser &customer = *m_app->user();
        QCOMPARE(customer.CustCode, QStringLiteral("ZQ9"));
        QCOMPARE(customer.Location, 3);
        // The sign-up answer names no delivery day: both day fields take the Monday that the
        // postal check returned.
        QCOMPARE(customer.MasterDeliveryDay, QStringLiteral("Monday"));
        QCOMPARE(customer.DefaultDeliveryDay, QStringLiteral("Monday"));
        QCOMPARE(customer.GC_PromoCode, QStringLiteral("WELCOME10"));
        QCOMPARE(customer.MinOrderAmount, 50.0);
        QCOMPARE(m_app->shoppingCart.size(), 1);
        QCOMPARE(m_app->shoppingCart.at(0)->Item_Code, QStringLiteral("WELCOME10"));
        QCOMPARE(m_app->shoppingCart.at(0)->Qty, 1.0);
        QVERIFY(m_app->orderDeliveryDates.isEmpty());
        QVERIFY(!m_app->appliedPromoAtCheckout);
        // Back from -7 to 0. The PromoValue of -10 in the answer does not show up here.
        QCOMPARE(m_app->promoCodeCheckoutValue, 0);
        // The first Monday after the pinned Wednesday, 4 March, is 9 March.
        QCOMPARE(m_app->selectedDeliveryDate().date(), QDate(2026, 3, 9));
        // Remembered: the password in the store, then user.xml with the customer code.
        QTRY_VERIFY(PrivateStorage::exists(SignInController::UserFileName));
        // The file is written last, so once the wait above has seen it the password must be in the
        // store already and can be compared without waiting.
        QCOMPARE(m_store->secret(), QStringLiteral("robin-pass-9"));
        QVERIFY(PrivateStorage::read(SignInController::UserFileName)->contains("ZQ9"));
    }

    void submitWaitsForThePostalCheck()
    {
        m_app->setUser(std::make_shared<zeltoUser>());
        auto view = make<QuickRegistrationView>();
        view->quickRegistrationView_contentCreationCompleteHandler();
        // Names and values are matched by index, so both lists must keep the same order and
        // length. The postal code is set separately, as it is what starts the check.
        const QStringList fields {"txtFirstName", "txtLastName", "txtEmail", "txtPassword", "txtConfirmPassword"};
        const QStringList values {"Robin", "Fair", "robin@example.org", "robin-pass-9", "robin-pass-9"};
        for (int i = 0; i < fields.size(); ++i)
            view->setProperty(qPrintable(fields[i]), values[i]);
        view->setProperty("txtPostal", QStringLiteral("98101"));
        view->txtPostal_focusOutHandler();
        // Submitting while the check is still running must hold the sign-up back, because the
        // location is not known yet.
        view->btnSubmit_clickHandler();
        // Waiting: nothing sent yet, the overlay up, the button off.
        QVERIFY(!view->submitEnabled());
        QVERIFY(m_app->busyIndicatorAlert->isOpened());
        // The fields passed validation, so it is the postal check alone that holds the form up.
        QVERIFY(view->errorArray().isEmpty());
        view->checkPostalCode_resultHandler(QStringLiteral(
            "<PostalCodeZip><LID>3</LID><DeliveryDay>Monday</DeliveryDay><WhereDidYouHeardAboutUs>"
            "<Source><ADID>4</ADID><Description>Friends</Description></Source></WhereDidYouHeardAboutUs></PostalCodeZip>"));
        // The sign-up went out with the check's location, to the host it leads to.
        QCOMPARE(m_app->user()->Location, 3);
        // Still off: the check is finished, but now the sign-up itself is on its way.
        QVERIFY(!view->submitEnabled());
        // The connection is refused, and QTRY_COMPARE keeps the event loop running until that
        // fault arrives. The fault must also free the button and close the overlay, which is why
        // the next two lines need no wait.
        QTRY_COMPARE(view->errorArray(), QStringList {QuickRegistrationView::SignupFaultText});
        QVERIFY(view->submitEnabled());
        QVERIFY(!m_app->busyIndicatorAlert->isOpened());
    }

    void postalCheckFaultSendsNothing()
    {
        m_app->setUser(std::make_shared<zeltoUser>());
        auto view = make<QuickRegistrationView>();
        view->quickRegistrationView_contentCreationCompleteHandler();
        const QStringList fields {"txtFirstName", "txtLastName", "txtEmail", "txtPassword", "txtConfirmPassword"};
        const QStringList values {"Robin", "Fair", "robin@example.org", "robin-pass-9", "robin-pass-9"};
        for (int i = 0; i < fields.size(); ++i)
            view->setProperty(qPrintable(fields[i]), values[i]);
        view->setProperty("txtPostal", QStringLiteral("V5K"));
        // The postal field never lost the focus here, so submitting has to start the check itself.
        view->btnSubmit_clickHandler();
        QVERIFY(view->postalCheckRunning());
        // The check is refused (nothing listens): a message, and the form is usable again.
        QTRY_COMPARE(view->errorArray(), QStringList {QuickRegistrationView::PostalFaultText});
        QVERIFY(view->submitEnabled());
        // A failed check ends the attempt: the held-back sign-up is dropped and nobody is signed
        // in.
        QVERIFY(!m_app->IsLoggedIn());
    }

    void refusedSignUp()
    {
        m_app->setUser(std::make_shared<zeltoUser>());
        auto view = make<QuickRegistrationView>();
        view->quickRegistrationView_contentCreationCompleteHandler();
        // The answer goes straight to the handler, with no submit before it. An Error root element
        // is what marks the refusal.
        view->quickFullSignup_resultHandler(QStringLiteral(
            "<Error><ShowMsg>First.</ShowMsg><ShowMsg>Second.</ShowMsg></Error>"));
        // Each ShowMsg becomes its own message, in the order of the answer.
        QCOMPARE(view->errorArray(), QStringList({QStringLiteral("First."), QStringLiteral("Second.")}));
        QVERIFY(view->submitEnabled());
        QVERIFY(!m_app->IsLoggedIn());
        // A refused sign-up must not leave a customer to be remembered at the next start.
        QVERIFY(!PrivateStorage::exists(SignInController::UserFileName));
    }
};

QTEST_GUILESS_MAIN(TstRegistration)
#include "tst_registration.moc"
