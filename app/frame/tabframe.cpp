// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
#include "tabframe.h"

#include "app/frame/bundledpictures.h"
#include "app/language.h"
#include "app/zeltomobile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
// Keeps one navigator per tab and, from a fixed table, each tab's first screen and icons.
// Selecting a tab stores the index, swaps the icons, moves the stack watch to the new navigator,
// fills an empty stack and then works out whether the back button shows. State is compared before
// it is changed, so signals go out for real changes only. Picture paths are resolved separately,
// from resources first and then from beside the executable.
struct TabInfo
{
    const char *navigator;
    const char *firstView;
    const char *portrait;
    const char *landscape;
    const char *selected;   // nullptr: the icon stays as it is
    const char *unselected;
};

// Row i describes tab i, so the order has to match the tab constants of ZELTO_Mobile that index
// the navigators. Names stand without folder and ending, which picture() adds.
constexpr std::array<TabInfo, TabFrame::TabCount> Tabs {{
    {"signin_tab", "SignInView", "home", "home_64", nullptr, "home_2"},
    {"hometab", "WelcomeView", "home", "home_64", "home_click", "home_2"},
    {"shoptab", "MainCategoriesView", "shopping", "shopping_64", "shopping_click", "shopping_2"},
    {"carttab", "ShoppingCartView", "cart", "cart64", "cart_click", "cart_2"},
    {"deliverytab", "DeliveryView", "delivery", "delivery64", "delivery_click", "delivery_2"},
    {"settingtab", "SettingsView", "more", "more64", "more_click", "more_2"},
}};

QString picture(const char *name)
{
    return name ? QStringLiteral("assets/zeltoPics/%1.png").arg(QLatin1String(name)) : QString();
}
}

TabFrame::TabFrame(ZELTO_Mobile *app, bool androidShell, QObject *parent)
    : QObject(parent), m_app(app), m_androidShell(androidShell)
{
    for (int i = 0; i < TabCount; ++i) {
        // Children of the frame, deleted with it.
        m_navigators[i] = new Navigator(QLatin1String(Tabs[i].navigator),
                                        QLatin1String(Tabs[i].firstView), this);
        m_tabIcons << portraitIcon(i);
    }
    // The connection is kept so that tabChange() can end it: only the selected tab's stack may
    // move the back button.
    m_selectedConnection = connect(selectedNavigator(), &Navigator::stackChanged, this, &TabFrame::followSelected);
}

Navigator *TabFrame::navigator(int index) const
{
    return index >= 0 && index < TabCount ? m_navigators[index] : nullptr;
}

void TabFrame::createFirstScreens()
{
    for (Navigator *nav : m_navigators) {
        // Stacks with a screen are left alone, so a second call adds nothing.
        if (nav->depth() == 0)
            nav->pushView(nav->firstView());
    }
}

void TabFrame::setSelectedIndex(int index)
{
    if (index < 0 || index >= TabCount || index == m_selectedIndex)
        return;
    const int old = m_selectedIndex;
    // Set before tabChange(), which finds the new navigator through it. The signal comes last,
    // when icons and stack are already in place for its listeners.
    m_selectedIndex = index;
    tabChange(index, old);
    Q_EMIT selectedIndexChanged();
}

void TabFrame::tabChange()
{
    // With -1 for both tabs no icon changes; the watch, the first screen and the back button are
    // still set up.
    tabChange(-1, -1);
}

void TabFrame::tabChange(int newIndex, int oldIndex)
{
    // Going from row 1 to row 2 sets icon 2 to shopping_click and icon 1 to home_2. With
    // androidShell a selection leaves the icons alone.
    if (newIndex >= 0 && !m_androidShell) {
        if (Tabs[newIndex].selected)
            setIcon(newIndex, picture(Tabs[newIndex].selected));
        if (oldIndex >= 0)
            setIcon(oldIndex, picture(Tabs[oldIndex].unselected));
    }
    disconnect(m_selectedConnection);
    Navigator *nav = selectedNavigator();
    m_selectedConnection = connect(nav, &Navigator::stackChanged, this, &TabFrame::followSelected);
    // A tab whose stack was emptied (sign-out) shows its first screen again.
    if (nav->depth() == 0)
        nav->pushView(nav->firstView());
    // Called directly, since selecting a tab that already has screens changes no stack and so
    // sends no stackChanged.
    followSelected();
}

