// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The top of every catalogue screen: the search field and the running total of the
// selected delivery date; side by side on a wide screen, so that the list keeps its room.
GridLayout {
    id: header
    /// The screen's controller (a catalogue view with totalText).
    property var view: null
    property alias searchText: txtSearch.text
    property bool searchShown: true
    signal searched(string text)
    readonly property bool wide: width >= 600
    columns: wide && searchShown ? 2 : 1
    rowSpacing: 0
    columnSpacing: 0

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        color: Brand.surface
        visible: header.searchShown
        TextField {
            id: txtSearch
            objectName: "txtSearch"
            anchors.fill: parent
            anchors.leftMargin: Brand.spacing
            anchors.rightMargin: Brand.spacing
            anchors.topMargin: 2
            anchors.bottomMargin: 2
            placeholderText: qsTr("Search products")
            Accessible.name: placeholderText
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: header.searched(text)
        }
    }
    Rectangle {
        Layout.fillWidth: !header.wide || !header.searchShown
        Layout.preferredWidth: header.wide && header.searchShown ? Math.max(260, header.width * 0.4) : -1
        Layout.preferredHeight: header.wide && header.searchShown ? 56 : 36
        color: Brand.primaryLight
        Label {
            objectName: "totalLbl"
            anchors.fill: parent
            anchors.leftMargin: Brand.spacing
            anchors.rightMargin: Brand.spacing
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: header.view ? header.view.totalText : ""
            font.bold: true
            color: Brand.primaryDark
            elide: Text.ElideRight
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.columnSpan: header.columns
        Layout.preferredHeight: 1
        color: Brand.divider
    }
}
