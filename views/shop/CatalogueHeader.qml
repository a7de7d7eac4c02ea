// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The top of every catalogue screen: the search field and the running total of the
// selected delivery date.
ColumnLayout {
    id: header
    /// The screen's controller (a catalogue view with totalText).
    property var view: null
    property alias searchText: txtSearch.text
    property bool searchShown: true
    signal searched(string text)
    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 60
        color: Brand.surface
        visible: header.searchShown
        TextField {
            id: txtSearch
            objectName: "txtSearch"
            anchors.fill: parent
            anchors.leftMargin: Brand.spacing
            anchors.rightMargin: Brand.spacing
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            placeholderText: qsTr("Search products")
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: header.searched(text)
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 36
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
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Brand.divider }
    }
}
