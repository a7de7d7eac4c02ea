// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// One step of a quantity stepper: a round minus or plus, a full touch target.
AbstractButton {
    id: control
    /// True: plus; false: minus.
    property bool plus: true
    implicitWidth: Brand.touchTarget
    implicitHeight: Brand.touchTarget
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    contentItem: Label {
        text: control.plus ? "+" : "\u2212"
        font.pixelSize: Brand.font(24)
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.enabled ? Brand.primaryDark : Brand.disabledText
    }
    background: Rectangle {
        radius: width / 2
        border.width: 2
        border.color: control.enabled ? Brand.primary : Brand.divider
        color: !control.enabled ? Brand.disabledFill : control.down ? Brand.primaryLight : Brand.surface
    }
}
