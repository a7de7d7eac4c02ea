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

    Material.theme: Material.Light
    Material.primary: Brand.primary
    Material.accent: Brand.primary
    color: Brand.background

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
    // A pop-up is made the first time it is opened, then kept.
    component OnDemand: QtObject {
        property Component popup
        property Popup made: null
        function make() {
            if (!made)
                made = popup.createObject(window);
            return made;
        }
        function open() { make().open() }
    }

    // Called once the first frame is on the screen: the Home tab, where the sign-in leads, is
    // made now so that the customer's first visit finds it; the others wait to be selected.
    function makeTabs() {
        tabs.children[1].make();
    }

    header: OfflineBanner { }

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
        Material.accent: TabFrame.selectedIndex === 0 ? "transparent" : Brand.primary
        background: Rectangle {
            color: Brand.surface
            Rectangle { width: parent.width; height: 1; color: Brand.divider }
        }

        Repeater {
            model: [
                { name: "tabHome", label: qsTr("Home"), tab: 1 },
                { name: "tabShop", label: qsTr("Shop"), tab: 2 },
                { name: "tabCart", label: qsTr("Cart"), tab: 3 },
                { name: "tabDelivery", label: qsTr("Delivery"), tab: 4 },
                { name: "tabMore", label: qsTr("More"), tab: 5 }
            ]
            TabButton {
                id: tabButton
                required property var modelData
                objectName: modelData.name
                text: modelData.label
                // The Cart tab is read with its badge ("Cart, 3 items").
                Accessible.name: modelData.tab === 3 && ZELTO_Mobile.badgeNumber !== ""
                                 ? (ZELTO_Mobile.badgeNumber === "1" ? qsTr("%1, 1 item").arg(text)
                                                                     : qsTr("%1, %2 items").arg(text).arg(ZELTO_Mobile.badgeNumber))
                                 : text
                display: window.orientation === "landscape" ? AbstractButton.TextBesideIcon
                                                            : AbstractButton.TextUnderIcon
                icon.source: TabFrame.pictureUrl(TabFrame.tabIcons[modelData.tab])
                icon.color: "transparent"
                icon.width: 28
                icon.height: 28
                font.pixelSize: 12
                font.capitalization: Font.MixedCase
                Material.accent: TabFrame.selectedIndex === modelData.tab ? Brand.primary : Brand.mutedText
                Material.foreground: Brand.mutedText
                onClicked: TabFrame.selectedIndex = modelData.tab

                // Only the cart's button has a badge, made while there is a number to show.
                Loader {
                    active: tabButton.modelData.tab === 3 && ZELTO_Mobile.badgeNumber !== ""
                    sourceComponent: Rectangle {
                        objectName: "cartBadge"
                        // On the icon's top right corner: beside the label in landscape,
                        // above it in portrait, so the label always shows.
                        x: window.orientation === "landscape"
                           ? (tabButton.width - tabButton.implicitContentWidth) / 2 + tabButton.icon.width - 8
                           : tabButton.width / 2 + 6
                        y: window.orientation === "landscape" ? 0 : 4
                        height: 20
                        width: Math.max(20, badgeText.implicitWidth + 10)
                        radius: 10
                        color: Brand.danger
                        Label {
                            id: badgeText
                            objectName: "cartBadgeText"
                            // Read with the tab's name.
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            text: ZELTO_Mobile.badgeNumber
                            color: "white"
                            font.pixelSize: 12
                            font.bold: true
                        }
                    }
                }
            }
        }
    }

    OnDemand {
        id: alert15
        popup: AlertPopup {
            objectName: "alert15"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Order deadline approaching")
            message: qsTr("Your order for this delivery date closes in less than 25 minutes. Send your changes before then so that they are delivered.")
            buttons: [qsTr("Keep shopping"), qsTr("OK")]
        }
    }
    OnDemand {
        id: alert5
        popup: AlertPopup {
            objectName: "alert5"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Less than 5 minutes left")
            message: qsTr("Your order for this delivery date closes in less than 5 minutes. Check out now to keep your changes.")
            buttons: [qsTr("Keep shopping"), qsTr("OK")]
        }
    }
    OnDemand {
        id: alertYouWereTooLate
        popup: AlertPopup {
            objectName: "alertYouWereTooLate"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("The order deadline has passed")
            message: qsTr("Changes that were not sent for that date were removed. Your cart now shows the next open delivery date.")
            buttons: [qsTr("Close"), qsTr("OK")]
        }
    }
    OnDemand {
        id: alertTablet
        popup: AlertPopup {
            objectName: "alertTablet"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Made for phones")
            message: qsTr("This app is laid out for phones. On a tablet it works the same, with the phone layout.")
            buttons: [qsTr("OK")]
        }
    }
    OnDemand {
        id: alertOrdersNotLoaded
        popup: AlertPopup {
            objectName: "alertOrdersNotLoaded"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Your orders could not be loaded")
            message: qsTr("You are signed in, but the orders you already placed did not arrive, so your cart is not ready and check-out waits. Check your connection and try again.")
            buttons: [qsTr("Later"), qsTr("Try again")]
            onButtonClicked: index => { if (index === 1) SignInController.loadOrders() }
        }
    }
    OnDemand {
        id: busyOverlay
        popup: BusyOverlay {}
    }
    // Made on the first service call; from then on it follows the session by itself.
    Connections {
        target: ZELTO_Mobile.busyIndicatorAlert
        function onOpenedChanged() { if (ZELTO_Mobile.busyIndicatorAlert.opened) busyOverlay.make() }
    }

    Connections {
        target: ZELTO_Mobile
        function onAlert15Requested() { alert15.open() }
        function onAlert5Requested() { alert5.open() }
        function onAlertYouWereTooLateRequested() { alertYouWereTooLate.open() }
    }
    Connections {
        target: TabFrame
        function onAlertTabletRequested() { alertTablet.open() }
        function onAlertOrdersNotLoadedRequested() { alertOrdersNotLoaded.open() }
    }
}
