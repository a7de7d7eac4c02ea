// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// First screen of the Delivery tab: whether the selected date's cart went as an order.
ZeltoPage {
    id: page
    objectName: "DeliveryPage"
    title: qsTr("Delivery")
    // The title fills the navigation area, so this screen never shows the back button.
    navigationContent: Component {
        Label {
            leftPadding: 12
            text: page.title
            color: Brand.textOnTitleBar
            font.pixelSize: Brand.font(18)
            font.bold: true
        }
    }

    DeliveryView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.myPageTitle()

    readonly property string dateText: LocaleFormat.longDate(view.deliveryDate)   // dateFormatter

    ColumnLayout {
        objectName: "notLoggedIn"
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing
        visible: !view.loggedIn

        Label {
            objectName: "lblDelivery"
            Layout.fillWidth: true
            text: qsTr("Please log in to view this page.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        PrimaryButton {
            objectName: "toLogin"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Sign In")
            onClicked: view.toLoginClick()
        }
        Item { Layout.fillHeight: true }
    }

    // Scrolled when large text makes the texts taller than the window.
    Flickable {
        id: flick
        anchors.fill: parent
        visible: view.loggedIn
        clip: true
        contentWidth: width
        contentHeight: loggedInColumn.implicitHeight + 2 * Brand.margin
        boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: loggedInColumn
        objectName: "loggedIn"
        x: Brand.margin
        y: Brand.margin
        width: flick.width - 2 * Brand.margin
        height: Math.max(implicitHeight, flick.height - 2 * Brand.margin)
        spacing: Brand.spacing
        visible: view.loggedIn

        ColumnLayout {
            objectName: "noOrder"
            Layout.fillWidth: true
            visible: view.noOrder
            Label {
                objectName: "line1"
                Layout.fillWidth: true
                text: qsTr("There is no order for %1 yet.").arg(page.dateText)
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "line2"
                Layout.fillWidth: true
                text: qsTr("Your cart for that date is empty.")
                wrapMode: Text.WordWrap
            }
        }
        ColumnLayout {
            objectName: "orderComplete"
            Layout.fillWidth: true
            visible: view.orderComplete
            Label {
                objectName: "line3"
                Layout.fillWidth: true
                text: qsTr("Your order for %1 is complete.").arg(page.dateText)
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "line4"
                Layout.fillWidth: true
                text: qsTr("Everything in your cart has reached us.")
                wrapMode: Text.WordWrap
            }
        }
        ColumnLayout {
            objectName: "orderNotComplete"
            Layout.fillWidth: true
            visible: view.orderNotComplete
            Label {
                objectName: "line5"
                Layout.fillWidth: true
                text: qsTr("Your order for %1 is not complete.").arg(page.dateText)
                font.bold: true
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "line1a"
                Layout.fillWidth: true
                text: qsTr("Your cart holds changes that were not sent.")
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "line2a"
                Layout.fillWidth: true
                text: qsTr("Check out from the cart to send them.")
                wrapMode: Text.WordWrap
            }
        }
        Label {
            objectName: "line3a"
            Layout.fillWidth: true
            // One full stop where the time ends in one ("3:10 p.m.").
            text: qsTr("Orders for this date can be changed until %1.").arg(LocaleFormat.deadline(ZELTO_Mobile.selectedDeadline)).replace(/\.\.$/, ".")
            color: Brand.mutedText
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "line4a"
            Layout.fillWidth: true
            text: qsTr("Looking for something else?")
            color: Brand.mutedText
            wrapMode: Text.WordWrap
        }
        Button {
            id: browseButton
            objectName: "line6"
            Layout.maximumWidth: parent.width
            flat: true
            font.capitalization: Font.MixedCase
            text: qsTr("Browse the catalogue \u203A")
            Accessible.name: qsTr("Browse the catalogue")
            // On more lines rather than wider than the window (large text).
            contentItem: Label {
                text: browseButton.text
                font: browseButton.font
                color: Brand.text
                wrapMode: Text.WordWrap
            }
            onClicked: view.goToShop()
        }
        EarlierOrders { Layout.fillWidth: true }
        Item { Layout.fillHeight: true }
    }
    }
}
