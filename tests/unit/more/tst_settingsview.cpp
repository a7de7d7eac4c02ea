// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/cartfile.h"
#include "app/frame/tabframe.h"
#include "app/language.h"
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/clock.h"
#include "platform/credentialstore.h"
#include "platform/privatestorage.h"
#include "services/soap.h"
#include "views/more/settingsview.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {
// Only the address and the last card digits can be varied, because they decide which screen the
// account and payment entries open. The code matches the one the tests store in the user file.
zeltoUserPtr customer(const QString &address = QStringLiteral("12 Main St"), const QString &cc4 = QString())
{
    auto u = std::make_shared<zeltoUser>();
    u->CustCode = QStringLiteral("ZC1001");
    u->CustID = 1001;
    u->Location = 1;
    u->DeliveryDay = QStringLiteral("Tuesday");
    u->Address = address;
    u->CC4 = cc4;
    return u;
}

// A line made here is settled, so it never causes the sign-out question by itself. A test that
// needs an unsent change sets OrderQty afterwards.
ProductPtr line(const QString &code, double qty)
{
    auto p = std::make_shared<Product>();
    p->Item_Code = code;
    p->Qty = qty;
    p->OrderQty = qty; // on the service's order: nothing unsent
    p->DeliveryDate = QStringLiteral("2026-03-10");
    return p;
}
}