void TabFrame::setStarted()
{
    if (m_started)
        return;
    m_started = true;
    Q_EMIT startedChanged();
}

void TabFrame::followSelected()
{
    // Depth 1 is the tab's first screen, with nothing to go back to.
    const bool shown = !m_androidShell && selectedNavigator()->depth() > 1;
    if (shown == m_backButtonShown)
        return;
    m_backButtonShown = shown;
    Q_EMIT backButtonShownChanged();
}

bool TabFrame::backButtonShown() const
{
    return m_backButtonShown;
}

void TabFrame::setOrientation(const QString &orientation)
{
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        return;
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    const bool portrait = orientation == QLatin1String("portrait");
    // Written straight into the list rather than through setIcon(), so that tabIconsChanged goes
    // out once and not for each tab.
    for (int i = 0; i < TabCount; ++i)
        m_tabIcons[i] = portrait ? portraitIcon(i) : landscapeIcon(i);
    Q_EMIT orientationChanged();
    Q_EMIT tabIconsChanged();
}

void TabFrame::setIcon(int index, const QString &icon)
{
    if (m_tabIcons[index] == icon)
        return;
    m_tabIcons[index] = icon;
    Q_EMIT tabIconsChanged();
}

void TabFrame::showSignedInHome()
{
    setActionButtonsVisible(true);
    setSelectedIndex(ZELTO_Mobile::HOME_TAB);
}

void TabFrame::setActionButtonsVisible(bool visible)
{
    if (visible == m_actionButtonsVisible)
        return;
    m_actionButtonsVisible = visible;
    Q_EMIT actionButtonsVisibleChanged();
}

void TabFrame::signinbtn_clickHandler()
{
    setSelectedIndex(ZELTO_Mobile::HOME_TAB);
    // Needed besides the selection, which does nothing when Home is already selected and keeps the
    // screens on its stack otherwise.
    hometab()->popToFirstView();
    // A customer record that exists is kept.
    if (m_app && !m_app->user())
        m_app->setUser(std::make_shared<zeltoUser>());
}

void TabFrame::backButton_clickHandler()
{
    selectedNavigator()->popView();
}

QString TabFrame::portraitIcon(int index)
{
    return picture(Tabs[index].portrait);
}

QString TabFrame::landscapeIcon(int index)
{
    return picture(Tabs[index].landscape);
}

// Empty for the sign-in tab, which has no selected icon.
QString TabFrame::selectedIcon(int index)
{
    return picture(Tabs[index].selected);
}

QString TabFrame::unselectedIcon(int index)
{
    return picture(Tabs[index].unselected);
}

QUrl TabFrame::pictureUrl(const QString &path)
{
    // A path with ".." could lead out of the resources or the executable's folder.
    if (path.isEmpty() || path.contains(QLatin1String("..")))
        return {};
    QString chosen = path;
    // A picture with words in it has a French variant beside it (name_fr.png).
    if (Language::isFrench() && path.endsWith(QLatin1String(".png"))) {
        // "logo.png" loses its last 4 characters and becomes "logo_fr.png"; when no such resource
        // exists, the plain picture is used.
        const QString french = path.chopped(4) + QStringLiteral("_fr.png");
        if (QFile::exists(QStringLiteral(":/") + french))
            chosen = french;
    }
    if (BundledPictureProvider::serves(chosen))
        return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(BundledPictureProvider::Name), chosen));
    if (QFile::exists(QStringLiteral(":/") + chosen))
        return QUrl(QStringLiteral("qrc:/") + chosen);
    // A French variant is chosen only if it is a resource, and would have been returned above, so
    // the plain path is the one left to look for.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(path);
    if (QFile::exists(beside))
        return QUrl::fromLocalFile(beside);
    return {};
}
