// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// A caption above a text field; the field carries the control's name.
// Placed by hand rather than as a nested layout: a form's layout did not lay out again
// when large text made a nested one taller, and laid the next field over this one.
Item {
    id: field

    property alias caption: label.text
    property alias text: input.text
    property alias input: input
    property string name

    Layout.fillWidth: true
    // Beside a field whose caption takes more lines, the inputs still line up; never
    // less than its own height, which a plain item would otherwise give up to the form.
    Layout.fillHeight: true
    Layout.minimumHeight: implicitHeight
    implicitWidth: Math.max(label.implicitWidth, input.implicitWidth)
    implicitHeight: label.height + 2 + input.height

    Label {
        id: label
        width: parent.width
        y: input.y - 2 - height
        wrapMode: Text.WordWrap
        color: Brand.mutedText
        font.pixelSize: Brand.font(13)
    }
    TextField {
        id: input
        placeholderTextColor: Brand.mutedText
        font.pixelSize: Brand.font(16) // the style's size of inputs
        objectName: field.name
        y: Math.max(label.height + 2, field.height - height)
        width: parent.width
        height: Math.max(Brand.touchTarget, implicitHeight)
        Accessible.name: label.text
    }
}
