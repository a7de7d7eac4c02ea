// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// How long is left to change the order of the selected delivery date; a warning in the
// last hour, gone once the deadline has passed.
Rectangle {
    id: banner
    objectName: "deadlineBanner"
    visible: DeadlineCountdown.shown
    implicitHeight: visible ? label.implicitHeight + 16 : 0
    color: DeadlineCountdown.warning ? Brand.danger : Brand.primaryLight
    Layout.fillWidth: true

    Accessible.role: Accessible.StaticText
    Accessible.name: DeadlineCountdown.text

    Label {
        id: label
        objectName: DeadlineCountdown.warning ? "lblDeadlineWarning" : "lblDeadlineCountdown"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        verticalAlignment: Text.AlignVCenter
        text: DeadlineCountdown.text
        color: DeadlineCountdown.warning ? Brand.textOnDanger : Brand.primaryDark
        font.pixelSize: Brand.font(14)
        font.bold: DeadlineCountdown.warning
        wrapMode: Text.WordWrap
        Accessible.ignored: true
    }
}
