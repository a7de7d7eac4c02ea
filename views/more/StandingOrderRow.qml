// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Zelto
import Zelto.Views

// One product of the standing order. Of the four groups only the one whose first
// position edits cycle week w1 shows; position p dates the p-th upcoming delivery.
Rectangle {
    id: row
    required property var model
    required property string itemCode
    required property string webName
    required property string brandName
    required property string quantity
    required property string imagePath
    required property double regularPrice
    required property double specialPrice
    property StandingOrderView soView

    implicitHeight: content.implicitHeight + 2 * Brand.spacing
    color: Brand.surface

    function money(v) { return LocaleFormat.language === "fr" ? LocaleFormat.money(v) : "$" + Number(v).toFixed(2) }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Brand.divider }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Brand.spacing
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: Brand.spacing
            // A placeholder of the same size where the picture is missing.
            ProductPicture {
                Accessible.ignored: true
                size: 56
                source: row.imagePath
                fallbackText: row.webName
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "nameLbl"
                    Layout.fillWidth: true
                    text: row.webName
                    font.bold: true
                    wrapMode: Text.WordWrap
                    color: Brand.text
                }
                Label {
                    Layout.fillWidth: true
                    text: [row.brandName, row.quantity].filter(function (s) { return s !== "" }).join(" \u00b7 ")
                    wrapMode: Text.WordWrap
                    color: Brand.mutedText
                }
                RowLayout {
                    spacing: 6
                    readonly property bool special: row.specialPrice > 0 && row.specialPrice < row.regularPrice
                    Label { objectName: "msgLblReg"; text: parent.special ? qsTr("Reg.") : ""; visible: text !== ""; color: Brand.mutedText }
                    Label {
                        objectName: "priceLblReg"
                        text: row.money(row.regularPrice)
                        font.strikeout: parent.special
                        color: parent.special ? Brand.mutedText : Brand.text
                    }
                    Label { objectName: "msgLbl"; text: parent.special ? qsTr("Now") : ""; visible: text !== ""; color: Brand.accent }
                    Label {
                        objectName: "priceLbl"
                        text: parent.special ? row.money(row.specialPrice) : ""
                        visible: text !== ""
                        color: Brand.accent
                        font.bold: true
                    }
                    Label {
                        objectName: "saveLbl"
                        text: parent.special ? qsTr("Save %1").arg(row.money(row.regularPrice - row.specialPrice)) : ""
                        visible: text !== ""
                        color: Brand.primaryDark
                    }
                }
            }
        }

        Repeater {
            model: ["A", "B", "C", "D"]
            delegate: GridLayout {
                id: group
                required property string modelData
                required property int index
                objectName: "group" + modelData + "Week"
                visible: row.soView && row.soView.groupLetter === modelData
                Layout.fillWidth: true
                columns: 4
                rowSpacing: 2
                columnSpacing: Brand.spacing

                // Position p (0..3) edits cycle week ((index + p) mod 4) + 1.
                Repeater {
                    model: 4
                    delegate: Label {
                        required property int index
                        objectName: "Week" + (index + 1) + group.modelData + "QuantityLbl"
                        // Read as the name of the field below it.
                        Accessible.ignored: true
                        Layout.fillWidth: true
                        // As wide as its field, on two lines when large.
                        Layout.preferredWidth: 1
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: row.soView ? row.soView.setWeekDate(objectName) : ""
                        color: Brand.mutedText
                        font.pixelSize: Brand.font(13)
                    }
                }
                Repeater {
                    model: 4
                    delegate: TextField {
                        id: field
                        placeholderTextColor: Brand.mutedText
                        font.pixelSize: Brand.font(16) // the style's size of inputs
                        required property int index
                        readonly property int cycleWeek: (group.index + index) % 4 + 1
                        objectName: "Week" + cycleWeek + group.modelData + "Quantity"
                        // The week's caption above the field, with the product.
                        Accessible.name: qsTr("%1, %2").arg(row.webName)
                                         .arg(row.soView ? row.soView.setWeekDate("Week" + (index + 1) + group.modelData + "QuantityLbl") : "")
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.minimumHeight: Brand.touchTarget
                        horizontalAlignment: Text.AlignHCenter
                        inputMethodHints: Qt.ImhDigitsOnly
                        selectByMouse: true
                        text: String(row.model["week" + cycleWeek + "NewQty"])
                        onEditingFinished: {
                            const taken = row.soView.updateOrderQuantity(row.itemCode, objectName, text)
                            if (taken >= 0)
                                text = String(taken)
                        }
                    }
                }
            }
        }
    }
}
