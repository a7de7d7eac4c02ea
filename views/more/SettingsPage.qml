// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The More menu: its seven entries for a signed-in customer, else the sign-in prompt.
ZeltoPage {
    id: page
    objectName: "SettingsPage"
    title: qsTr("Settings")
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

    ListView {
        id: loggedIn
        objectName: "loggedIn"
        anchors.fill: parent
        visible: view.loggedInShown
        clip: true
        model: view.menuItems
        // Rows of 150 and a font of 25 at twice the density of a logical pixel.
        delegate: ItemDelegate {
            id: row
            required property var modelData
            required property int index
            objectName: modelData.name
            width: ListView.view.width
            height: 75
            text: modelData.displayName
            Accessible.onPressAction: row.clicked()
            font.pixelSize: Brand.font(20)
            contentItem: Label {
                text: row.text
                font: row.font
                color: row.modelData.name === "logout" ? Brand.danger : Brand.text
                verticalAlignment: Text.AlignVCenter
                leftPadding: Brand.margin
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
        footer: LanguageChooser { width: ListView.view.width; settings: view }
    }

    ColumnLayout {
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
