// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto
import Zelto.Views

// The sign-in screen. Until its controller decides to show the controls (nothing
// remembered, or the remembered sign-in failed) only the background and the logo show.
ZeltoPage {
    id: page
    objectName: "SignInPage"
    title: qsTr("Sign In")
    actionBarVisible: false

    readonly property bool landscape: width > height

    SignInView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.SignInView_creationCompleteHandler()

    background: Rectangle {
        // The picture's own tone while it loads, so that it does not flash in; the brand
        // gradient only when it cannot be shown.
        color: Brand.background
        Rectangle {
            anchors.fill: parent
            visible: backgroundImage.status === Image.Error
            gradient: Gradient {
                GradientStop { position: 0.0; color: Brand.primary }
                GradientStop { position: 1.0; color: Brand.primaryDark }
            }
        }
        Image {
            id: backgroundImage
            objectName: "backgroundImage"
            anchors.fill: parent
            // Not before the page has its size, then decoded at the size shown and off the
            // UI thread: the first frame shows the form at once, the picture follows.
            source: page.width > 0 && page.height > 0
                    ? TabFrame.pictureUrl(page.landscape ? "assets/zeltoPics/signin_background_landscape.png"
                                                         : "assets/zeltoPics/signin_background.png")
                    : ""
            readonly property real ratio: Math.max(1, Screen.devicePixelRatio)
            sourceSize: Qt.size(Math.ceil(page.width * ratio), Math.ceil(page.height * ratio))
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: view.backgroundShown && status === Image.Ready
        }
        // The picture is light: a dark theme dims it, so that the texts on it stay readable.
        Rectangle {
            anchors.fill: parent
            visible: backgroundImage.visible
            color: Brand.pictureDim
        }
    }

    // Scrolled when large text makes the block taller than the window; the version below it.
    Flickable {
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, signInContent.implicitHeight + 4 * Brand.margin + versionLabel.height + 8)
        boundsBehavior: Flickable.StopAtBounds
        GridLayout {
            // Centred as one block, so that logo and form stay together on tall screens.
            id: signInContent
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -Brand.margin
            width: parent.width - 2 * Brand.margin
            columns: page.landscape ? 2 : 1
            columnSpacing: Brand.margin * 2
            rowSpacing: Brand.margin * 2

            ColumnLayout {
                Layout.alignment: Qt.AlignCenter
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Brand.spacing

                Image {
                    objectName: "backgroundLogoImage"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(page.width * (page.landscape ? 0.3 : 0.55), 260)
                    Layout.preferredHeight: Layout.preferredWidth * 0.6
                    source: TabFrame.pictureUrl("assets/zeltoPics/logo.png")
                    // Decoded at the width shown and off the UI thread, like the background.
                    sourceSize.width: Math.ceil(Layout.preferredWidth * Math.max(1, Screen.devicePixelRatio))
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                    visible: view.backgroundShown
                }
                Label {
                    objectName: "infLabel"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Fresh local groceries, delivered to your door.")
                    color: Brand.primaryDark
                    font.pixelSize: Brand.font(17)
                    font.bold: true
                    wrapMode: Text.WordWrap
                    visible: view.backgroundShown
                }
            }

            Pane {
                id: form
                Layout.alignment: Qt.AlignCenter
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.maximumWidth: 440
                visible: view.showLoginControls
                padding: Brand.margin
                Material.elevation: 6
                background: Rectangle { radius: Brand.radius; color: Brand.surface }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: Brand.spacing

                    TextField {
                        id: emailInput
                        placeholderTextColor: Brand.mutedText
                        font.pixelSize: Brand.font(16) // the style's size of inputs
                        objectName: "emailInput"
                        Layout.fillWidth: true
                        Layout.minimumHeight: Brand.touchTarget
                        placeholderText: qsTr("E-mail address")
                        Accessible.name: placeholderText
                        // Added, not or-ed: the flags are distinct bits, and Qt 6.4's QML compiler
                        // turns a sum into C++ but leaves | to the interpreter, whose first look-up
                        // of a Qt enum builds the whole Qt namespace's meta-object.
                        inputMethodHints: Qt.ImhEmailCharactersOnly + Qt.ImhNoAutoUppercase
                        onTextChanged: view.emailInputText = text
                        onAccepted: passInput.forceActiveFocus()
                    }
                    TextField {
                        id: passInput
                        placeholderTextColor: Brand.mutedText
                        font.pixelSize: Brand.font(16) // the style's size of inputs
                        objectName: "passInput"
                        Layout.fillWidth: true
                        Layout.minimumHeight: Brand.touchTarget
                        placeholderText: qsTr("Password")
                        Accessible.name: placeholderText
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhSensitiveData + Qt.ImhNoPredictiveText // added, as above
                        onTextChanged: view.passInputText = text
                        onAccepted: view.loginBtn_clickHandler()
                    }
                    Label {
                        objectName: "lblInvalidEmailPassword"
                        Layout.fillWidth: true
                        text: view.message
                        visible: text !== ""
                        color: Brand.danger
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    PrimaryButton {
                        objectName: "loginBtn"
                        // The refusal is read with the button that was pressed.
                        Accessible.description: view.message
                        Layout.fillWidth: true
                        Layout.topMargin: Brand.spacing / 2
                        text: qsTr("Sign In")
                        onClicked: view.loginBtn_clickHandler()
                    }
                    // Side by side while both fit, else one above the other.
                    GridLayout {
                        Layout.fillWidth: true
                        columns: forgot.implicitWidth + register.implicitWidth + columnSpacing <= width ? 2 : 1
                        rowSpacing: 0
                        Button {
                            id: forgot
                            objectName: "btnForgetPassword"
                            Layout.fillWidth: true
                            flat: true
                            leftPadding: 4
                            rightPadding: 4
                            font.capitalization: Font.MixedCase
                            font.underline: true
                            text: qsTr("Forgot password?")
                            Material.foreground: Brand.link
                            onClicked: view.btnForgetPassword_clickHandler()
                        }
                        Button {
                            id: register
                            objectName: "btnRegister"
                            Layout.fillWidth: true
                            flat: true
                            leftPadding: 4
                            rightPadding: 4
                            font.capitalization: Font.MixedCase
                            font.underline: true
                            text: qsTr("Register")
                            Material.foreground: Brand.link
                            onClicked: view.btnRegister_clickHandler()
                        }
                    }
                    // Development only: the button that opens the pop-up test screen, made when a
                    // developer activates it.
                    Loader {
                        active: false
                        sourceComponent: Button {
                            objectName: "testAlertBtn"
                            text: qsTr("Test alerts")
                            onClicked: view.testAlertBtn_clickHandler()
                        }
                    }
                }
            }
        }

        Label {
            id: versionLabel
            objectName: "versionLabel"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 8
            text: view.versionText
            color: Brand.mutedText
            font.pixelSize: Brand.font(12)
        }
    }
}
