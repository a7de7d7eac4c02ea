// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "settingsview.h"

#include "app/cartfile.h"
#include "app/language.h"
#include "platform/privatestorage.h"

#include <QVariantMap>

namespace {
// Runs the More menu: it opens the chosen screen, keeps the language pick and signs the customer
// out in two stages. Sign-out first removes the stored sign-in and cart file, then starts a timer
// owned by the app; its tick clears the session and empties the tabs. The timer is found again by
// this name, so screens created later share it. Unsent cart changes put a question before the
// first stage.
const QString TimerName = QStringLiteral("settingsSignOutTimer");

// A name without a text here gives an empty caption, so a new entry in ItemNames needs one, as
// well as its own case in listClick.
QString displayNameOf(const QString &name)
{
    // Built on each call: the texts follow the language of the running app.
    const QHash<QString, QString> texts = {
        {QStringLiteral("about"), SettingsView::tr("About ZELTO")},
        {QStringLiteral("standingOrder"), SettingsView::tr("My Standing Order")},
        {QStringLiteral("account"), SettingsView::tr("My Account")},
        {QStringLiteral("payment"), SettingsView::tr("Payment Information")},
        {QStringLiteral("contact"), SettingsView::tr("Contact Us")},
        {QStringLiteral("logout"), SettingsView::tr("Sign Out")},
        {QStringLiteral("deviceInfo"), SettingsView::tr("Device Information")},
    };
    return texts.value(name);
}
}

QVariantList SettingsView::menuItems()
{
    QVariantList items;
    for (const QString &name : ItemNames)
        items << QVariantMap {{QStringLiteral("name"), name}, {QStringLiteral("displayName"), displayNameOf(name)}};
    return items;
}

QTimer *SettingsView::busyCloseTimer(ZELTO_Mobile *app)
{
    if (!app)
        return nullptr;
    // Only direct children are searched, which is enough because the timer is created with the app
    // as its parent and is destroyed with it.
    auto *timer = app->findChild<QTimer *>(TimerName, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(app);
        timer->setObjectName(TimerName);
        timer->setSingleShot(true);
        timer->setInterval(SignOutDelay);
    }
    return timer;
}

void SettingsView::SettingsView_creationComplete()
{
    trackPageView(QStringLiteral("/Settings"));
    setBackButtonFromData();
    const bool loggedIn = app() && app()->IsLoggedIn();
    // Set before makeTexts, which picks the prompt from it and emits stateChanged for both values.
    m_loggedInShown = loggedIn;
    makeTexts();
    // finishSignOut runs this handler again on a living screen; the unique connection keeps
    // languageChanged from running twice for one change.
    connect(LanguageEvents::instance(), &LanguageEvents::changed, this, &SettingsView::languageChanged,
            Qt::UniqueConnection);
}

void SettingsView::languageChanged()
{
    makeTexts();
    Q_EMIT textsChanged();
}

void SettingsView::makeTexts()
{
    m_lblDeliveryText = m_loggedInShown ? QString() : Language::translated("SettingsView", PleaseLogInText);
    Q_EMIT stateChanged();
}

QString SettingsView::languageChoice() const
{
    // A stored pick wins, even an empty one; the settings' language counts only when nothing was
    // stored.
    if (const std::optional<QString> picked = Language::storedChoice())
        return *picked;
    return app() ? Language::normalized(app()->settings().language) : QString();
}

void SettingsView::chooseLanguage(const QString &choice)
{
    // Read before storing, so that languageChoiceChanged is sent only for a real change. The
    // chosen signal further down goes out even when the same language is picked again.
    const QString before = languageChoice();
    if (!Language::storeChoice(choice))
        return;
    if (languageChoice() != before)
        Q_EMIT languageChoiceChanged();
    Q_EMIT LanguageEvents::instance()->chosen(Language::normalized(choice));
}

void SettingsView::toLoginClick()
{
    if (!app() || !frame())
        return;
    app()->setUser(nullptr);
    frame()->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    frame()->signin_tab()->pushView(QStringLiteral("SignInView"));
}

