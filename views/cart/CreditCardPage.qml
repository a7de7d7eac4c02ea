// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// Card entry. The number stays in its field (masked once the field loses focus) and
// goes only into the one request; the field is emptied when the request is done.
ZeltoPage {
    id: page
    objectName: "CreditCardPage"
    title: view.title

    CreditCardView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
        onNumberConsumed: numberInput.text = ""
        onScrollToMessages: scroller.ScrollBar.vertical.position = 1.0 - scroller.ScrollBar.vertical.size
    }
    Component.onCompleted: view.CreditCardView_creationComplete()

    ScrollView {
        id: scroller
        objectName: "scroller"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: availableWidth

        // A readable width, centred on a wide window.
        ColumnLayout {
            id: form
            width: Math.min(parent.width, Brand.formMaxWidth + 2 * Brand.margin)
            x: (parent.width - width) / 2
            spacing: Brand.spacing

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: Brand.margin
                spacing: Brand.spacing

                Label { text: qsTr("Card number"); color: Brand.mutedText; font.pixelSize: Brand.font(13) }
                TextField {
                    id: numberInput
                    placeholderTextColor: Brand.mutedText
                    font.pixelSize: Brand.font(16) // the style's size of inputs
                    objectName: "numberInput"
                    Layout.fillWidth: true
                    Layout.minimumHeight: Brand.touchTarget
                    Accessible.name: qsTr("Card number")
                    // Masked, the field has no name to Qt: the description says it then (once
                    // complete, when TextField has set its own, empty, description).
                    property bool completed: false
                    Component.onCompleted: completed = true
                    Accessible.description: completed ? qsTr("Card number") : ""
                    // Shown while typed, masked afterwards.
                    echoMode: activeFocus ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhPreferNumbers
                    // A masked number cannot be edited by sight: coming back starts it over.
                    onActiveFocusChanged: if (activeFocus) text = ""
                }
                CheckOutField {
                    name: "nameInput"
                    caption: qsTr("Name on card")
                    text: view.nameInput
                    onTextChanged: view.nameInput = text
                }
                CheckOutField {
                    name: "expiryInput"
                    caption: qsTr("Expiry (month/year)")
                    text: view.expiryInput
                    input.inputMethodHints: Qt.ImhPreferNumbers
                    onTextChanged: view.expiryInput = text
                }
                ColumnLayout {
                    objectName: "addressQuestion"
                    Layout.fillWidth: true
                    Label {
                        objectName: "question"
                        Layout.fillWidth: true
                        text: qsTr("Is the billing address the same as the delivery address?")
                        wrapMode: Text.WordWrap
                    }
                    RowLayout {
                        RadioButton {
                            objectName: "yes"
                            text: qsTr("Yes")
                            checked: !view.noSelected
                            onToggled: view.noSelected = !checked
                        }
                        RadioButton {
                            objectName: "no"
                            text: qsTr("No")
                            checked: view.noSelected
                            onToggled: view.noSelected = checked
                        }
                    }
                }
                ColumnLayout {
                    objectName: "addressForm"
                    Layout.fillWidth: true
                    visible: view.noSelected
                    CheckOutField {
                        objectName: "address"
                        name: "billingAddressInput"
                        caption: qsTr("Billing address (unit-street)")
                        text: view.billingAddressInput
                        onTextChanged: view.billingAddressInput = text
                    }
                    CheckOutField {
                        objectName: "city"
                        name: "billingCityInput"
                        caption: qsTr("City")
                        text: view.billingCityInput
                        onTextChanged: view.billingCityInput = text
                    }
                    CheckOutField {
                        objectName: "prov"
                        name: "billingProvInput"
                        caption: qsTr("Province or state")
                        text: view.billingProvInput
                        onTextChanged: view.billingProvInput = text
                    }
                    CheckOutField {
                        objectName: "postal"
                        name: "billingPostalCodeInput"
                        caption: qsTr("Postal or ZIP code")
                        text: view.billingPostalCodeInput
                        onTextChanged: view.billingPostalCodeInput = text
                    }
                    CheckOutField {
                        objectName: "country"
                        name: "billingCountryInput"
                        caption: qsTr("Country")
                        text: view.billingCountryInput
                        onTextChanged: view.billingCountryInput = text
                    }
                }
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
            // As wide as the form's fields.
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, form.width - 2 * Brand.margin)
            spacing: Brand.spacing
            ColumnLayout {
                id: list
                objectName: "list"
                Layout.fillWidth: true
                Repeater {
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
            }
            PrimaryButton {
                objectName: "btnNewCC"
                Layout.fillWidth: true
                text: view.saveLabel
                enabled: !view.busy && !ZELTO_Mobile.offline
                onClicked: view.btnAddCreditCard_clickHandler(numberInput.text)
            }
        }
    }

    AlertPopup {
        id: alertUpdateOrderFailed
        objectName: "alertUpdateOrderFailed"
        picture: "assets/zeltoPics/logo.png"
        heading: qsTr("Your order was not sent")
        message: qsTr("Your card is stored, but the order could not reach us. Please check your connection and try again from the cart.")
        buttons: [qsTr("Close")]
        visible: view.alertUpdateOrderFailedOpen
        onClosed: if (view.alertUpdateOrderFailedOpen) view.closeAlertUpdateOrderFailed()
    }
}
