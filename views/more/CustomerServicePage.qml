// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The regional office of the customer's delivery area.
ZeltoPage {
    id: page
    objectName: "CustomerServicePage"
    title: qsTr("Customer Service")

    CustomerServiceView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.CustomerServicePageComplete()

    // Scrolled when large text makes the details taller than the window.
    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: details.implicitHeight + 2 * Brand.margin
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: details
            x: Brand.margin
            y: Brand.margin
            width: flick.width - 2 * Brand.margin
            spacing: 6
            Label { objectName: "nameLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.name; font.bold: true; font.pixelSize: Brand.font(18); color: Brand.text }
            Label { objectName: "addressLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.address; color: Brand.text }
            Label { objectName: "cityLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.city; color: Brand.text }
            Label { objectName: "phoneLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.phone; color: Brand.text }
            Label { objectName: "faxLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.fax; color: Brand.text }
            Label { objectName: "tollFreeLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.tollFree; color: Brand.text }
            Label { objectName: "emailLbl"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.email; visible: text !== ""; color: Brand.text }
        }
    }
}
