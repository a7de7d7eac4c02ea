// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// Puts the first one of a product into the cart; disabled, and saying so, when the
// product is out of stock.
AbstractButton {
    id: control
    property bool outOfStock: false
    enabled: !outOfStock
    text: outOfStock ? qsTr("Out of stock") : qsTr("Add")
    implicitWidth: Math.max(96, label.implicitWidth + 24)
    implicitHeight: Math.max(Brand.touchTarget, label.implicitHeight + 8)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    contentItem: Label {
        id: label
        text: control.text
        font.pixelSize: Brand.font(15)
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        color: control.enabled ? Brand.textOnPrimary : Brand.disabledText
    }
    background: Rectangle {
        radius: Brand.radius / 2
        color: !control.enabled ? Brand.disabledFill : control.down ? Brand.primary : Brand.primaryDark
    }
}
