// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto

// The delivery calendar of the welcome screen: its caption and date button, the weekday
// header and the day grid in rows of seven. A tap tells the controller the cell.
Pane {
    id: calendarPane

    /// The screen's controller (WelcomeView).
    required property var view
    property bool landscape: false

    // Narrow phones give the seven days all they can: each day is a 48-wide target.
    padding: calendarPane.width < 7 * Brand.touchTarget + 20 ? 4 : 10
    background: Rectangle { radius: Brand.radius; color: Brand.surface; border.color: Brand.divider }

    // The days touch; each draws its look a little inside its cell (WelcomeDayButton).
    readonly property real cellSpacing: 0
    readonly property real cellWidth: Math.max(Brand.touchTarget, Math.floor((availableWidth - 6 * cellSpacing) / 7))
    readonly property real cellHeight: Brand.touchTarget

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        // The heading and the selected day's button: side by side while they fit.
        GridLayout {
            Layout.fillWidth: true
            columns: lblCalendar.implicitWidth + btnCalendar.implicitWidth + columnSpacing <= width ? 2 : 1
            columnSpacing: 8
            rowSpacing: 0
            Label {
                id: lblCalendar
                objectName: "lblCalendar"
                Layout.fillWidth: true
                text: qsTr("Pick a delivery day")
                wrapMode: Text.WordWrap
                font.pixelSize: Brand.font(15)
                font.bold: true
                color: Brand.text
                
            }
            // Carries the selected date; it has no action of its own.
            Button {
                id: btnCalendar
                objectName: "btnCalendar"
                Accessible.name: qsTr("Selected delivery day: %1").arg(text)
                readonly property string skin: calendarPane.view.calendarButtonSkin
                text: calendarPane.view.calendarButtonText
                flat: true
                font.capitalization: Font.MixedCase
                font.pixelSize: Brand.font(13)
                font.bold: true
                icon.source: skin === "CalendarSkin" ? TabFrame.pictureUrl("assets/zeltoPics/calendar.png") : ""
                icon.color: Brand.none
                icon.width: 18
                icon.height: 18
                Material.foreground: Brand.primaryDark
                implicitHeight: Brand.touchTarget
                topInset: 6
                bottomInset: 6
                background: Rectangle {
                    radius: 6
                    color: btnCalendar.skin === "CalendarSkin" ? Brand.primaryLight : Brand.surface
                    border.color: Brand.primary
                }
            }
        }

        Row {
            id: calendarDays
            objectName: "calendarDays"
            spacing: calendarPane.cellSpacing
            Repeater {
                model: calendarPane.view.calendarDaysArray
                // A caption, not a control: drawn as a day button of the "Header" look
                // draws it (no background, muted bold letters), without a button's cost.
                Text {
                    required property var modelData
                    objectName: "btnSelectDay"
                    readonly property string skin: "Header"
                    // Each day cell says its weekday: the letters above are for the eye.
                    Accessible.ignored: true
                    width: calendarPane.cellWidth
                    height: 22
                    enabled: false
                    text: modelData.Day
                    font.pixelSize: Brand.font(13)
                    font.bold: true
                    color: Brand.dayLook("Header").ink
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        Grid {
            id: calendarGrid
            objectName: "calendarGrid"
            columns: 7
            spacing: calendarPane.cellSpacing
            Repeater {
                model: calendarPane.view.calendar
                WelcomeDayButton {
                    required property var modelData
                    required property int index
                    objectName: "btnSelectDate"
                    // Reached by Tab, in reading order; a tap leaves the focus where it is.
                    focusPolicy: Qt.TabFocus
                    readonly property bool selectedDay: index === calendarPane.view.selectedCell
                    Accessible.name: (modelData.spokenName || modelData.Day)
                                     + (selectedDay ? qsTr(", selected") : "")
                    Accessible.description: modelData.spokenDeadline ? qsTr("Order deadline %1").arg(modelData.spokenDeadline) : ""
                    width: calendarPane.cellWidth
                    height: calendarPane.cellHeight
                    text: modelData.Day
                    caption: modelData.month
                    enabled: modelData.enabled
                    skin: calendarPane.view.skinOf(modelData.Color, index === calendarPane.view.selectedCell)
                    onClicked: {
                        calendarPane.view.updateOrderDate(index);
                        calendarPane.view.updateColor(index, modelData.Color);
                    }
                }
            }
        }
    }
}
