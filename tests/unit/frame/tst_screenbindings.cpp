// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
// What every screen controller's page binds (app, frame, session, controller, ...):
// rebinding one follows the new object only, and binding the same one again is no change.
#include "app/signincontroller.h"
#include "app/zeltomobile.h"
#include "platform/credentialstore.h"
#include "services/soap.h"
#include "views/cart/deliveryview.h"
#include "views/cart/ordersuccessview.h"
#include "views/cart/shoppingcartview.h"
#include "views/home/welcomeview.h"
#include "views/more/settingsview.h"
#include "views/shop/categoryviews.h"
#include "views/signin/signinview.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace {
using Factory = std::function<std::unique_ptr<ScreenController>()>;

// Hides the concrete screen type behind a ScreenController pointer, so that one data row can carry
// "how to build this view" as a value. Each call makes a new view, so no bindings pass from row to
// row.
template<typename T>
Factory factory()
{
    return [] { return std::make_unique<T>(); };
}
}

// QTest stores column values in a QVariant, so addColumn and QFETCH need Factory to be a
// registered metatype.
Q_DECLARE_METATYPE(Factory)

class TstScreenBindings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void welcomeFollowsTheBoundAppOnly()
    {
        ZELTO_Mobile first;
        ZELTO_Mobile second;
        // Declared after both app objects, so it is destroyed before the objects it is bound to.
        WelcomeView view;
        view.setApp(&first);
        QSignalSpy dates(&view, &WelcomeView::datesChanged);

        view.setApp(&second);
        Q_EMIT first.selectedDeliveryDateChanged();
        Q_EMIT first.selectedDeadlineChanged();
        // Zero covers two things: the first app is no longer followed, and rebinding did not
        // itself report a date change.
        QCOMPARE(dates.count(), 0);
        Q_EMIT second.selectedDeliveryDateChanged();
        Q_EMIT second.selectedDeadlineChanged();
        // One notification for each of the two signals; a doubled connection would give four.
        QCOMPARE(dates.count(), 2);

        // Binding null has to drop the old connections too, so the count stays at 2 after the next
        // emission.
        view.setApp(nullptr);
        Q_EMIT second.selectedDeliveryDateChanged();
        QCOMPARE(dates.count(), 2);
    }

    void signInFollowsTheBoundControllerOnly()
    {
        ZELTO_Mobile app;
        SoapSession session;
        MemoryCredentialStore store;
        SignInController first(&app, &session, &store);
        SignInController second(&app, &session, &store);
        SignInView view;
        view.setApp(&app);
        view.setController(&first);
        QSignalSpy controls(&view, &SignInView::showLoginControlsChanged);

        view.setController(&second);
        Q_EMIT first.messageShown(QStringLiteral("from the first"));
        Q_EMIT first.loginControlsNeeded();
        // The first controller's message must leave no text behind, and its request must not raise
        // the login controls.
        QCOMPARE(view.message(), QString());
        QVERIFY(!view.showLoginControls());
        Q_EMIT second.messageShown(QStringLiteral("from the second"));
        Q_EMIT second.loginControlsNeeded();
        QCOMPARE(view.message(), QStringLiteral("from the second"));
        QVERIFY(view.showLoginControls());
        // The spy was attached before the rebinding, so a count of one also shows that switching
        // controllers did not touch the flag.
        QCOMPARE(controls.count(), 1);
    }

    void sameBindingAgain_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::newRow("sign-in") << factory<SignInView>();
        QTest::newRow("welcome") << factory<WelcomeView>();
        QTest::newRow("catalogue") << factory<MainCategoriesView>();
        QTest::newRow("cart") << factory<ShoppingCartView>();
        QTest::newRow("check-out") << factory<DeliveryView>();
        QTest::newRow("order success") << factory<OrderSuccessView>();
        QTest::newRow("more") << factory<SettingsView>();
    }
    void sameBindingAgain()
    {
        QFETCH(Factory, make);
        ZELTO_Mobile app;
        SoapSession session;
        MemoryCredentialStore store;
        SignInController controller(&app, &session, &store);
        const std::unique_ptr<ScreenController> view = make();
        QSignalSpy changed(view.get(), &ScreenController::dependenciesChanged);

        const QList<std::pair<const char *, QVariant>> bindings = {
            {"app", QVariant::fromValue(&app)},
            {"session", QVariant::fromValue(&session)},
            {"controller", QVariant::fromValue(&controller)},
        };
        // setProperty returns false when the name is not a declared property or the value does not
        // convert, and the property name is then printed as the failure message.
        for (const auto &[name, value] : bindings) {
            QVERIFY2(view->setProperty(name, value), name);
            QVERIFY2(view->setProperty(name, value), name);
        }
        // Six writes, two for each property, may give only three notifications, because the second
        // write of each pair changes nothing.
        QCOMPARE(changed.count(), bindings.size());
        QCOMPARE(view->app(), &app);
        QCOMPARE(view->session(), &session);
        QCOMPARE(view->controller(), &controller);
    }
};

QTEST_GUILESS_MAIN(TstScreenBindings)
#include "tst_screenbindings.moc"
