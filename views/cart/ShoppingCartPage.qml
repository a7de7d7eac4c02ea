// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The cart of the selected delivery date, the promotion code and check-out.
ZeltoPage {
    id: page
    objectName: "ShoppingCartPage"
    title: qsTr("Cart")

    ShoppingCartView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.ShoppingCartView_creationCompleteHandler()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing
        visible: !view.showCart

        Label {
            objectName: "lblPleaseLogin"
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
        anchors.fill: parent
        spacing: 0
        visible: view.showCart
        DeadlineBanner {}

        ListView {
            id: list
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: view.productArray
            delegate: ShoppingCartRow {
                width: list.width
                controller: view
            }
        }
        Label {
            objectName: "lblEmptyList"
            Layout.fillWidth: true
            Layout.margins: Brand.margin
            visible: list.count === 0
            text: qsTr("Your cart for this delivery date is empty.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Pane {
            Layout.fillWidth: true
            padding: Brand.margin
            background: Rectangle { color: Brand.surface }

            ColumnLayout {
                anchors.fill: parent
                spacing: Brand.spacing

                Label {
                    objectName: "totalLbl"
                    Layout.fillWidth: true
                    text: qsTr("%1 items, subtotal %2").arg(LocaleFormat.count(view.itemCount))
                                                       .arg(LocaleFormat.money(view.subtotal))
                    font.bold: true
                }
                TextField {
                    placeholderTextColor: Brand.mutedText
                    font.pixelSize: Brand.font(16) // the style's size of inputs
                    objectName: "redeemPromoInput"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Promotion code")
                    Accessible.name: placeholderText
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhPreferUppercase
                    onTextChanged: view.redeemPromoText = text
                }
                Label {
                    objectName: "lblOrderMessage"
                    Layout.fillWidth: true
                    text: view.orderMessage
                    visible: text !== ""
                    color: Brand.danger
                    wrapMode: Text.WordWrap
                }
                PrimaryButton {
                    objectName: "btnPlaceOrder"
                    Layout.fillWidth: true
                    text: qsTr("Check Out")
                    enabled: !view.orderUnderWay && !ZELTO_Mobile.offline
                    onClicked: view.btnCheckOut_clickHandler()
                }
            }
        }
    }

    AlertPopup {
        id: alertUpdateOrderFailed
        objectName: "alertUpdateOrderFailed"
        picture: "assets/zeltoPics/logo.png"
        heading: qsTr("Your order was not sent")
        message: qsTr("The order could not reach us. Please check your connection and try again.")
        buttons: [qsTr("Close")]
        onButtonClicked: view.closeAlertUpdateOrderFailed()
        onClosed: if (view.alertUpdateOrderFailedOpen) view.closeAlertUpdateOrderFailed()
    }
    Connections {
        target: view
        function onStateChanged() {
            if (view.alertUpdateOrderFailedOpen && !alertUpdateOrderFailed.opened)
                alertUpdateOrderFailed.open()
        }
    }
}
