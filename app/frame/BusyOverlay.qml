// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Controls.Material

// The modal busy overlay; the session opens and closes it around service calls.
Popup {
    id: overlay
    objectName: "busyIndicatorAlert"

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 120
    height: 120
    modal: true
    // Keys too: Enter in an input below must not start a second call.
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: ZELTO_Mobile.busyIndicatorAlert.opened
    // Named on the pop-up's own item, the dialog on the accessibility bus.
    Binding {
        target: overlay.contentItem.parent ? overlay.contentItem.parent.Accessible : null
        property: "name"
        value: qsTr("Busy, please wait")
    }
    Overlay.modal: Rectangle { color: Brand.busyScrim }
    // Gone at once when the answer is there: a fading modal overlay would swallow the
    // customer's next tap.
    exit: null

    background: Rectangle { radius: Brand.radius; color: Brand.raised }
    contentItem: BusyIndicator {
        // Named like the overlay, so that flows find it among the shown items.
        objectName: "busyIndicatorAlert"
        Accessible.name: qsTr("Busy, please wait")
        running: overlay.visible
        Material.accent: Brand.primary
    }
}
