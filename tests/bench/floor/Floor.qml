// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The start-up floor: the least a Material window with a tab bar and a stack of pages
// costs. The app's start-up is measured against this, in the same run.
ApplicationWindow {
    width: 412
    height: 800
    visible: true
    title: "Floor"
    Material.theme: Material.Light

    StackView {
        anchors.fill: parent
        initialItem: Page {
            Column {
                anchors.centerIn: parent
                spacing: 12
                TextField { width: 300; placeholderText: "E-mail address" }
                TextField { width: 300; placeholderText: "Password"; echoMode: TextInput.Password }
                Button { objectName: "floorButton"; width: 300; text: "Sign In" }
            }
        }
    }

    footer: TabBar {
        TabButton { text: "Home" }
        TabButton { text: "Shop" }
        TabButton { text: "Cart" }
        TabButton { text: "Delivery" }
        TabButton { text: "More" }
    }
}