// The sign-out runs partly at once and partly later, on a timer and in the credential store. The
// tests therefore check the immediate effects directly and wait with QTRY_VERIFY for the rest.
class TstSettingsView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_storage;
    std::unique_ptr<SoapSession> m_session;
    std::unique_ptr<ZELTO_Mobile> m_app;
    std::unique_ptr<TabFrame> m_frame;
    // An in-memory store that finishes its calls later, which lets the tests see the time between
    // a request and its answer. The controller keeps a pointer to it, so the store has to outlive
    // the controller.
    std::unique_ptr<MemoryCredentialStore> m_store;
    std::unique_ptr<SignInController> m_signIn;
    std::unique_ptr<SettingsView> m_view;

    // Wires a new screen to the existing session and then runs its creation step by hand. Tests
    // call it after setting the user they want the screen to start with.
    void makeView()
    {
        m_view = std::make_unique<SettingsView>();
        m_view->setApp(m_app.get());
        m_view->setFrame(m_frame.get());
        m_view->setSession(m_session.get());
        m_view->setController(m_signIn.get());
        m_view->setNavigator(m_frame->settingtab());
        m_view->SettingsView_creationComplete();
    }

    /// A signed-in customer with a cart, order dates, a checkout promotion, both files,
    /// the protected entry and a screen above the first one on every tab.
    void signedInSession()
    {
        // Every value that verifySignedOut() expects to be empty is filled first. Otherwise those
        // checks would pass on a new app without any sign-out having happened.
        m_app->setUser(customer());
        m_app->shoppingCart.append(line(QStringLiteral("P1"), 2));
        m_app->productList.append(line(QStringLiteral("P1"), 2));
        m_app->cachedShoppingCart << line(QStringLiteral("P2"), 1);
        m_app->orderDeliveryDates << QStringLiteral("2026-03-10");
        m_app->promoCodeCheckout = QStringLiteral("SAVE7");
        m_app->appliedPromoAtCheckout = true;
        m_app->promoCodeCheckoutValue = -7;
        m_app->CCName_temp = QStringLiteral("Pat");
        m_app->updateBadge(2);
        m_frame->setActionButtonsVisible(true);
        // A QVERIFY that fails inside a helper marks the test as failed but returns only from the
        // helper, so the calling test goes on.
        QVERIFY(PrivateStorage::write(SignInController::UserFileName, SignInController::userDocument(QStringLiteral("ZC1001"))));
        QVERIFY(PrivateStorage::write(QLatin1String(CartFile::FileName), QByteArrayLiteral("<cart/>")));
        m_store->setSecret(QStringLiteral("demo-pass-1"));
        // Raises every tab above its first screen, so the depths checked after the sign-out prove
        // that the stacks were really cleared.
        for (int tab = 0; tab < TabFrame::TabCount; ++tab)
            m_frame->navigator(tab)->pushView(QStringLiteral("DepthTestView"));
        m_frame->setSelectedIndex(ZELTO_Mobile::MORE_TAB);
    }

    // The end state shared by all ways of signing out. It may only be called once the user is
    // gone, since the second stage runs later than the tap.
    void verifySignedOut()
    {
        QVERIFY(!m_app->user());
        QVERIFY(!m_app->IsLoggedIn());
        QCOMPARE(m_app->shoppingCart.size(), 0);
        QCOMPARE(m_app->productList.size(), 0);
        QVERIFY(m_app->cachedShoppingCart.isEmpty());
        QVERIFY(m_app->orderDeliveryDates.isEmpty());
        QVERIFY(m_app->promoCodeCheckout.isEmpty());
        QVERIFY(!m_app->appliedPromoAtCheckout);
        QCOMPARE(m_app->promoCodeCheckoutValue, 0);
        QVERIFY(m_app->CCName_temp.isEmpty());
        QCOMPARE(m_app->badgeNumber(), QString());
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        QCOMPARE(m_frame->signin_tab()->depth(), 1);
        QCOMPARE(m_frame->signin_tab()->topType(), QStringLiteral("SignInView"));
        // The sign-in tab was checked above and keeps its one screen. The other tabs must be
        // completely empty, without even their first screen, so that nothing of the last customer
        // stays on show.
        for (int tab = ZELTO_Mobile::HOME_TAB; tab < TabFrame::TabCount; ++tab)
            QCOMPARE(m_frame->navigator(tab)->depth(), 0);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_storage = std::make_unique<QTemporaryDir>();
        PrivateStorage::setDirectory(m_storage->path());
        // Wednesday morning: Tuesday 2026-03-10 is open (until Monday 15:10).
        Clock::pin(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        // The settings point the service at the local machine, so a call started by a test does
        // not reach a real server. They are passed to the app's constructor and so have to be
        // ready before it.
        Settings settings;
        settings.set(QStringLiteral("canServer"), QStringLiteral("127.0.0.1"));
        settings.set(QStringLiteral("httpPort"), QStringLiteral("1"));
        m_session = std::make_unique<SoapSession>();
        m_app = std::make_unique<ZELTO_Mobile>(settings);
        m_frame = std::make_unique<TabFrame>(m_app.get());
        m_frame->createFirstScreens();
        m_store = std::make_unique<MemoryCredentialStore>();
        m_signIn = std::make_unique<SignInController>(m_app.get(), m_session.get(), m_store.get());
    }

    // The order follows the pointers: the screen uses all the others, and the controller uses the
    // app and the session. The store is not reset here; the next init() replaces it when no
    // controller is left to use it.
    void cleanup()
    {
        m_view.reset();
        m_signIn.reset();
        m_frame.reset();
        m_app.reset();
        m_session.reset();
        Clock::release();
        PrivateStorage::setDirectory(QString());
    }

    void states()
    {
        makeView();
        QVERIFY(!m_view->loggedInShown());
        QCOMPARE(m_view->lblDeliveryText(), SettingsView::PleaseLogInText);
        // Setting the user does not change the first screen's checks; a second screen is made so
        // that its creation starts with a customer.
        m_app->setUser(customer());
        makeView();
        QVERIFY(m_view->loggedInShown());
        QVERIFY(m_view->lblDeliveryText().isEmpty());
        // Seven entries give the indexes 0 to 6 that listClick() takes. Index 5 is the sign-out,
        // which opens no screen and is therefore absent from the table of entries.
        QCOMPARE(SettingsView::menuItems().size(), 7);
    }

    void entries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("cc4");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("data");
        const QString street = QStringLiteral("12 Main St");
        const QVariant more = QStringLiteral("More");
        QTest::newRow("about") << 0 << street << QString() << "AboutUsView" << more;
        QTest::newRow("standing order") << 1 << street << QString() << "StandingOrderView" << more;
        QTest::newRow("account") << 2 << street << QString() << "EditCustomerInfoView" << more;
        // An account without a real street address, either the "QuickSignUp" marker or nothing at
        // all, is sent to the delivery details and not to the form for editing the customer.
        QTest::newRow("account, quick sign-up") << 2 << "QuickSignUp" << QString() << "DeliveryDetailView" << more;
        QTest::newRow("account, no address") << 2 << QString() << QString() << "DeliveryDetailView" << more;
        // The payment screen gets a list of two values: whether a card exists, and the label
        // "More". The stored card digits only switch the first value to "existing"; they are not
        // passed on themselves.
        QTest::newRow("payment, no card") << 3 << street << QString() << "CreditCardView"
                                          << QVariant(QVariantList {QString(), QStringLiteral("More")});
        QTest::newRow("payment, card") << 3 << street << "4242" << "CreditCardView"
                                       << QVariant(QVariantList {QStringLiteral("existing"), QStringLiteral("More")});
        QTest::newRow("contact") << 4 << street << QString() << "ContactUsView" << more;
        QTest::newRow("device") << 6 << street << QString() << "DeviceInfoView" << more;
    }

    void entries()
    {
        QFETCH(int, index);
        QFETCH(QString, address);
        QFETCH(QString, cc4);
        QFETCH(QString, type);
        QFETCH(QVariant, data);
        m_app->setUser(customer(address, cc4));
        makeView();
        m_view->listClick(index);
        // One screen above the first. A click that pushed twice would give 3.
        QCOMPARE(m_frame->settingtab()->depth(), 2);
        QCOMPARE(m_frame->settingtab()->topType(), type);
        QCOMPARE(m_frame->settingtab()->topData(), data);
    }

    // The first stage removes what could sign the customer in again; the second clears the
    // session. If the app closed between the two, no stored sign-in would be left.
    void signOutInTwoStages()
    {
        signedInSession();
        makeView();
        m_view->listClick(5);
        // At once: both files, the protected entry and the action buttons; the session
        // waits for the timer.
        QVERIFY(m_app->IsLoggedIn());
        QVERIFY(!PrivateStorage::exists(SignInController::UserFileName));
        QVERIFY(!PrivateStorage::exists(QLatin1String(CartFile::FileName)));
        // The store answers later, so its entry is waited for, while the two files are already
        // gone when listClick() returns.
        QTRY_VERIFY(!m_store->hasSecret());
        QVERIFY(!m_frame->actionButtonsVisible());
        QTRY_VERIFY(!m_app->user());
        verifySignedOut();
        // The screen was still alive during the second stage and has to switch itself to the
        // signed-out look.
        QVERIFY(!m_view->loggedInShown());
    }

    void signOutFinishesWithoutTheScreen()
    {
        // A tab change destroys the screen within the half second.
        signedInSession();
        makeView();
        m_view->listClick(5);
        // The second stage must not depend on this object. Its timer is reached through the app,
        // as busyCloseTimer() shows, so destroying the screen does not stop it.
        m_view.reset();
        QVERIFY(m_app->IsLoggedIn());
        QTRY_VERIFY(!m_app->user());
        verifySignedOut();
    }

    void signOutWithUnsentChanges_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("orderQty");
        QTest::addColumn<double>("qty");
        // The answer column picks the path: "drop" signs out, "send" goes to the cart, and "close"
        // stays where it is.
        QTest::addColumn<QString>("answer"); // "": no question is asked
        const QString open = QStringLiteral("2026-03-10");
        QTest::newRow("raised, dropped") << open << 1 << 1.0 << 3.0 << "drop";
        // Lowering 2 to 0 is an unsent change as well. A test for a quantity above zero would miss
        // it and the customer would lose the removal.
        QTest::newRow("lowered to nothing, sent first") << open << 1 << 2.0 << 0.0 << "send";
        QTest::newRow("new line, question closed") << open << 1 << 0.0 << 0.5 << "close";
        QTest::newRow("on the service's order") << open << 1 << 2.0 << 2.0 << "";
        // The deadline of 2026-03-04 was the day before at 15:10.
        QTest::newRow("date closed") << QStringLiteral("2026-03-04") << 1 << 0.0 << 2.0 << "";
        // Group 7 marks a promotion line here. It differs from the order by 1 on an open date, and
        // still must not raise the question.
        QTest::newRow("promotion line") << open << 7 << 0.0 << 1.0 << "";
    }
    void signOutWithUnsentChanges()
    {
        QFETCH(QString, date);
        QFETCH(int, group);
        QFETCH(double, orderQty);
        QFETCH(double, qty);
        QFETCH(QString, answer);
        signedInSession();
        // The only line in the cart that can differ from its order, as P1 from signedInSession()
        // is settled. The question therefore depends on this row's values alone.
        ProductPtr changed = line(QStringLiteral("P9"), qty);
        changed->OrderQty = orderQty;
        changed->Item_SubCatGroupID = group;
        changed->DeliveryDate = date;
        m_app->shoppingCart.append(changed);
        // A screen's filter hides the line: it counts all the same.
        m_app->shoppingCart.setFilter([](const ProductPtr &l) { return l->Item_Code != QLatin1String("P9"); });
        makeView();
        // Watches from just before the tap, so signals sent during creation are not counted and a
        // count of 0 means that no question was opened at all.
        QSignalSpy question(m_view.get(), &SettingsView::signOutQuestionChanged);
        m_view->listClick(5);
        if (answer.isEmpty()) {
            QVERIFY(!m_view->signOutQuestionOpen());
            QCOMPARE(question.count(), 0);
            QTRY_VERIFY(!m_app->user());
            verifySignedOut();
            return;
        }
        // Asked first: nothing is gone while the customer decides.
        QVERIFY(m_view->signOutQuestionOpen());
        QVERIFY(m_app->IsLoggedIn());
        QVERIFY(PrivateStorage::exists(SignInController::UserFileName));
        QVERIFY(PrivateStorage::exists(QLatin1String(CartFile::FileName)));
        QVERIFY(m_frame->actionButtonsVisible());
        // The timer for the second stage must not be running while the question is open, or the
        // session would be cleared before the customer has answered.
        QVERIFY(!SettingsView::busyCloseTimer(m_app.get())->isActive());
        if (answer == QLatin1String("drop")) {
            m_view->signOutDroppingChanges();
            QVERIFY(!m_view->signOutQuestionOpen());
            QTRY_VERIFY(!m_app->user());
            verifySignedOut();
            return;
        }
        if (answer == QLatin1String("send"))
            m_view->sendChangesFirst();
        else
            m_view->closeSignOutQuestion();
        QVERIFY(!m_view->signOutQuestionOpen());
        // Sending first only leads to the cart tab; nothing is sent by the tap itself, so the
        // changes are still unsent below. Closing the question leaves the customer on the tab
        // where the tap was made.
        QCOMPARE(m_frame->selectedIndex(), answer == QLatin1String("send") ? ZELTO_Mobile::CART_TAB : ZELTO_Mobile::MORE_TAB);
        QVERIFY(!SettingsView::busyCloseTimer(m_app.get())->isActive());
        QVERIFY(m_app->IsLoggedIn());
        QVERIFY(m_app->hasUnsentChanges());
        // Compares shared pointers, so it is this very line that must still be in the cart, not an
        // equal copy. It looks in source() because the filter hides P9.
        QVERIFY(m_app->shoppingCart.source().contains(changed));
        QVERIFY(PrivateStorage::exists(SignInController::UserFileName));
        QVERIFY(m_frame->actionButtonsVisible());
    }

    // No file, secret or cart exists here, so each removal finds nothing to remove. That must not
    // keep the second stage from running.
    void signOutWithoutFiles()
    {
        m_app->setUser(customer());
        makeView();
        m_view->listClick(5);
        QTRY_VERIFY(!m_app->user());
        verifySignedOut();
    }

    void signOutWhileTheSignInIsBeingRemembered()
    {
        // The store confirms the sign-in's write only after the sign-out forgot it.
        m_app->setUser(customer());
        m_signIn->remember(QStringLiteral("ZC1001"), QStringLiteral("demo-pass-1"));
        makeView();
        m_view->listClick(5);
        QTRY_VERIFY(!m_app->user());
        // Waits until the store has answered every call before looking at the result. Checking
        // sooner could pass although the late write of the sign-in still brought the secret back.
        QTRY_VERIFY(!m_store->hasPendingCalls());
        QVERIFY(!PrivateStorage::exists(SignInController::UserFileName));
        QVERIFY(!m_store->hasSecret());
    }

    // A pick is kept and handed on at once, to the run that applies it.
    void languagePick_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("kept");
        QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("fr");
        // The pick is kept in lower case, and the signal, the screen and the stored setting must
        // all give that same form.
        QTest::newRow("English") << QStringLiteral("EN") << QStringLiteral("en");
        QTest::newRow("system") << QString() << QString();
    }
    void languagePick()
    {
        QFETCH(QString, pick);
        QFETCH(QString, kept);
        makeView();
        // The event object is shared by the whole program, so the spy is created just before the
        // pick and counts only what this pick causes.
        QSignalSpy told(LanguageEvents::instance(), &LanguageEvents::chosen);
        m_view->chooseLanguage(pick);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.constFirst().constFirst().toString(), kept);
        QCOMPARE(m_view->languageChoice(), kept);
        QCOMPARE(Language::storedChoice(), std::optional<QString>(kept));
    }

    // Once another language shows, the texts made here are made again in it.
    void textsFollowTheLanguage()
    {
        makeView();
        QSignalSpy texts(m_view.get(), &SettingsView::textsChanged);
        // The returned pointer owns the translator, and the French texts last only as long as it
        // lives. It is therefore held until the French checks are done.
        std::unique_ptr<QTranslator> french = Language::apply(QStringLiteral("fr"));
        QVERIFY(french);
        // The test sends the signal itself, as apply() is called directly here. The screen must
        // answer with exactly one textsChanged.
        Q_EMIT LanguageEvents::instance()->changed();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(m_view->lblDeliveryText(), QStringLiteral("Veuillez vous connecter pour voir cette page."));
        QCOMPARE(SettingsView::menuItems().constFirst().toMap().value(QStringLiteral("displayName")).toString(),
                 QStringLiteral("À propos de ZELTO"));
        (void)Language::apply(QStringLiteral("en"));
        // Destroying a QTranslator also removes it from the application, so English shows again
        // for this check and for the tests that follow.
        french.reset();
        Q_EMIT LanguageEvents::instance()->changed();
        QCOMPARE(m_view->lblDeliveryText(), SettingsView::PleaseLogInText);
    }

    void toLogin()
    {
        // A record without any data counts as signed out but is not null. The button must drop it
        // too, so that the sign-in starts without a user.
        m_app->setUser(std::make_shared<zeltoUser>());
        makeView();
        m_view->toLoginClick();
        QVERIFY(!m_app->user());
        QCOMPARE(m_frame->selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
        QCOMPARE(m_frame->signin_tab()->topType(), QStringLiteral("SignInView"));
    }
};

// Runs with a QCoreApplication and no GUI, which is enough for these classes. Its event handling
// is still needed, because the timer and the store finish while QTRY_VERIFY waits.
QTEST_GUILESS_MAIN(TstSettingsView)
#include "tst_settingsview.moc"
