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

    readonly property string dateText: LocaleFormat.date(view.deliveryDate, qsTr("dddd, MMMM d"))   // dateFormatter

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

    ColumnLayout {
        objectName: "loggedIn"
        anchors.fill: parent
        anchors.margins: Brand.margin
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
            text: qsTr("Orders can be changed until 3:10 pm on the day before delivery.")
            color: Brand.mutedText
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "line4a"
            Layout.fillWidth: true
            text: qsTr("Looking for something else?")
            color: Brand.mutedText
        }
        Button {
            objectName: "line6"
            flat: true
            font.capitalization: Font.MixedCase
            text: qsTr("Browse the catalogue \u203A")
            Accessible.name: qsTr("Browse the catalogue")
            onClicked: view.goToShop()
        }
        Item { Layout.fillHeight: true }
    }
}
