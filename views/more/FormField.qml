// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// A form's input with its caption and its error marker ("*", shown while the marker's
// name is in shownMarkers). The typed text is `inputText`, never `text`, so that a
// password does not show as the text of the field's frame.
ColumnLayout {
    id: field
    property string name
    property string caption
    property string captionName
    property string errorName
    property var shownMarkers: []
    property alias input: input
    property alias inputText: input.text
    signal focusLost()
    Layout.fillWidth: true
    // Beside a field whose caption takes more lines, the inputs still line up: the
    // caption takes the extra height and sits at its bottom.
    Layout.fillHeight: true
    spacing: 2
    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Label {
            objectName: field.captionName
            Layout.fillWidth: true
            Layout.fillHeight: true
            verticalAlignment: Text.AlignBottom
            text: field.caption
            color: Brand.mutedText
            wrapMode: Text.WordWrap
        }
        Label {
            id: errorMarker
            Layout.alignment: Qt.AlignBottom
            objectName: field.errorName
            text: "*"
            color: Brand.danger
            font.bold: true
            visible: field.errorName !== "" && field.shownMarkers.indexOf(field.errorName) >= 0
        }
    }
    TextField {
        id: input
        placeholderTextColor: Brand.mutedText
        font.pixelSize: Brand.font(16) // the style's size of inputs
        objectName: field.name
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(Brand.touchTarget, implicitHeight)
        Accessible.name: field.caption
        // Qt reports no name for a password field: its caption is said as the description.
        // TextField sets its description to its (empty) placeholder once complete, so the
        // binding is evaluated again after that.
        property bool completed: false
        Component.onCompleted: completed = true
        Accessible.description: completed ? [echoMode === TextInput.Normal ? "" : field.caption,
                                             errorMarker.visible ? qsTr("Needs a correction") : ""]
                                            .filter(function (part) { return part !== "" }).join(", ") : ""
        inputMethodHints: Qt.ImhNoPredictiveText
        // A tap into a filled field continues at its end (after the press placed the cursor).
        onActiveFocusChanged: {
            if (activeFocus)
                Qt.callLater(function () { input.cursorPosition = input.length })
            else
                field.focusLost()
        }
    }
}
