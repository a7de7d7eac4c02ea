// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls

// The page of a screen type that has none of its own: the development screens (the alert
// test behind the hidden development button) and types that tests push to build a stack.
ZeltoPage {
    id: page
    objectName: "developmentPage"
    title: screenType.replace(/View$/, "").replace(/([a-z])([A-Z])/g, "$1 $2")

    Component.onCompleted: ZELTO_Mobile.setBackButtonText(TabFrame.dataText(dataValue))

    Label {
        objectName: "developmentTitle"
        anchors.centerIn: parent
        text: page.title
        font.pixelSize: Brand.font(18)
        color: Brand.mutedText
    }
}
