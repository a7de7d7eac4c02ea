// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The device type, the screen size and the runtime's version.
ZeltoPage {
    id: page
    objectName: "DeviceInfoPage"
    title: qsTr("Device Information")

    DeviceInfoView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.DeviceInfoViewCreated()

    GridLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Brand.margin
        columns: 2
        columnSpacing: Brand.spacing
        rowSpacing: 8
        Label { text: qsTr("Device"); color: Brand.mutedText }
        Label { objectName: "lblType"; text: view.type; color: Brand.text }
        Label { text: qsTr("Screen"); color: Brand.mutedText }
        Label { objectName: "lblSize"; text: view.size; color: Brand.text }
        Label { text: qsTr("Runtime"); color: Brand.mutedText }
        Label { objectName: "lblVersion"; text: view.runtimeVersion; color: Brand.text }
    }
}
