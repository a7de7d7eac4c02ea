// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Layouts

// The honest placeholder of a screen that this build does not have yet.
Item {
    id: root
    property string heading
    property string picture: "assets/zeltoPics/logo.png"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Brand.margin, 420)
        spacing: Brand.spacing

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 180
            Layout.preferredHeight: 72
            fillMode: Image.PreserveAspectFit
            source: TabFrame.pictureUrl(root.picture)
            visible: status === Image.Ready
        }
        Label {
            objectName: "comingSoonTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.heading
            font.pixelSize: 22
            font.bold: true
            color: Brand.text
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "comingSoonText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Coming soon")
            font.pixelSize: 16
            color: Brand.mutedText
            wrapMode: Text.WordWrap
        }
    }
}
