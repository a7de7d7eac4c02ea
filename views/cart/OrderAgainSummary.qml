// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// What "Order these again" added and left out, with its undo.
Rectangle {
    id: box
    objectName: "orderAgainSummary"
    visible: OrderAgain.summaryOpen
    implicitHeight: visible ? content.implicitHeight + 2 * Brand.spacing : 0
    radius: Brand.radius
    color: Brand.primaryLight
    border.color: Brand.primary
    Accessible.role: Accessible.AlertMessage
    Accessible.name: summaryLabel.text

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Brand.spacing
        spacing: Brand.spacing / 2
        Label {
            id: summaryLabel
            objectName: "lblOrderAgainSummary"
            Layout.fillWidth: true
            text: OrderAgain.summary
            font.bold: true
            color: Brand.text
            wrapMode: Text.WordWrap
        }
        Repeater {
            model: OrderAgain.leftOut
            delegate: Label {
                objectName: "lblOrderAgainLeftOut"
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                color: Brand.text
                wrapMode: Text.WordWrap
            }
        }
        Label {
            objectName: "lblOrderAgainKept"
            Layout.fillWidth: true
            visible: OrderAgain.fromKeptAnswers
            text: qsTr("You are offline: checked against the catalogue as it was last seen.")
            color: Brand.mutedText
            wrapMode: Text.WordWrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: Brand.spacing
            PrimaryButton {
                objectName: "btnOrderAgainUndo"
                visible: OrderAgain.canUndo
                implicitHeight: Math.max(Brand.touchTarget, implicitContentHeight + topPadding + bottomPadding)
                text: qsTr("Undo")
                Accessible.name: qsTr("Undo order again")
                onClicked: OrderAgain.undo()
            }
            PrimaryButton {
                objectName: "btnOrderAgainDismiss"
                secondary: true
                implicitHeight: Math.max(Brand.touchTarget, implicitContentHeight + topPadding + bottomPadding)
                text: qsTr("OK")
                onClicked: OrderAgain.dismiss()
            }
        }
    }
}