void SettingsView::listClick(int index)
{
    if (!app() || !app()->IsLoggedIn() || index < 0 || index >= ItemNames.size())
        return;
    const zeltoUser &customer = *app()->user();
    const QString more = QStringLiteral("More");
    // The case numbers are positions in ItemNames, so reordering that list means reordering these
    // cases.
    switch (index) {
    case 0:
        push(QStringLiteral("AboutUsView"), more);
        break;
    case 1:
        push(QStringLiteral("StandingOrderView"), more);
        break;
    case 2:
        // An empty address or the "QuickSignUp" marker means no delivery address is recorded yet,
        // so the delivery form opens instead of the editor.
        if (customer.Address.isEmpty() || customer.Address == QLatin1String("QuickSignUp"))
            push(QStringLiteral("DeliveryDetailView"), more);
        else
            push(QStringLiteral("EditCustomerInfoView"), more);
        break;
    case 3:
        // The first element stays in the list even when empty, so "More" is always second.
        push(QStringLiteral("CreditCardView"),
             QVariantList {customer.CC4.isEmpty() ? QString() : QStringLiteral("existing"), more});
        break;
    case 4:
        push(QStringLiteral("ContactUsView"), more);
        break;
    case 5:
        // Unsent changes are the customer's: they are dropped only when the customer says so.
        if (app()->hasUnsentChanges())
            setSignOutQuestionOpen(true);
        else
            signOut();
        break;
    case 6:
        push(QStringLiteral("DeviceInfoView"), more);
        break;
    default:
        break;
    }
}

void SettingsView::setSignOutQuestionOpen(bool open)
{
    if (m_signOutQuestionOpen == open)
        return;
    m_signOutQuestionOpen = open;
    Q_EMIT signOutQuestionChanged();
}

void SettingsView::sendChangesFirst()
{
    setSignOutQuestionOpen(false);
    if (frame())
        frame()->setSelectedIndex(ZELTO_Mobile::CART_TAB);
}

void SettingsView::signOutDroppingChanges()
{
    setSignOutQuestionOpen(false);
    // The answer arrives in a later call than the menu tap, so the login is tested again.
    if (app() && app()->IsLoggedIn())
        signOut();
}

void SettingsView::closeSignOutQuestion()
{
    setSignOutQuestionOpen(false);
}

void SettingsView::signOut()
{
    // The remembered sign-in goes as a whole: the file and the protected entry.
    if (controller())
        controller()->forgetRememberedSignIn();
    else
        PrivateStorage::remove(SignInController::UserFileName);
    PrivateStorage::remove(QLatin1String(CartFile::FileName));
    if (frame())
        frame()->setActionButtonsVisible(false);

    QTimer *timer = busyCloseTimer(app());
    if (!timer)
        return;
    // The timer is shared, so the connection of an earlier sign-out is dropped first; otherwise
    // one tick would run finishSignOut twice.
    disconnect(timer, &QTimer::timeout, nullptr, nullptr);
    // The screen may be destroyed before the tick. The guarded pointers then turn null, and the
    // timer, not this view, is the connection's context, so the second stage still runs.
    QPointer<ZELTO_Mobile> a = app();
    QPointer<TabFrame> f = frame();
    QPointer<SignInController> c = controller();
    QPointer<SettingsView> view = this;
    connect(timer, &QTimer::timeout, timer, [a, f, c, view] { finishSignOut(a, f, c, view); });
    timer->start();
}

void SettingsView::cutOffTimerHandler()
{
    finishSignOut(app(), frame(), controller(), this);
}

void SettingsView::finishSignOut(ZELTO_Mobile *app, TabFrame *frame, SignInController *controller,
                                 SettingsView *view)
{
    if (!app || !frame)
        return;
    if (PrivateStorage::exists(SignInController::UserFileName)) {
        // One more try; a file that cannot be deleted keeps the customer signed in.
        PrivateStorage::remove(SignInController::UserFileName);
        if (PrivateStorage::exists(SignInController::UserFileName))
            return;
    }
    // Through cutOffTimerHandler this can run while the timer is still counting; stopping it
    // prevents a second pass.
    if (QTimer *timer = busyCloseTimer(app))
        timer->stop();
    Q_UNUSED(controller)

    // The next customer starts clean: nothing of this one's session is left.
    app->setUser(nullptr);
    app->shoppingCart.reset();
    app->cachedShoppingCart.clear();
    app->productList.reset();
    app->orderDeliveryDates.clear();
    app->promoCodeCheckout.clear();
    app->appliedPromoAtCheckout = false;
    app->promoCodeCheckoutValue = 0;
    app->notifyProductsChanged();
    app->setSubtotal(0);
    app->setItemCount(0);
    app->updateBadge(0);
    // A write of the cart during the half second (the app was suspended) goes too.
    PrivateStorage::remove(QLatin1String(CartFile::FileName));

    // Comes after setUser(nullptr), because the handler reads the login state, and before the tabs
    // are emptied, because that can destroy the view.
    if (view)
        view->SettingsView_creationComplete();
    for (int index = 0; index < TabFrame::TabCount; ++index) {
        frame->setSelectedIndex(index);
        frame->navigator(index)->popAll();
    }
    // The loop ends with the last tab selected, so the sign-in tab has to be selected explicitly.
    frame->setSelectedIndex(ZELTO_Mobile::LOGIN_TAB);
    // Selecting an emptied tab already puts its first screen back.
    if (frame->signin_tab()->depth() == 0)
        frame->signin_tab()->pushView(QStringLiteral("SignInView"));
}
