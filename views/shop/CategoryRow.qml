// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// A row of the category lists: a picture (the first two levels), the name and an arrow.
// Tapping anywhere on it selects it.
ItemDelegate {
    id: row
    required property int index
    required property string modelData
    property bool pictureShown: true
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(64, implicitContentHeight + topPadding + bottomPadding + Brand.spacing)
    padding: 0
    Accessible.name: modelData
    Accessible.onPressAction: row.clicked()
    leftPadding: Brand.spacing
    rightPadding: Brand.spacing

    // A calm tint per name, so that the rows are told apart at a glance.
    readonly property var tints: Brand.categoryTints

    // A plain tint while pressed instead of the style's ripple: the software renderer
    // draws each ripple into a picture of the row's diagonal squared (about 0.7 MB a row).
    // Opaque otherwise, so that a scroll repaints whole rows rather than the page's ground
    // through a region of every moved label and picture (megabytes of clip data).
    background: Rectangle {
        color: row.down ? Brand.primaryLight : Brand.background
    }

    contentItem: RowLayout {
        spacing: Brand.spacing
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            visible: row.pictureShown
            color: row.tints[Math.abs(row.modelData.length * 7 + row.index) % row.tints.length]
            Label {
                // The first letter is for the eye; the row's name says it all.
                Accessible.ignored: true
                anchors.centerIn: parent
                text: row.modelData.length > 0 ? row.modelData.charAt(0).toUpperCase() : ""
                color: Brand.textOnTone
                font.bold: true
                font.pixelSize: Brand.font(18)
            }
        }
        Label {
            objectName: "nameLbl"
            Layout.fillWidth: true
            text: row.modelData
            font.pixelSize: Brand.font(17)
            color: Brand.text
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "btnArrow"
            Accessible.ignored: true
            text: "\u203A"
            font.pixelSize: Brand.font(28)
            color: Brand.mutedText
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: Brand.spacing
        width: parent.width - 2 * Brand.spacing
        height: 1
        color: Brand.divider
    }
}
