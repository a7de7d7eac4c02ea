// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/frame/navigator.h"
#include "app/zeltomobile.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <array>


/// The tab frame: six tabs, each a Navigator, the selected tab, the shared back button,
/// the tab icons of both orientations and the action-area buttons of Shop, Cart and
/// Delivery. Screens and QML reach it as the TabFrame singleton.
class TabFrame : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(Navigator *selectedNavigator READ selectedNavigator NOTIFY selectedIndexChanged)
    Q_PROPERTY(Navigator *signin_tab READ signin_tab CONSTANT)
    Q_PROPERTY(Navigator *hometab READ hometab CONSTANT)
    Q_PROPERTY(Navigator *shoptab READ shoptab CONSTANT)
    Q_PROPERTY(Navigator *carttab READ carttab CONSTANT)
    Q_PROPERTY(Navigator *deliverytab READ deliverytab CONSTANT)
    Q_PROPERTY(Navigator *settingtab READ settingtab CONSTANT)
    Q_PROPERTY(QString orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    /// Picture of each tab's button ("assets/zeltoPics/home_click.png"), by tab index.
    Q_PROPERTY(QStringList tabIcons READ tabIcons NOTIFY tabIconsChanged)
    /// The first button of the action area of Shop, Cart and Delivery.
    Q_PROPERTY(bool actionButtonsVisible READ actionButtonsVisible WRITE setActionButtonsVisible NOTIFY actionButtonsVisibleChanged)
    /// False on Android, where the shell shows no back button of its own.
    Q_PROPERTY(bool backButtonAvailable READ backButtonAvailable CONSTANT)
    /// The selected tab's screen gets the back button (if its navigation area is free).
    Q_PROPERTY(bool backButtonShown READ backButtonShown NOTIFY backButtonShownChanged)
    /// Start-up has selected the first tab: from now on the selected tab shows its screen.
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
public:
    static constexpr int TabCount = ZELTO_Mobile::MORE_TAB + 1;

    /// androidShell: the platform is Android (no shell back button).
    explicit TabFrame(ZELTO_Mobile *app, bool androidShell = false, QObject *parent = nullptr);

    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    [[nodiscard]] Navigator *navigator(int index) const;
    Q_INVOKABLE Navigator *navigatorAt(int index) const { return navigator(index); }
    [[nodiscard]] Navigator *selectedNavigator() const { return navigator(m_selectedIndex); }
    [[nodiscard]] Navigator *signin_tab() const { return m_navigators[ZELTO_Mobile::LOGIN_TAB]; }
    [[nodiscard]] Navigator *hometab() const { return m_navigators[ZELTO_Mobile::HOME_TAB]; }
    [[nodiscard]] Navigator *shoptab() const { return m_navigators[ZELTO_Mobile::SHOP_TAB]; }
    [[nodiscard]] Navigator *carttab() const { return m_navigators[ZELTO_Mobile::CART_TAB]; }
    [[nodiscard]] Navigator *deliverytab() const { return m_navigators[ZELTO_Mobile::DELIVERY_TAB]; }
    [[nodiscard]] Navigator *settingtab() const { return m_navigators[ZELTO_Mobile::MORE_TAB]; }

    [[nodiscard]] QString orientation() const { return m_orientation; }
    /// "portrait" or "landscape"; applies that orientation's icons to all tabs.
    void setOrientation(const QString &orientation);
    [[nodiscard]] QStringList tabIcons() const { return m_tabIcons; }

    [[nodiscard]] bool actionButtonsVisible() const { return m_actionButtonsVisible; }
    void setActionButtonsVisible(bool visible);

    [[nodiscard]] bool backButtonAvailable() const { return !m_androidShell; }
    [[nodiscard]] bool backButtonShown() const;

    /// Both sign-in/out buttons: Home tab at its first screen, and an empty customer
    /// record when there is none.
    Q_INVOKABLE void signinbtn_clickHandler();
    /// Removes the top screen of the selected tab.
    Q_INVOKABLE void backButton_clickHandler();

    /// A signed-in customer's orders are loaded: the action buttons of Shop, Cart and
    /// Delivery appear and Home is selected.
    void showSignedInHome();

    /// Puts each tab's first screen on its stack (creation of the frame).
    void createFirstScreens();
    /// Runs the tab-change handler once without an event (start-up).
    void tabChange();
    [[nodiscard]] bool started() const { return m_started; }
    /// End of start-up: screens are created only from here on, so that the sign-in screen
    /// finds the device's description and the other start-up state in place.
    void setStarted();

    /// Address of one of the app's pictures ("assets/zeltoPics/home.png"): the compiled-in
    /// resource, else the file beside the executable; empty when neither exists.
    /// Text form of a push's data value ("null" for none).
    [[nodiscard]] Q_INVOKABLE static QString dataText(const QVariant &value) { return Navigator::textOf(value); }

    /// The address of the app's picture `path` ("assets/zeltoPics/logo.png"): image://zelto/
    /// for the bundled ones, else a file beside the executable; empty when there is none.
    [[nodiscard]] Q_INVOKABLE static QUrl pictureUrl(const QString &path);

    [[nodiscard]] static QString portraitIcon(int index);
    [[nodiscard]] static QString landscapeIcon(int index);
    [[nodiscard]] static QString selectedIcon(int index);
    [[nodiscard]] static QString unselectedIcon(int index);

Q_SIGNALS:
    void selectedIndexChanged();
    void orientationChanged();
    void tabIconsChanged();
    void actionButtonsVisibleChanged();
    void backButtonShownChanged();
    void startedChanged();
    /// The existing orders could not be loaded: the frame says so and offers to try again.
    void alertOrdersNotLoadedRequested();

private:
    void tabChange(int newIndex, int oldIndex);
    void followSelected();
    void setIcon(int index, const QString &icon);

    QPointer<ZELTO_Mobile> m_app;
    bool m_androidShell = false;
    std::array<Navigator *, TabCount> m_navigators {};
    int m_selectedIndex = ZELTO_Mobile::LOGIN_TAB;
    QString m_orientation = QStringLiteral("portrait");
    QStringList m_tabIcons;
    bool m_actionButtonsVisible = false;
    bool m_backButtonShown = false;
    bool m_started = false;
    QMetaObject::Connection m_selectedConnection;
};
