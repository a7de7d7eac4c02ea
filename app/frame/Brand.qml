// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
pragma Singleton
import QtQuick

// The app's colours and sizes, shared by the frame and the screens.
QtObject {
    readonly property color primary: "#2E9E4F"      // brand green (as the pictures)
    readonly property color primaryDark: "#1F7A3A"
    readonly property color primaryLight: "#E6F4EA"
    readonly property color accent: "#F28C28"       // orange
    readonly property color danger: "#C62828"
    readonly property color background: "#F7F9F4"
    readonly property color surface: "#FFFFFF"
    readonly property color text: "#1F2A1F"
    readonly property color mutedText: "#5F6B5F"
    readonly property color divider: "#DCE3D8"
    readonly property int spacing: 12
    readonly property int margin: 20
    readonly property int radius: 10
    readonly property int titleBarHeight: 52

    // Layout (i20-layout): the smallest tappable size, the widest readable form, the width
    // from which a screen lays out in two columns.
    readonly property int touchTarget: 48
    readonly property int formMaxWidth: 560
    readonly property int wideWidth: 720
    readonly property color link: primaryDark
}
