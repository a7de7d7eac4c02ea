// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// The heart: keeps a product among the customer's favourites, or takes it out.
AbstractButton {
    id: control
    objectName: "btnFavourite"
    property string itemCode: ""
    property string name: ""
    readonly property bool favourite: Favourites.codes.indexOf(itemCode) >= 0

    implicitWidth: Brand.touchTarget
    implicitHeight: Brand.touchTarget
    visible: itemCode !== "" && ZELTO_Mobile.loggedIn
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: favourite
    Accessible.name: favourite ? qsTr("Remove %1 from favourites").arg(name) : qsTr("Add %1 to favourites").arg(name)
    onClicked: Favourites.toggle(itemCode, name)

    contentItem: Text {
        text: control.favourite ? "\u2665" : "\u2661"
        color: control.favourite ? Brand.danger : Brand.mutedText
        font.pixelSize: Brand.iconSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        color: Brand.primaryLight
        visible: control.down
    }
}
