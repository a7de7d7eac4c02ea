// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material

// The frame: six tabs (the sign-in tab has no button on the bar), the shared pop-ups and
// the busy overlay. Screens live in the tabs' stacks (TabFrame).
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 412
    height: 800
    visible: true
    title: qsTr("Zelto Mobile")

    Material.theme: Brand.dark ? Material.Dark : Material.Light
    Material.primary: Brand.primary
    Material.accent: Brand.primaryDark
    Material.background: Brand.background
    Material.foreground: Brand.text
    color: Brand.background
    // Every control's text follows the customer's text size.
    font.pixelSize: Brand.font(14)

    readonly property string orientation: width > height ? "landscape" : "portrait"
    onOrientationChanged: TabFrame.orientation = orientation
    Component.onCompleted: TabFrame.orientation = orientation

    // Android has no back button of the shell: the system's back key leaves a pushed
    // screen instead of closing the app.
    onClosing: (close) => {
        if (!TabFrame.backButtonAvailable && TabFrame.selectedNavigator.depth > 1) {
            close.accepted = false;
            TabFrame.backButton_clickHandler();
        }
    }

    // A tab is made the first time it is selected, one event later, as a selected tab makes
    // its screen, or after the first frame (makeTabs()): the first frame builds the sign-in
    // tab only.
    component LazyTab: Loader {
        id: lazyTab
        readonly property bool selected: StackLayout.index === TabFrame.selectedIndex
        function make() { lazyTab.active = true }
        onSelectedChanged: if (selected && !active) Qt.callLater(lazyTab.make)
        active: false
        Component.onCompleted: if (selected) make()
    }
    // A button of the tab bar: the tab it selects, its icon above its label (beside it in
    // landscape).
    component TabBarButton: TabButton {
        id: tabButton
        required property int tab
        readonly property bool landscape: TabFrame.orientation === "landscape"
        display: landscape ? AbstractButton.TextBesideIcon : AbstractButton.TextUnderIcon
        icon.source: TabFrame.pictureUrl(TabFrame.tabIcons[tab])
        // The pictures are drawn for a light bar; on a dark one they take the label's colour.
        icon.color: !Brand.dark ? Brand.none : TabFrame.selectedIndex === tab ? Brand.tabSelected : Brand.tabUnselected
        icon.width: 28
        icon.height: 28
        // Five labels share a narrow phone's width.
        leftPadding: 2
        rightPadding: 2
        // Five labels share the bar: they grow with the text size up to a third larger, as
        // long as the label fits its fifth of a narrow phone's width.
        font.pixelSize: Math.max(1, Math.min(Brand.font(12), 16,
                                             Math.floor(Brand.font(12) * (tabBar.width / 5 - leftPadding - rightPadding - 2 - (landscape ? icon.width + spacing : 0))
                                                        / Math.max(1, labelWidth.advanceWidth))))
        TextMetrics { id: labelWidth; font.pixelSize: Brand.font(12); text: tabButton.text }
        font.capitalization: Font.MixedCase
        Material.accent: TabFrame.selectedIndex === tab ? Brand.tabSelected : Brand.tabUnselected
        Material.foreground: Brand.tabUnselected
        onClicked: TabFrame.selectedIndex = tab
    }

    // Called once the first frame is on the screen: the Home tab, where the sign-in leads, and
    // the pop-ups are made now so that the customer's first visit finds them; the other tabs
    // wait to be selected.
    function makeTabs() {
        tabs.children[1].make();
        popups();
    }

    // Only a signed-in customer is told of an outage; compiled when first wanted.
    header: Loader {
        active: ZELTO_Mobile.loggedIn
        // Not on the way from the sign-in to Home.
        asynchronous: true
        source: "OfflineBanner.qml"
    }

    StackLayout {
        id: tabs
        anchors.fill: parent
        currentIndex: TabFrame.selectedIndex

        LazyTab { sourceComponent: TabContent { tabIndex: 0; navigator: TabFrame.signin_tab; titleBarAtOnce: false } }
        LazyTab { sourceComponent: TabContent { tabIndex: 1; navigator: TabFrame.hometab; signInOutName: "hometabSignInOutBtn" } }
        LazyTab {
            sourceComponent: TabContent {
                tabIndex: 2; navigator: TabFrame.shoptab
                hasActionButton: true; actionButtonText: qsTr("Cart"); actionButtonTarget: 3
            }
        }
        LazyTab {
            sourceComponent: TabContent {
                tabIndex: 3; navigator: TabFrame.carttab
                hasActionButton: true; actionButtonText: qsTr("Shop"); actionButtonTarget: 2
            }
        }
        LazyTab {
            sourceComponent: TabContent {
                tabIndex: 4; navigator: TabFrame.deliverytab
                hasActionButton: true; actionButtonText: qsTr("Shop"); actionButtonTarget: 2
            }
        }
        LazyTab { sourceComponent: TabContent { tabIndex: 5; navigator: TabFrame.settingtab; signInOutName: "settingtabSignInOutBtn" } }
    }

    footer: TabBar {
        id: tabBar
        objectName: "tabBar"
        // The sign-in tab (index 0) has no button: bar positions are tab indexes minus one.
        // Set, not bound: the bar takes its first button as current when it is built.
        function follow() { currentIndex = TabFrame.selectedIndex - 1 }
        Component.onCompleted: Qt.callLater(follow)
        Connections {
            target: TabFrame
            function onSelectedIndexChanged() { tabBar.follow() }
        }
        // No button stands for the sign-in tab: while it is selected nothing is marked.
        Material.accent: TabFrame.selectedIndex === 0 ? Brand.none : Brand.tabSelected
        background: Rectangle {
            color: Brand.surface
            Rectangle { width: parent.width; height: 1; color: Brand.divider }
        }

        TabBarButton { objectName: "tabHome"; text: qsTr("Home"); tab: 1 }
        TabBarButton { objectName: "tabShop"; text: qsTr("Shop"); tab: 2 }
        TabBarButton {
            id: cartTabButton
            objectName: "tabCart"
            text: qsTr("Cart")
            tab: 3
            // The Cart tab is read with its badge ("Cart, 3 items").
            Accessible.name: ZELTO_Mobile.badgeNumber === "" ? text
                           : ZELTO_Mobile.badgeNumber === "1" ? qsTr("%1, 1 item").arg(text)
                           : qsTr("%1, %2 items").arg(text).arg(ZELTO_Mobile.badgeNumber)

            // Made while there is a number to show.
            Loader {
                active: ZELTO_Mobile.badgeNumber !== ""
                sourceComponent: Rectangle {
                    objectName: "cartBadge"
                    // On the icon's top right corner: beside the label in landscape,
                    // above it in portrait, so the label always shows.
                    x: cartTabButton.landscape
                       ? (cartTabButton.width - cartTabButton.implicitContentWidth) / 2 + cartTabButton.icon.width - 8
                       : cartTabButton.width / 2 + 6
                    y: cartTabButton.landscape ? 0 : 4
                    height: Math.max(20, badgeText.implicitHeight + 2)
                    width: Math.max(height, badgeText.implicitWidth + 10)
                    radius: height / 2
                    color: Brand.danger
                    Label {
                        id: badgeText
                        objectName: "cartBadgeText"
                        // Read with the tab's name.
                        Accessible.ignored: true
                        anchors.centerIn: parent
                        text: ZELTO_Mobile.badgeNumber
                        color: Brand.textOnDanger
                        font.pixelSize: Brand.font(12)
                        font.bold: true
                    }
                }
            }
        }
        TabBarButton { objectName: "tabDelivery"; text: qsTr("Delivery"); tab: 4 }
        TabBarButton { objectName: "tabMore"; text: qsTr("More"); tab: 5 }
    }

    // The pop-ups and the busy overlay are made after the first frame, or at once when one is
    // wanted before: the first frame compiles none of their types.
    Loader {
        id: popupLoader
        objectName: "framePopups"
        active: false
        source: "FramePopups.qml"
    }
    function popups() {
        popupLoader.active = true;
        return popupLoader.item;
    }
    // Made on the first service call; from then on it follows the session by itself.
    Connections {
        target: ZELTO_Mobile.busyIndicatorAlert
        function onOpenedChanged() { if (ZELTO_Mobile.busyIndicatorAlert.opened) window.popups().busyOverlay.make() }
    }

    Connections {
        target: ZELTO_Mobile
        function onAlert15Requested() { window.popups().alert15.open() }
        function onAlert5Requested() { window.popups().alert5.open() }
        function onAlertYouWereTooLateRequested() { window.popups().alertYouWereTooLate.open() }
        function onAlertClosedChangesDroppedRequested() { window.popups().alertClosedChangesDropped.open() }
    }
    Connections {
        target: TabFrame
        function onAlertOrdersNotLoadedRequested() { window.popups().alertOrdersNotLoaded.open() }
    }
}
