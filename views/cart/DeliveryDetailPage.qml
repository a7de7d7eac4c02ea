// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The delivery address of a customer who has none yet.
ZeltoPage {
    id: page
    objectName: "DeliveryDetailPage"
    title: qsTr("Confirm Delivery Location")

    DeliveryDetailView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: {
        view.DeliveryDetailView_creationCompleteHandler()
        // The province, and the fields of an address sent from an earlier showing.
        for (let i = 0; i < fields.children.length; ++i) {
            const item = fields.children[i]
            if (item.name !== undefined && view.fieldText(item.name) !== "")
                item.text = view.fieldText(item.name)
        }
    }

    ScrollView {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: availableWidth

        // A readable width, centred on a wide window.
        ColumnLayout {
            width: Math.min(parent.width, Brand.formMaxWidth + 2 * Brand.margin)
            x: (parent.width - width) / 2
            spacing: Brand.spacing

            Label {
                objectName: "info"
                Layout.fillWidth: true
                Layout.margins: Brand.margin
                text: qsTr("Where should we deliver your groceries?")
                wrapMode: Text.WordWrap
                font.bold: true
            }
            ColumnLayout {
                id: fields
                Layout.fillWidth: true
                Layout.leftMargin: Brand.margin
                Layout.rightMargin: Brand.margin
                spacing: Brand.spacing

                CheckOutField { name: "addressInput"; caption: qsTr("Street address"); onTextChanged: view.setField(name, text) }
                CheckOutField { name: "aptInput"; caption: qsTr("Unit"); onTextChanged: view.setField(name, text) }
                CheckOutField { name: "cityInput"; caption: qsTr("City"); onTextChanged: view.setField(name, text) }
                CheckOutField {
                    id: provInput
                    name: "provInput"
                    caption: qsTr("Province or state")
                    onTextChanged: view.setField(name, text)
                }
                CheckOutField { name: "postalCodeInput"; caption: qsTr("Postal or ZIP code"); onTextChanged: view.setField(name, text) }
                CheckOutField {
                    name: "phoneInput"
                    caption: qsTr("Phone")
                    input.inputMethodHints: Qt.ImhDialableCharactersOnly
                    onTextChanged: view.setField(name, text)
                }
                CheckOutField { name: "instructionsInput"; caption: qsTr("Delivery instructions"); onTextChanged: view.setField(name, text) }
                CheckOutField { name: "buzzCodeInput"; caption: qsTr("Buzz code"); onTextChanged: view.setField(name, text) }
                CheckOutField { name: "firstNameInput"; caption: qsTr("First name"); onTextChanged: view.setField(name, text) }
                CheckOutField { name: "lastNameInput"; caption: qsTr("Last name"); onTextChanged: view.setField(name, text) }

            }
        }
    }

    // The messages and the button stay in sight below the form; declared after it, so
    // that Tab and a screen reader reach them last.
    Pane {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        padding: Brand.margin
        background: Rectangle { color: Brand.surface }

        ColumnLayout {
            anchors.fill: parent
            spacing: Brand.spacing
            Repeater {
                id: list
                objectName: "list"
                model: view.errorArray
                Label {
                    required property string modelData
                    objectName: "errorLbl"
                    Layout.fillWidth: true
                    text: modelData
                    color: Brand.danger
                    wrapMode: Text.WordWrap
                }
            }
            PrimaryButton {
                objectName: "btnUpdateDetails"
                Layout.fillWidth: true
                text: qsTr("Confirm")
                enabled: !view.busy && !view.orderUnderWay && !ZELTO_Mobile.offline
                onClicked: view.btnConfirmDetails_clickHandler()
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
        visible: view.alertUpdateOrderFailedOpen
        onClosed: if (view.alertUpdateOrderFailedOpen) view.closeAlertUpdateOrderFailed()
    }
}
