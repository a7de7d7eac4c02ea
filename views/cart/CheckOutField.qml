// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// A caption above a text field; the field carries the control's name.
ColumnLayout {
    id: field

    property alias caption: label.text
    property alias text: input.text
    property alias input: input
    property string name

    Layout.fillWidth: true
    spacing: 2

    Label {
        id: label
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        color: Brand.mutedText
        font.pixelSize: Brand.font(13)
    }
    TextField {
        id: input
        placeholderTextColor: Brand.mutedText
        font.pixelSize: Brand.font(16) // the style's size of inputs
        objectName: field.name
        Layout.fillWidth: true
        Layout.minimumHeight: Brand.touchTarget
        Accessible.name: label.text
    }
}
