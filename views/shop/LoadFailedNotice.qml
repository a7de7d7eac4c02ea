// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// In place of a catalogue list that could not be loaded: why, and a retry. The list also
// loads by itself once the connection is back.
ColumnLayout {
    id: notice
    objectName: "loadFailedNotice"
    /// The screen's controller (a catalogue view: loadFailed, retry()).
    property var view: null
    spacing: Brand.spacing

    Label {
        objectName: "lblLoadFailed"
        Layout.fillWidth: true
        text: ZELTO_Mobile.offline
              ? qsTr("You are offline, so this list could not be loaded. It loads as soon as the connection is back.")
              : qsTr("This list could not be loaded. Please try again.")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Brand.text
        font.pixelSize: Brand.font(16)
    }
    PrimaryButton {
        objectName: "btnRetry"
        Layout.alignment: Qt.AlignHCenter
        Layout.minimumWidth: 160
        text: qsTr("Retry")
        onClicked: if (notice.view) notice.view.retry()
    }
}
