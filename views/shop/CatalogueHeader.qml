// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The top of every catalogue screen: the search field, the running total of the
// selected delivery date and the time left to change its order; side by side on a wide
// screen, so that the list keeps its room.
GridLayout {
    id: header
    /// The screen's controller (a catalogue view with totalText).
    property var view: null
    property alias searchText: txtSearch.text
    property bool searchShown: true
    /// The time left to change the order (product lists and details).
    property bool countdownShown: false
    signal searched(string text)
    /// The field's clear button emptied it.
    signal cleared()
    readonly property bool wide: width >= 600
    columns: wide ? 2 : 1
    rowSpacing: 0
    columnSpacing: 0

    Rectangle {
        Layout.row: 0
        Layout.column: 0
        Layout.columnSpan: header.wide ? 1 : header.columns
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        color: Brand.surface
        visible: header.searchShown
        TextField {
            id: txtSearch
            placeholderTextColor: Brand.mutedText
            // The style's size of inputs, smaller where the hint would not fit (large text on a phone).
            font.pixelSize: Math.max(1, Math.min(Brand.font(16), Math.floor(Brand.font(16) * (width - leftPadding - rightPadding - 2)
                                                                  / Math.max(1, hintWidth.advanceWidth))))
            TextMetrics { id: hintWidth; font.pixelSize: Brand.font(16); text: txtSearch.placeholderText }
            objectName: "txtSearch"
            anchors.fill: parent
            anchors.leftMargin: Brand.spacing
            anchors.rightMargin: Brand.spacing
            anchors.topMargin: 2
            anchors.bottomMargin: 2
            placeholderText: qsTr("Search products")
            Accessible.name: placeholderText
            inputMethodHints: Qt.ImhNoPredictiveText
            rightPadding: clearButton.visible ? clearButton.width + 4 : leftPadding
            onAccepted: header.searched(text)

            AbstractButton {
                id: clearButton
                objectName: "btnClearSearch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Brand.touchTarget
                height: Brand.touchTarget
                visible: txtSearch.text !== ""
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Clear the search")
                onClicked: {
                    txtSearch.clear();
                    txtSearch.forceActiveFocus();
                    header.cleared();
                }
                contentItem: Label {
                    text: "✕"
                    font.pixelSize: Brand.font(18)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Brand.mutedText
                }
                background: Rectangle {
                    radius: width / 2
                    color: clearButton.down ? Brand.primaryLight : Brand.none
                }
            }
        }
    }
    Rectangle {
        Layout.row: header.wide ? 0 : 1
        Layout.column: header.wide ? 1 : 0
        Layout.fillWidth: !header.wide || !header.searchShown
        Layout.preferredWidth: header.wide && header.searchShown ? Math.max(260, header.width * 0.4) : -1
        Layout.preferredHeight: Math.max(header.wide && header.searchShown ? 56 : 36, totalLabel.implicitHeight + 8)
        color: Brand.primaryLight
        Label {
            id: totalLabel
            objectName: "totalLbl"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Brand.spacing
            anchors.rightMargin: Brand.spacing
            horizontalAlignment: Text.AlignRight
            text: header.view ? header.view.totalText : ""
            font.bold: true
            color: Brand.primaryDark
            // Wraps rather than cuts: the total and the item count are what it is for.
            wrapMode: Text.WordWrap
        }
    }
    // Beside the total when there is no search field, else a row of its own.
    DeadlineBanner {
        visible: header.countdownShown && DeadlineCountdown.shown
        Layout.row: header.wide && !header.searchShown ? 0 : 2
        Layout.column: 0
        Layout.columnSpan: header.wide && !header.searchShown ? 1 : header.columns
        Layout.preferredHeight: header.wide && !header.searchShown ? Math.max(36, implicitHeight) : -1
    }
    Rectangle {
        Layout.row: 3
        Layout.column: 0
        Layout.fillWidth: true
        Layout.columnSpan: header.columns
        Layout.preferredHeight: 1
        color: Brand.divider
    }
}
