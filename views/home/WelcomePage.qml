// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// First screen of the Home tab; this build does not have it yet.
ZeltoPage {
    id: page
    objectName: "WelcomePage"
    title: qsTr("Welcome")
    // The title fills the navigation area, so this screen never shows the back button.
    navigationContent: Component {
        Label {
            leftPadding: 12
            text: page.title
            color: "white"
            font.pixelSize: 18
            font.bold: true
        }
    }

    Component.onCompleted: ZELTO_Mobile.setBackButtonText(TabFrame.dataText(dataValue))

    ComingSoon {
        anchors.fill: parent
        heading: page.title
    }
}
