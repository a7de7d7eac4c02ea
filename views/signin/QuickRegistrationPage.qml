// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The quick registration form; the postal code is checked when its field loses the focus.
ZeltoPage {
    id: page
    objectName: "QuickRegistrationPage"
    title: qsTr("Registration")

    QuickRegistrationView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
        // After the layout has taken the new messages in.
        onScrollToMessages: Qt.callLater(scroller.showMessages)
    }
    Component.onCompleted: view.quickRegistrationView_contentCreationCompleteHandler()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: scroller
            objectName: "scroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            function showMessages() {
                const flick = contentItem
                flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, flick.height))
            }

            GridLayout {
                id: form
                // One column on a phone; on a wide window the fields that belong together
                // side by side, at a readable width, centred. Tab follows the phone's order.
                readonly property bool wide: scroller.availableWidth >= Brand.formColumnsWidth
                width: Math.min(scroller.availableWidth - 2 * Brand.margin,
                                wide ? Brand.formWideMaxWidth : Brand.formMaxWidth)
                x: (scroller.availableWidth - width) / 2
                columns: wide ? 2 : 1
                columnSpacing: Brand.margin
                rowSpacing: Brand.spacing

                Item { implicitHeight: Brand.spacing / 2; Layout.columnSpan: form.columns }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtFirstName"; caption: qsTr("First name"); captionName: "lblFirstName"; errorName: "lblFirstNameError"
                    onInputTextChanged: view.txtFirstName = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtLastName"; caption: qsTr("Last name"); captionName: "lblLastName"; errorName: "lblLastNameError"
                    onInputTextChanged: view.txtLastName = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    Layout.columnSpan: form.columns
                    name: "txtEmail"; caption: qsTr("E-mail address"); captionName: "lblEmail"; errorName: "lblEmailError"
                    input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onInputTextChanged: view.txtEmail = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtPassword"; caption: qsTr("Password (at least 6 characters)"); captionName: "lblPassword"; errorName: "lblPasswordError"
                    input.echoMode: TextInput.Password
                    input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    onInputTextChanged: view.txtPassword = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtConfirmPassword"; caption: qsTr("Confirm password"); captionName: "lblPassword2"; errorName: "lblPassword2Error"
                    input.echoMode: TextInput.Password
                    input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    onInputTextChanged: view.txtConfirmPassword = inputText
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtPostal"; caption: qsTr("Postal / Zip code"); captionName: "lblPostalCodeZip"; errorName: "lblPostalCodeZipError"
                    input.inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhPreferUppercase
                    onInputTextChanged: view.txtPostal = inputText
                    onFocusLost: view.txtPostal_focusOutHandler()
                }
                FormField {
                    Layout.preferredWidth: 1
                    shownMarkers: view.shownMarkers
                    name: "txtPromoCode"; caption: qsTr("Promotion code (optional)"); captionName: "lblPromoCode"; errorName: "lblPromoCodeError"
                    onInputTextChanged: view.txtPromoCode = inputText
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.columnSpan: form.columns
                    spacing: 2
                    visible: whereYou.count > 0
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("How did you hear about us?")
                        color: Brand.mutedText
                        wrapMode: Text.WordWrap
                    }
                    ComboBox {
                        id: whereYou
                        font.pixelSize: Brand.font(16) // the style's size of inputs
                        objectName: "whereYou"
                        Accessible.name: qsTr("How did you hear about us?")
                        // Half the form on a wide window, as wide as the fields above it.
                        Layout.fillWidth: !form.wide
                        Layout.preferredWidth: form.wide ? (form.width - form.columnSpacing) / 2 : implicitWidth
                        model: view.whereYou
                        textRole: "value"
                        currentIndex: view.whereYouIndex
                        displayText: currentIndex < 0 ? qsTr("Please choose") : currentText
                        onActivated: (index) => view.whereYouIndex = index
                    }
                }
                // The messages, one a line, in their order.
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
            text: qsTr("Register")
            enabled: view.submitEnabled
            onClicked: {
                // The field being edited loses the focus first (the postal check).
                page.forceActiveFocus()
                view.btnSubmit_clickHandler()
            }
        }
    }
}
