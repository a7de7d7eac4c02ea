// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Zelto

// A button of the delivery calendar drawn in one of the day skins. Each colour has its
// own tint; the selected form is filled solid with a dark ring, so that it stands out
// from every plain form; NoOrderSkin is bare grey text.
// The template itself (no style has one of its own): the QML compiler then knows its type
// and compiles the bindings below to C++.
T.AbstractButton {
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
    // The look's parts, each read once and typed, so that the bindings that use them compile.
    readonly property color tone: look.tone
    readonly property color tint: look.tint
    readonly property color ink: look.ink
    readonly property string mark: look.mark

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
        color: control.selected ? control.tone : control.tint
        border.width: control.selected ? 3 : (control.base === "NoOrderSkin" || control.base === "Header" ? 0 : 2)
        border.color: control.selected ? Brand.text : control.tone
        opacity: control.down ? 0.7 : 1

        // Order days carry a mark: a dot (can be changed), a ring (view only), a star
        // (free delivery), so that the looks differ beyond their colour. Each is made only
        // where it shows: most days of a month have neither mark nor caption.
        Loader {
            active: control.mark === "dot" || control.mark === "ring"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            sourceComponent: Rectangle {
                width: 7
                height: 7
                radius: 3.5
                color: control.mark === "dot" ? (control.selected ? Brand.textOnTone : control.tone) : Brand.none
                border.width: control.mark === "ring" ? 1.5 : 0
                border.color: control.selected ? Brand.textOnTone : control.tone
            }
        }
        Loader {
            active: control.mark === "star"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: 3
            anchors.topMargin: 0
            sourceComponent: Text {
                text: "\u2605"
                font.pixelSize: Brand.font(10)
                color: control.selected ? Brand.textOnTone : control.tone
            }
        }
        Loader {
            active: control.caption !== ""
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: 4
            anchors.topMargin: 1
            sourceComponent: Text {
                text: control.caption
                font.pixelSize: Brand.font(9)
                font.bold: true
                color: control.selected ? Brand.textOnTone : control.ink
            }
        }
    }

    contentItem: Text {
        text: control.text
        font.pixelSize: Brand.font(control.fontSize)
        font.bold: control.selected || control.base === "Header"
        color: control.selected ? Brand.textOnTone : control.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
