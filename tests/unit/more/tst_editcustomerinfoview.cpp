// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/frame/tabframe.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"
#include "services/resultdocument.h"
#include "services/soap.h"
#include "views/more/editcustomerinfoview.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Follows a customer's details through the edit form: from the signed-in record into the fields,
// from the fields into the document to be sent, and from the service's reply back into the record.
// The private signIn puts a record into the app and then creates the view, which fills its fields
// on completion; tests change fields through properties. Replies are handed to the result handler
// as text, so no service is needed. The password is the special case throughout: its field starts
// empty, and leaving it empty keeps the old one.
class TstEditCustomerInfoView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    // Given to the sign-in controller as a raw pointer, like the app and the store, so it must
    // outlive the controller.
    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<TabFrame> m_frame;
    std::unique_ptr<MemoryCredentialStore> m_store;
    std::unique_ptr<SignInController> m_signIn;
    std::unique_ptr<EditCustomerInfoView> m_view;

    void signIn(int location, const QString &province = QString())
    {
        auto u = std::make_shared<zeltoUser>();
        u->CustCode = QStringLiteral("ZC1008");
        u->CustID = 1008;
        u->Location = location;
        u->Province = province;
        u->FirstName = QStringLiteral("Kim");
        u->LastName = QStringLiteral("Raman");
        u->Email = QStringLiteral("kim@example.org");
        u->Password = QStringLiteral("old-pass-8");
        u->Address = QStringLiteral("9910 Jasper Avenue NW");
        // The record has to be in the app before the view completes, as the fields are filled from
        // it then. No session is set here; a test that submits must set one itself.
        m_app->setUser(u);
        m_view = std::make_unique<EditCustomerInfoView>();
        m_view->setApp(m_app.get());
        m_view->setFrame(m_frame.get());
        m_view->setController(m_signIn.get());
        m_view->setNavigator(m_frame->settingtab());
        m_view->EditInfoViewComplete();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
        m_session = std::make_unique<SoapSession>();
        m_app = std::make_unique<ZELTO_Mobile>();
        m_frame = std::make_unique<TabFrame>(m_app.get());
        m_frame->createFirstScreens();
        m_store = std::make_unique<MemoryCredentialStore>();
        m_signIn = std::make_unique<SignInController>(m_app.get(), m_session.get(), m_store.get());
    }

    void cleanup()
    {
        // Released in the reverse order of use: the view was given the controller, and the
        // controller the app and the session. The store may stay until the next init, since
        // nothing points to it by then.
        m_view.reset();
        m_signIn.reset();
        m_frame.reset();
        m_app.reset();
        m_session.reset();
        PrivateStorage::setDirectory(QString());
    }

    void validation_data()
    {
        QTest::addColumn<QStringList>("fields"); // first, last, email, password, confirmation
        QTest::addColumn<QStringList>("messages");
        // Both password fields empty is valid and means no change of password, so no length
        // message may appear.
        QTest::newRow("empty password kept") << QStringList {"Kim", "Raman", "kim@example.org", "", ""} << QStringList {};
        QTest::newRow("password of 5") << QStringList {"Kim", "Raman", "kim@example.org", "short", "short"}
                                       << QStringList {"Please enter a Password of at least 6 characters."};
        QTest::newRow("several, in order")
            << QStringList {"", "", "kim@", "secret", "other1"}
            << QStringList {"Please enter a First Name.", "Please enter a Last Name.", "Please enter an Email.",
                            "Please enter the same password for confirmation."};
    }

    void validation()
    {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, messages);
        QCOMPARE(EditCustomerInfoView::validate(fields[0], fields[1], fields[2], fields[3], fields[4]).messages, messages);
    }

    void province_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("sent");
        QTest::newRow("3") << 3 << QString() << "WA";
        QTest::newRow("4") << 4 << QString() << "AB";
        QTest::newRow("8 is Alberta too") << 8 << QString() << "AB";
        QTest::newRow("7") << 7 << QString() << "XX";
        // A province in the record wins over the one derived from the location: 8 alone would give
        // AB.
        QTest::newRow("own province") << 8 << "YT" << "YT";
    }

    void province()
    {
        QFETCH(int, location);
        QFETCH(QString, province);
        QFETCH(QString, sent);
        signIn(location, province);
        // The document is parsed back, so the test compares the element's value and not the exact
        // text of the XML.
        const ResultDocument doc = ResultDocument::parse(m_view->customerDocument());
        QCOMPARE(doc.root().childText("HomeProvince"), sent);
        QCOMPARE(m_view->deliveryProvince(), sent);
    }

    void document()
    {
        signIn(8);
        QCOMPARE(m_view->property("txtFirstName").toString(), QStringLiteral("Kim"));
        QVERIFY(m_view->property("txtPassword").toString().isEmpty());
        m_view->setProperty("txtPassword", QStringLiteral("new-pass-8"));
        // Differs from the password on purpose of the check below: building the document copies
        // both fields as they are, and comparing them is left to validate.
        m_view->setProperty("txtConfirmPassword", QStringLiteral("new-pass-9"));
        m_view->setProperty("txtWorkPhone", QStringLiteral("780-555-0100"));
        const ResultDocument doc = ResultDocument::parse(m_view->customerDocument());
        const ResultElement root = doc.root();
        QCOMPARE(root.name(), QStringLiteral("Customer"));
        QCOMPARE(root.childText("CustPass"), QStringLiteral("new-pass-8"));
        QCOMPARE(root.childText("CustPass2"), QStringLiteral("new-pass-9"));
        QCOMPARE(root.childText("PhoneDay"), QStringLiteral("780-555-0100"));
        QCOMPARE(root.childText("BinDropOptions"), QStringLiteral("1"));
        // The session's record is not changed by building the document.
        QCOMPARE(m_app->user()->Password, QStringLiteral("old-pass-8"));
    }

    void offlineSendsNothing()
    {
        signIn(8);
        // Needed for the second half, where the same handler must really create a call.
        m_view->setSession(m_session.get());
        m_app->setOffline(true);
        m_view->btnSubmit_clickHandler();
        // A SoapCall is a child of its session, so counting the children shows whether anything
        // was sent.
        QCOMPARE(m_session->findChildren<SoapCall *>().size(), 0);
        // The button must stay usable, or the customer could not try again once back online.
        QVERIFY(m_view->submitEnabled());
        m_app->setOffline(false);
        m_view->btnSubmit_clickHandler();
        QCOMPARE(m_session->findChildren<SoapCall *>().size(), 1);
    }

    void success_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::newRow("new password") << "new-pass-8" << "new-pass-8";
        // Nothing typed must leave the old password in the record, not overwrite it with an empty
        // one.
        QTest::newRow("password kept") << "" << "old-pass-8";
    }

    void success()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        signIn(8);
        m_view->setProperty("txtFirstName", QStringLiteral("Morgan"));
        m_view->setProperty("txtEmail", QStringLiteral("morgan@example.org"));
        m_view->setProperty("txtPassword", typed);
        m_view->setProperty("txtConfirmPassword", typed);
        m_view->quickFullSignup_resultHandler(QStringLiteral("<Success><OK><CustCode>ZC1008</CustCode></OK></Success>"));
        // Taken after the reply was handled, so it refers to the record the app holds now, even if
        // the handler had replaced it.
        const zeltoUser &c = *m_app->user();
        QCOMPARE(c.FirstName, QStringLiteral("Morgan"));
        QCOMPARE(c.Email, QStringLiteral("morgan@example.org"));
        QCOMPARE(c.Password, password);
        QCOMPARE(m_frame->settingtab()->topType(), QStringLiteral("SettingsView"));
        if (typed.isEmpty()) {
            // With the password unchanged there is nothing to store, neither done nor still
            // waiting.
            QVERIFY(!m_store->hasPendingCalls());
            QVERIFY(!m_store->hasSecret());
        } else {
            // The next remembered sign-in needs the new password.
            QTRY_VERIFY(PrivateStorage::exists(SignInController::UserFileName));
            QCOMPARE(m_store->secret(), password);
        }
    }

    void refused()
    {
        signIn(8);
        m_view->setProperty("txtEmail", QStringLiteral("taken@example.org"));
        // The reply carries two messages, and both must reach the customer in the order sent.
        m_view->quickFullSignup_resultHandler(QStringLiteral("<Error><ShowMsg>Taken.</ShowMsg><ShowMsg>Again.</ShowMsg></Error>"));
        QCOMPARE(m_view->errorArray(), QStringList({QStringLiteral("Taken."), QStringLiteral("Again.")}));
        QVERIFY(m_view->submitEnabled());
        // The refused address stays in the form alone; the record changes on success and not
        // before.
        QCOMPARE(m_app->user()->Email, QStringLiteral("kim@example.org"));
        QCOMPARE(m_frame->settingtab()->depth(), 1);
    }
};

QTEST_GUILESS_MAIN(TstEditCustomerInfoView)
#include "tst_editcustomerinfoview.moc"
