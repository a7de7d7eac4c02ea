// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The order confirmation.
ZeltoPage {
    id: page
    objectName: "OrderSuccessPage"
    title: qsTr("Thank You!")

    OrderSuccessView {
        id: view
        app: ZELTO_Mobile
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.OrderSuccessView_creationCompleteHandler()

    ColumnLayout {
        id: loggedIn
        objectName: "loggedIn"
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing

        Label {
            objectName: "lblThankYou"
            Layout.fillWidth: true
            text: qsTr("Thank you! Your order for %1 is in.")
                  .arg(LocaleFormat.date(ZELTO_Mobile.selectedDeliveryDate, qsTr("dddd, MMMM d")))
            font.pixelSize: Brand.font(18)
            font.bold: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        PrimaryButton {
            objectName: "viewOrder"
            Layout.fillWidth: true
            text: qsTr("View Order")
            onClicked: view.viewOrderClick()
        }
        PrimaryButton {
            objectName: "customerService"
            Layout.fillWidth: true
            secondary: true
            text: qsTr("Customer Service")
            onClicked: view.customerServiceClick()
        }
        Item { Layout.fillHeight: true }
    }
}
