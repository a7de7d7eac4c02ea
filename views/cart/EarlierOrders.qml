// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The customer's orders of earlier dates, each to order again for the selected date.
ColumnLayout {
    id: orders
    objectName: "earlierOrders"
    spacing: Brand.spacing / 2
    visible: ZELTO_Mobile.loggedIn && (repeater.count > 0 || OrderAgain.summaryOpen)

    Label {
        objectName: "lblEarlierOrders"
        Layout.fillWidth: true
        visible: repeater.count > 0
        text: qsTr("Earlier orders")
        font.bold: true
        color: Brand.text
        wrapMode: Text.WordWrap
    }
    Repeater {
        id: repeater
        model: OrderAgain.earlierOrders
        // The button beside its order while both fit, else below it (large text).
        delegate: GridLayout {
            id: orderRow
            required property var modelData
            readonly property string dayText: LocaleFormat.longDate(modelData.day)
            Layout.fillWidth: true
            columnSpacing: Brand.spacing
            rowSpacing: Brand.spacing / 2
            columns: orderLabel.implicitWidth + againButton.implicitWidth + columnSpacing <= width ? 2 : 1
            Label {
                id: orderLabel
                objectName: "lblEarlierOrder"
                Layout.fillWidth: true
                text: qsTr("%1: %2 products").arg(orderRow.dayText).arg(orderRow.modelData.lines)
                color: Brand.text
                wrapMode: Text.WordWrap
            }
            OrderAgainButton {
                id: againButton
                Layout.fillWidth: orderRow.columns === 1
                date: orderRow.modelData.date
                dateLabel: orderRow.dayText
            }
        }
    }
    OrderAgainSummary {
        Layout.fillWidth: true
    }
}
