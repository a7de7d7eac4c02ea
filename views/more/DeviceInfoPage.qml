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
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Brand.margin
        // Captions beside their values where both fit, else each above its value.
        columns: Math.max(c1.implicitWidth, c2.implicitWidth, c3.implicitWidth) + columnSpacing
                 + Math.max(lblType.implicitWidth, lblSize.implicitWidth, lblVersion.implicitWidth) <= width ? 2 : 1
        columnSpacing: Brand.spacing
        rowSpacing: 8
        Label { id: c1; text: qsTr("Device"); color: Brand.mutedText; wrapMode: Text.Wrap; Layout.maximumWidth: grid.width }
        Label { id: lblType; objectName: "lblType"; text: view.type; color: Brand.text; wrapMode: Text.Wrap; Layout.fillWidth: true }
        Label { id: c2; text: qsTr("Screen"); color: Brand.mutedText; wrapMode: Text.Wrap; Layout.maximumWidth: grid.width }
        Label { id: lblSize; objectName: "lblSize"; text: view.size; color: Brand.text; wrapMode: Text.Wrap; Layout.fillWidth: true }
        Label { id: c3; text: qsTr("Runtime"); color: Brand.mutedText; wrapMode: Text.Wrap; Layout.maximumWidth: grid.width }
        Label { id: lblVersion; objectName: "lblVersion"; text: view.runtimeVersion; color: Brand.text; wrapMode: Text.Wrap; Layout.fillWidth: true }
    }
}
