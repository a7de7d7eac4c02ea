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
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: availableWidth

        // One column on a phone; on a wide window the fields that belong together side by
        // side (street and unit, city and province, ...), at a readable width, centred, Tab
        // in the phone's order.
        GridLayout {
            id: fields
            readonly property bool wide: scroller.availableWidth >= Brand.formColumnsWidth
            width: Math.min(scroller.availableWidth - 2 * Brand.margin,
                            wide ? Brand.formWideMaxWidth : Brand.formMaxWidth)
            x: (scroller.availableWidth - width) / 2
            columns: wide ? 2 : 1
            columnSpacing: Brand.margin
            rowSpacing: Brand.spacing

            Label {
                objectName: "info"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.columnSpan: fields.columns
                Layout.topMargin: Brand.margin
                Layout.bottomMargin: Brand.margin - Brand.spacing
                text: qsTr("Where should we deliver your groceries?")
                wrapMode: Text.WordWrap
                font.bold: true
            }
            CheckOutField { Layout.preferredWidth: 1; name: "addressInput"; caption: qsTr("Street address"); onTextChanged: view.setField(name, text) }
            CheckOutField { Layout.preferredWidth: 1; name: "aptInput"; caption: qsTr("Unit"); onTextChanged: view.setField(name, text) }
            CheckOutField { Layout.preferredWidth: 1; name: "cityInput"; caption: qsTr("City"); onTextChanged: view.setField(name, text) }
            CheckOutField {
                id: provInput
                Layout.preferredWidth: 1
                name: "provInput"
                caption: qsTr("Province or state")
                onTextChanged: view.setField(name, text)
            }
            CheckOutField { Layout.preferredWidth: 1; name: "postalCodeInput"; caption: qsTr("Postal or ZIP code"); onTextChanged: view.setField(name, text) }
            CheckOutField {
                Layout.preferredWidth: 1
                name: "phoneInput"
                caption: qsTr("Phone")
                input.inputMethodHints: Qt.ImhDialableCharactersOnly
                onTextChanged: view.setField(name, text)
            }
            CheckOutField { Layout.preferredWidth: 1; name: "instructionsInput"; caption: qsTr("Delivery instructions"); onTextChanged: view.setField(name, text) }
            CheckOutField { Layout.preferredWidth: 1; name: "buzzCodeInput"; caption: qsTr("Buzz code"); onTextChanged: view.setField(name, text) }
            CheckOutField { Layout.preferredWidth: 1; name: "firstNameInput"; caption: qsTr("First name"); onTextChanged: view.setField(name, text) }
            CheckOutField { Layout.preferredWidth: 1; name: "lastNameInput"; caption: qsTr("Last name"); onTextChanged: view.setField(name, text) }
            Item { implicitHeight: Brand.margin - Brand.spacing; Layout.columnSpan: fields.columns }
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
            // As wide as the form's fields.
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, fields.width)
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
