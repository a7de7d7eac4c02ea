// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls

// Stands in for a screen type that has no page in this build.
ZeltoPage {
    id: page
    objectName: "comingSoonPage"
    title: screenType.replace(/View$/, "").replace(/([a-z])([A-Z])/g, "$1 $2")

    Component.onCompleted: ZELTO_Mobile.setBackButtonText(TabFrame.dataText(dataValue))

    ComingSoon {
        anchors.fill: parent
        heading: page.title
    }
}
