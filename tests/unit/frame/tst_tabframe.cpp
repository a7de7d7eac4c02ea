// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "app/frame/tabframe.h"
#include "app/zeltomobile.h"

#include <QSignalSpy>
#include <QTest>

// Checks how the frame keeps one navigation stack per tab and what it derives from the selected
// one: the back button, the icons and the screen a tab shows. The tests that need a frame build
// their own app and frame, and call createFirstScreens before they look at a stack. The app is
// declared before the frame, so it is destroyed after the frame that was given its address.
class TstTabFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstScreens()
    {
        ZELTO_Mobile app;
        TabFrame frame(&app);
        frame.createFirstScreens();
        const QStringList expected {QStringLiteral("SignInView"), QStringLiteral("WelcomeView"),
                                    QStringLiteral("MainCategoriesView"), QStringLiteral("ShoppingCartView"),
                                    QStringLiteral("DeliveryView"), QStringLiteral("SettingsView")};
        // The position in expected is the tab index, so reordering the tabs means reordering the
        // list; a tab without an entry would make at() fail.
        for (int i = 0; i < TabFrame::TabCount; ++i) {
            QCOMPARE(frame.navigator(i)->depth(), 1);
            QCOMPARE(frame.navigator(i)->topType(), expected.at(i));
        }
        QCOMPARE(frame.selectedIndex(), ZELTO_Mobile::LOGIN_TAB);
    }

    void backButtonFollowsTheSelectedStack_data()
    {
        QTest::addColumn<bool>("android");
        QTest::newRow("other platforms") << false;
        QTest::newRow("android") << true;
    }
    void backButtonFollowsTheSelectedStack()
    {
        QFETCH(bool, android);
        ZELTO_Mobile app;
        TabFrame frame(&app, android);
        frame.createFirstScreens();
        frame.tabChange();
        frame.setSelectedIndex(ZELTO_Mobile::MORE_TAB);
        QVERIFY(!frame.backButtonShown());
        frame.settingtab()->pushView(QStringLiteral("AboutView"), QStringLiteral("More"));
        QCOMPARE(frame.backButtonShown(), !android);
        // The More stack still holds AboutView, but the shop stack has just one screen, so the
        // button goes.
        frame.setSelectedIndex(ZELTO_Mobile::SHOP_TAB);
        QVERIFY(!frame.backButtonShown());
        frame.setSelectedIndex(ZELTO_Mobile::MORE_TAB);
        QCOMPARE(frame.backButtonShown(), !android);
        // Called directly, so the pop from depth 2 to 1 is also checked in the Android row, where
        // no button is shown.
        frame.backButton_clickHandler();
        QCOMPARE(frame.settingtab()->depth(), 1);
        QVERIFY(!frame.backButtonShown());
    }

    void dataText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QVariant() << QStringLiteral("null");
        QTest::newRow("label") << QVariant(QStringLiteral("More")) << QStringLiteral("More");
        // A valid QVariant holding an empty string stays empty, unlike the invalid one above,
        // which reads "null".
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("list") << QVariant(QVariantList {QStringLiteral("a"), 2}) << QStringLiteral("a,2");
    }
    void dataText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(Navigator::textOf(value), text);
    }

    void tabIcons()
    {
        ZELTO_Mobile app;
        TabFrame frame(&app);
        frame.createFirstScreens();
        QCOMPARE(frame.tabIcons().at(3), QStringLiteral("assets/zeltoPics/cart.png"));
        frame.setSelectedIndex(ZELTO_Mobile::CART_TAB);
        QCOMPARE(frame.tabIcons().at(3), QStringLiteral("assets/zeltoPics/cart_click.png"));
        QCOMPARE(frame.tabIcons().at(0), QStringLiteral("assets/zeltoPics/home_2.png"));
        frame.setSelectedIndex(ZELTO_Mobile::SHOP_TAB);
        // Once deselected, the cart icon is cart_2.png, not the cart.png it had before the first
        // switch.
        QCOMPARE(frame.tabIcons().at(3), QStringLiteral("assets/zeltoPics/cart_2.png"));
        QCOMPARE(frame.tabIcons().at(2), QStringLiteral("assets/zeltoPics/shopping_click.png"));
        frame.setOrientation(QStringLiteral("landscape"));
        QCOMPARE(frame.tabIcons().at(3), QStringLiteral("assets/zeltoPics/cart64.png"));
        // In landscape the selected shop tab gets no _click picture.
        QCOMPARE(frame.tabIcons().at(2), QStringLiteral("assets/zeltoPics/shopping_64.png"));
    }

    void signInButtonLeavesAnEmptyCustomer()
    {
        ZELTO_Mobile app;
        TabFrame frame(&app);
        frame.createFirstScreens();
        frame.hometab()->pushView(QStringLiteral("DeliveryDetailsView"));
        frame.signinbtn_clickHandler();
        QCOMPARE(frame.selectedIndex(), ZELTO_Mobile::HOME_TAB);
        QCOMPARE(frame.hometab()->depth(), 1);
        // A customer record exists here without a sign-in, so a non-null user() does not mean that
        // someone is logged in.
        QVERIFY(app.user());
        QVERIFY(!app.IsLoggedIn());
    }

    void emptiedTabShowsItsFirstScreenAgain()
    {
        ZELTO_Mobile app;
        TabFrame frame(&app);
        frame.createFirstScreens();
        frame.carttab()->popAll();
        frame.setSelectedIndex(ZELTO_Mobile::CART_TAB);
        QCOMPARE(frame.carttab()->depth(), 1);
        QCOMPARE(frame.carttab()->topType(), QStringLiteral("ShoppingCartView"));
    }
};

QTEST_GUILESS_MAIN(TstTabFrame)
#include "tst_tabframe.moc"
