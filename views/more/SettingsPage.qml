// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto
import Zelto.Views

// The More menu: its seven entries for a signed-in customer, else the sign-in prompt.
ZeltoPage {
    id: page
    objectName: "SettingsPage"
    title: qsTr("More")
    // The title fills the navigation area, so this screen never shows the back button.
    navigationContent: Component {
        Label {
            leftPadding: 12
            text: page.title
            // Smaller before it reaches the action area's buttons.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            verticalAlignment: Text.AlignVCenter
            color: Brand.textOnTitleBar
            font.pixelSize: Brand.font(18)
            font.bold: true
        }
    }

    SettingsView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.SettingsView_creationComplete()

    // Sign-out with unsent cart changes asks first: send them (the cart), or drop them.
    AlertPopup {
        id: signOutQuestion
        objectName: "signOutQuestion"
        heading: qsTr("Changes not sent yet")
        message: qsTr("Your cart has changes that are not sent yet. Signing out drops them.")
        buttons: [qsTr("Sign out and drop them"), qsTr("Send them")]
        onButtonClicked: (index) => index === 1 ? view.sendChangesFirst() : view.signOutDroppingChanges()
        onClosed: view.closeSignOutQuestion()
    }
    Connections {
        target: view
        function onSignOutQuestionChanged() {
            if (view.signOutQuestionOpen && !signOutQuestion.opened)
                signOutQuestion.open()
            else if (!view.signOutQuestionOpen && signOutQuestion.opened)
                signOutQuestion.close()
        }
    }

    // A menu row: its entry of the view's list, by its index there.
    component MenuRow: ItemDelegate {
        id: row
        required property var modelData
        required property int index
        objectName: modelData.name
        Layout.fillWidth: true
        implicitHeight: Math.max(64, implicitContentHeight + topPadding + bottomPadding)
        text: modelData.displayName
        Accessible.onPressAction: row.clicked()
        font.pixelSize: Brand.font(19)
        contentItem: Label {
            text: row.text
            font: row.font
            color: row.modelData.name === "logout" ? Brand.danger : Brand.text
            verticalAlignment: Text.AlignVCenter
            leftPadding: Brand.margin - row.leftPadding
            wrapMode: Text.WordWrap
        }
        background: Rectangle {
            color: row.down ? Brand.primaryLight : Brand.surface
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Brand.divider
            }
        }
        onClicked: view.listClick(index)
    }

    // The menu: the customer's entries, the language, Sign Out apart at the bottom and
    // the device's details after it. Two columns on a wide window.
    Flickable {
        id: loggedIn
        objectName: "loggedIn"
        anchors.fill: parent
        visible: view.loggedInShown
        clip: true
        contentWidth: width
        contentHeight: menuGrid.implicitHeight + 2 * Brand.spacing
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        readonly property bool wide: width >= Brand.wideWidth

        GridLayout {
            id: menuGrid
            x: loggedIn.wide ? Brand.margin : 0
            y: Brand.spacing
            width: loggedIn.width - 2 * x
            columns: loggedIn.wide ? 2 : 1
            columnSpacing: Brand.margin
            rowSpacing: Brand.spacing

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 0
                Repeater {
                    model: view.menuItems
                    MenuRow { visible: modelData.name !== "logout" && modelData.name !== "deviceInfo" }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: Brand.spacing
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: chooser.implicitHeight
                    color: Brand.surface
                    LanguageChooser { id: chooser; width: parent.width; settings: view }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Repeater {
                        model: view.menuItems
                        MenuRow { visible: modelData.name === "logout" }
                    }
                }
                Repeater {
                    model: view.menuItems
                    // The device's details: for support, quietly last.
                    ItemDelegate {
                        id: deviceRow
                        required property var modelData
                        required property int index
                        visible: modelData.name === "deviceInfo"
                        objectName: modelData.name
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: parent.width
                        implicitHeight: Math.max(Brand.touchTarget, implicitContentHeight + topPadding + bottomPadding)
                        text: modelData.displayName
                        font.pixelSize: Brand.font(14)
                        font.underline: true
                        Material.foreground: Brand.link
                        // On more lines rather than wider than the window (large text).
                        contentItem: Label {
                            text: deviceRow.text
                            font: deviceRow.font
                            color: Brand.link
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                        }
                        Accessible.onPressAction: deviceRow.clicked()
                        onClicked: view.listClick(index)
                    }
                }
            }
        }
    }

    // Signed out: the prompt and the language, centred; scrolled when large text does not fit.
    Flickable {
        anchors.fill: parent
        visible: !view.loggedInShown
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, signedOut.implicitHeight + 2 * Brand.margin)
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: signedOut
            anchors.centerIn: parent
            width: parent.width - 2 * Brand.margin
            spacing: Brand.margin
            visible: !view.loggedInShown

            Label {
                objectName: "lblDelivery"
                Layout.fillWidth: true
                text: view.lblDeliveryText
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: Brand.font(18)
                color: Brand.text
            }
            Item {
                objectName: "notLoggedIn"
                Layout.fillWidth: true
                implicitHeight: toLogin.implicitHeight
                PrimaryButton {
                    id: toLogin
                    objectName: "toLogin"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Sign In")
                    onClicked: view.toLoginClick()
                }
            }
            LanguageChooser { Layout.fillWidth: true; settings: view }
        }
    }
}
