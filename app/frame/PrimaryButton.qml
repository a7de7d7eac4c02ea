// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls

// The main action of a screen: a filled button in the brand colour. Drawn without a
// shadow layer, so that it looks the same with the software renderer.
Button {
    id: control
    /// Outlined instead of filled: the quieter choice beside a primary one.
    property bool secondary: false
    // A label too long for the width takes a second line before it is elided.
    implicitHeight: Math.max(50, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 22
    rightPadding: 22
    font.bold: true
    font.pixelSize: Brand.font(16)
    font.capitalization: Font.MixedCase

    contentItem: Label {
        text: control.text
        font: control.font
        color: !control.enabled ? Brand.disabledText : control.secondary ? Brand.primaryDark : Brand.textOnPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Brand.radius / 2
        border.width: control.secondary ? 2 : 0
        border.color: control.enabled ? Brand.primary : Brand.disabledText
        color: control.secondary ? (control.down ? Brand.primaryLight : Brand.surface)
             : !control.enabled ? Brand.disabled
             : control.down ? Brand.primaryDark : Brand.primary
    }
}
