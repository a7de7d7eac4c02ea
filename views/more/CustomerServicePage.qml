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

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Brand.margin
        spacing: 6
        Label { objectName: "nameLbl"; text: view.name; font.bold: true; font.pixelSize: Brand.font(18); color: Brand.text }
        Label { objectName: "addressLbl"; text: view.address; color: Brand.text }
        Label { objectName: "cityLbl"; text: view.city; color: Brand.text }
        Label { objectName: "phoneLbl"; text: view.phone; color: Brand.text }
        Label { objectName: "faxLbl"; text: view.fax; color: Brand.text }
        Label { objectName: "tollFreeLbl"; text: view.tollFree; color: Brand.text }
        Label { objectName: "emailLbl"; text: view.email; visible: text !== ""; color: Brand.text }
    }
}
