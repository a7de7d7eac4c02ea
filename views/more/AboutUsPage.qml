// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto
import Zelto.Views

// About the service: its own text, the app's version and who built the app.
ZeltoPage {
    id: page
    objectName: "AboutUsPage"
    title: qsTr("About ZELTO")

    AboutUsView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.AboutUsViewCreated()

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: scroller.availableWidth - 2 * Brand.margin
            x: Brand.margin
            spacing: Brand.spacing
            Item { implicitHeight: Brand.spacing }
            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 180
                Layout.preferredHeight: 108
                source: TabFrame.pictureUrl("assets/zeltoPics/logo.png")
                fillMode: Image.PreserveAspectFit
            }
            Label {
                objectName: "AboutZELTO"
                Layout.fillWidth: true
                text: view.aboutText
                wrapMode: Text.WordWrap
                color: Brand.text
                font.pixelSize: Brand.font(15)
            }
            Label {
                objectName: "version"
                Layout.fillWidth: true
                text: qsTr("Version %1").arg(view.version)
                color: Brand.mutedText
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "designedByLabel"
                Layout.fillWidth: true
                text: qsTr("App designed and built by")
                color: Brand.mutedText
                wrapMode: Text.WordWrap
            }
            Button {
                id: builderLink
                objectName: "nerraUrlLabel"
                Layout.maximumWidth: parent.width
                flat: true
                font.capitalization: Font.MixedCase
                font.underline: true
                Material.foreground: Brand.link
                text: qsTr("our builder's website")
                // On more lines rather than wider than the window (large text).
                contentItem: Label {
                    text: builderLink.text
                    font: builderLink.font
                    color: Brand.link
                    wrapMode: Text.WordWrap
                }
                onClicked: view.nerraUrlLabel_clickHandler()
            }
        }
    }
}
