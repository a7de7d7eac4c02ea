// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The service's user agreement, to agree to before registering.
ZeltoPage {
    id: page
    objectName: "UserAgreementPage"
    title: qsTr("ZELTO User Agreement")

    UserAgreementView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.UserAgreementView_CreationComplete()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                font.pixelSize: Brand.font(16) // the style's size of inputs
                objectName: "textArea"
                Accessible.name: page.title
                readOnly: true
                wrapMode: TextEdit.Wrap
                text: view.agreementText
                color: Brand.text
                background: Rectangle { color: Brand.surface; radius: Brand.radius / 2 }
            }
        }
        // Side by side while both labels fit, else one above the other.
        GridLayout {
            Layout.fillWidth: true
            columns: disagree.implicitWidth + agree.implicitWidth + columnSpacing <= width ? 2 : 1
            columnSpacing: Brand.spacing
            rowSpacing: 4
            PrimaryButton {
                id: disagree
                objectName: "btnDisagree"
                Layout.fillWidth: true
                secondary: true
                text: qsTr("Disagree")
                onClicked: view.disagreeBtnClick()
            }
            PrimaryButton {
                id: agree
                objectName: "btnAgree"
                Layout.fillWidth: true
                text: qsTr("Agree")
                onClicked: view.agreeBtnClick()
            }
        }
    }
}
