// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// First screen of the Shop tab; this build does not have it yet.
ZeltoPage {
    id: page
    objectName: "MainCategoriesPage"
    title: qsTr("Shop")

    Component.onCompleted: ZELTO_Mobile.setBackButtonText(TabFrame.dataText(dataValue))

    ComingSoon {
        anchors.fill: parent
        heading: page.title
    }
}
