// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// A button of the delivery calendar drawn in one of the day skins. Each colour has its
// own tint; the selected form is filled solid with a dark ring, so that it stands out
// from every plain form; NoOrderSkin is bare grey text.
AbstractButton {
    id: control

    /// EditOrderSkin, PlaceOrderSkin, FreeDeliveryOrderSkin, ViewOrderSkin (each also
    /// "_selected"), NoOrderSkin, or "Header" for the weekday letters.
    property string skin: "NoOrderSkin"
    /// A small caption above the number (the month on its first day).
    property string caption: ""
    property int fontSize: 16

    readonly property string base: skin.replace("_selected", "")
    readonly property bool selected: skin.endsWith("_selected")
    readonly property var look: Brand.dayLook(base)

    implicitWidth: 44
    implicitHeight: 40
    focusPolicy: Qt.NoFocus
    // Room for the caption above the number.
    topPadding: caption !== "" ? 9 : 0
    bottomPadding: 0

    // Drawn inside the cell, so that neighbouring days stand apart.
    leftInset: 2
    rightInset: 2
    topInset: 2
    bottomInset: 2
    background: Rectangle {
        radius: 8
        color: control.selected ? control.look.tone : control.look.tint
        border.width: control.selected ? 3 : (control.base === "NoOrderSkin" || control.base === "Header" ? 0 : 2)
        border.color: control.selected ? Brand.text : control.look.tone
        opacity: control.down ? 0.7 : 1

        // Order days carry a mark: a dot (can be changed), a ring (view only), a star
        // (free delivery), so that the looks differ beyond their colour.
        Rectangle {
            visible: control.look.mark === "dot" || control.look.mark === "ring"
            width: 7
            height: 7
            radius: 3.5
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            color: control.look.mark === "dot" ? (control.selected ? Brand.textOnTone : control.look.tone) : Brand.none
            border.width: control.look.mark === "ring" ? 1.5 : 0
            border.color: control.selected ? Brand.textOnTone : control.look.tone
        }
        Text {
            visible: control.look.mark === "star"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: 3
            anchors.topMargin: 0
            text: "\u2605"
            font.pixelSize: Brand.font(10)
            color: control.selected ? Brand.textOnTone : control.look.tone
        }
        Text {
            visible: control.caption !== ""
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: 4
            anchors.topMargin: 1
            text: control.caption
            font.pixelSize: Brand.font(9)
            font.bold: true
            color: control.selected ? Brand.textOnTone : control.look.ink
        }
    }

    contentItem: Text {
        text: control.text
        font.pixelSize: Brand.font(control.fontSize)
        font.bold: control.selected || control.base === "Header"
        color: control.selected ? Brand.textOnTone : control.look.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
