// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// The frame's pop-ups and its busy overlay (Main.qml opens them). Each is made the first time
// it is opened, then kept.
Item {
    id: popups

    component OnDemand: QtObject {
        property Component popup
        property QtObject made: null
        function make() {
            if (!made)
                made = popup.createObject(popups);
            return made;
        }
        function open() { make().open() }
    }

    readonly property OnDemand alert15: OnDemand {
        popup: AlertPopup {
            objectName: "alert15"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Order deadline approaching")
            message: qsTr("Your order for this delivery date closes in less than 25 minutes. Send your changes before then so that they are delivered.")
            buttons: [qsTr("Keep shopping"), qsTr("OK")]
        }
    }
    readonly property OnDemand alert5: OnDemand {
        popup: AlertPopup {
            objectName: "alert5"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Less than 5 minutes left")
            message: qsTr("Your order for this delivery date closes in less than 5 minutes. Check out now to keep your changes.")
            buttons: [qsTr("Keep shopping"), qsTr("OK")]
        }
    }
    readonly property OnDemand alertYouWereTooLate: OnDemand {
        popup: AlertPopup {
            objectName: "alertYouWereTooLate"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("The order deadline has passed")
            message: ZELTO_Mobile.rollOverDroppedChanges
                     ? qsTr("Changes that were not sent for that date were removed. Your cart now shows the next open delivery date.")
                     : qsTr("Your cart now shows the next open delivery date.")
            buttons: [qsTr("Close"), qsTr("OK")]
        }
    }
    readonly property OnDemand alertClosedChangesDropped: OnDemand {
        popup: AlertPopup {
            objectName: "alertClosedChangesDropped"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Changes not sent in time")
            message: qsTr("The order deadline of %1 passed before your changes were sent, so they were removed. Your cart shows the next open delivery date.")
                     .arg(ZELTO_Mobile.droppedClosedDates.map(d => LocaleFormat.longDate(d)).join("; "))
            buttons: [qsTr("OK")]
            onClosed: ZELTO_Mobile.clearDroppedClosedDates()
        }
    }
    readonly property OnDemand alertOrdersNotLoaded: OnDemand {
        popup: AlertPopup {
            objectName: "alertOrdersNotLoaded"
            picture: "assets/zeltoPics/logo.png"
            heading: qsTr("Your orders could not be loaded")
            message: qsTr("You are signed in, but the orders you already placed did not arrive, so your cart is not ready and check-out waits. Check your connection and try again.")
            buttons: [qsTr("Later"), qsTr("Try again")]
            onButtonClicked: index => { if (index === 1) SignInController.loadOrders() }
        }
    }
    readonly property OnDemand busyOverlay: OnDemand {
        popup: BusyOverlay {}
    }
}
