// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The customer's own details; the delivery address is shown, not edited here.
ZeltoPage {
    id: page
    objectName: "EditCustomerInfoPage"
    title: qsTr("Edit My Info")

    EditCustomerInfoView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
        onScrollToMessages: Qt.callLater(scroller.toBottom)
    }
    Component.onCompleted: {
        view.EditInfoViewComplete()
        firstName.inputText = view.txtFirstName
        lastName.inputText = view.txtLastName
        email.inputText = view.txtEmail
        homePhone.inputText = view.txtHomePhone
        workPhone.inputText = view.txtWorkPhone
        workPhoneExt.inputText = view.txtWorkPhoneExt
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: scroller
            objectName: "scroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            function toBottom() {
                const flick = contentItem
                flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            }

            GridLayout {
                id: form
                // One column on a phone; on a wide window the fields that belong together
                // side by side, at a readable width, centred.
                readonly property bool wide: scroller.availableWidth >= Brand.formColumnsWidth
                width: Math.min(scroller.availableWidth - 2 * Brand.margin,
                                wide ? Brand.formWideMaxWidth : Brand.formMaxWidth)
                x: (scroller.availableWidth - width) / 2
                columns: wide ? 2 : 1
                columnSpacing: Brand.margin
                // The fields are 48 high: closer together, the form still shows its
                // fields down to the phones' on a phone.
                rowSpacing: Brand.spacing / 2

                Item { implicitHeight: Brand.spacing / 2; Layout.columnSpan: form.columns }
                Pane {
                    objectName: "deliveryInfo"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.columnSpan: form.columns
                    padding: Brand.spacing
                    background: Rectangle { color: Brand.surface; radius: Brand.radius / 2; border.color: Brand.divider }
                    // On a wide window the address and the way to change it side by side,
                    // so that the fields start higher.
                    GridLayout {
                        anchors.fill: parent
                        columns: form.wide ? 2 : 1
                        columnSpacing: Brand.margin
                        rowSpacing: 2
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 2
                            Label { objectName: "lblDeliverTo"; text: qsTr("Deliver to"); font.bold: true; color: Brand.text }
                            Label { objectName: "lblAddress"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.deliveryAddress; color: Brand.text }
                            Label { objectName: "lblCity"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.deliveryCity; color: Brand.text }
                            Label { objectName: "lblProvince"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.deliveryProvince; color: Brand.text }
                            Label { objectName: "lblPostal"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.deliveryPostal; color: Brand.text }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 2
                            Label {
                                objectName: "lblDeliverToEdit"
                                Layout.fillWidth: true
                                text: qsTr("To change the delivery address, please call customer service.")
                                wrapMode: Text.WordWrap
                                color: Brand.mutedText
                            }
                            Button {
                                objectName: "btnEditDelivery"
                                flat: true
                                font.capitalization: Font.MixedCase
                                text: qsTr("Customer service")
                                onClicked: view.btnEditDelivery_clickHandler()
                            }
                        }
                    }
                }
                FormField {
                    id: firstName
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtFirstName"; caption: qsTr("First name"); errorName: "lblFirstNameError"
                    onInputTextChanged: view.txtFirstName = inputText
                }
                FormField {
                    id: lastName
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtLastName"; caption: qsTr("Last name"); errorName: "lblLastNameError"
                    onInputTextChanged: view.txtLastName = inputText
                }
                FormField {
                    id: email
                    Layout.preferredWidth: 1
                    Layout.columnSpan: form.columns
                    shownMarkers: view.shownMarkers
                    name: "txtEmail"; caption: qsTr("E-mail address"); errorName: "lblEmailError"
                    input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onInputTextChanged: view.txtEmail = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtPassword"; caption: qsTr("New password (empty: keep the current one)"); errorName: "lblPasswordError"
                    input.echoMode: TextInput.Password
                    input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    onInputTextChanged: view.txtPassword = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtConfirmPassword"; caption: qsTr("Confirm new password"); errorName: "lblPassword2Error"
                    input.echoMode: TextInput.Password
                    input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    onInputTextChanged: view.txtConfirmPassword = inputText
                }
                FormField {
                    id: homePhone
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtHomePhone"; caption: qsTr("Home phone"); errorName: "lblHomePhoneError"
                    input.inputMethodHints: Qt.ImhDialableCharactersOnly
                    onInputTextChanged: view.txtHomePhone = inputText
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: Brand.spacing
                    FormField {
                        id: workPhone
                        Layout.preferredWidth: 3
                        shownMarkers: view.shownMarkers
                        name: "txtWorkPhone"; caption: qsTr("Work phone"); errorName: "lblWorkPhoneError"
                        input.inputMethodHints: Qt.ImhDialableCharactersOnly
                        onInputTextChanged: view.txtWorkPhone = inputText
                    }
                    FormField {
                        id: workPhoneExt
                        Layout.preferredWidth: 1
                        name: "txtWorkPhoneExt"; caption: qsTr("Ext.")
                        input.inputMethodHints: Qt.ImhDigitsOnly
                        onInputTextChanged: view.txtWorkPhoneExt = inputText
                    }
                }

                Label {
                    objectName: "list"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.columnSpan: form.columns
                    visible: view.errorArray.length > 0
                    text: view.errorArray.join("\n")
                    color: Brand.danger
                    wrapMode: Text.WordWrap
                    lineHeight: 1.2
                }
                Item { implicitHeight: Brand.margin; Layout.columnSpan: form.columns }
            }
        }
        PrimaryButton {
            objectName: "btnSubmit"
            Layout.fillWidth: true
            Layout.maximumWidth: form.width
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Brand.spacing
            text: qsTr("Save")
            enabled: view.submitEnabled && !ZELTO_Mobile.offline
            onClicked: {
                page.forceActiveFocus()
                view.btnSubmit_clickHandler()
            }
        }
    }
}
