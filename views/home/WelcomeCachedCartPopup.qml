// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto

// The offer of unsent cart changes: over the whole screen, without modality, following
// the window's size; only its two buttons close it.
Popup {
    id: popup
    objectName: "alertCachedCart"

    /// The screen's controller (WelcomeView).
    required property var view
    // The number columns; with large text the name takes a line of its own above them and
    // the numbers share what the window leaves.
    readonly property real priceWidth: Brand.font(56)
    readonly property real qtyWidth: Brand.font(30)
    readonly property real totalWidth: Brand.font(60)
    readonly property bool compact: popup.width - 4 * Brand.margin < priceWidth + qtyWidth + totalWidth + Brand.font(140)

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: false
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    visible: popup.view.cachedCartOpen
    // Announced by its heading (on the pop-up's own item, the dialog on the accessibility bus).
    Binding {
        target: popup.contentItem.parent ? popup.contentItem.parent.Accessible : null
        property: "name"
        value: qsTr("Changes not sent yet")
    }

    background: Rectangle { color: Brand.scrim }

    contentItem: Item {
        objectName: "alertCachedCart"
        readonly property bool wide: width > height

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Brand.margin, 560)
            height: Math.min(parent.height - 2 * Brand.margin, column.implicitHeight + 2 * Brand.margin)
            radius: Brand.radius
            color: Brand.surface

            // Scrolled as a whole when large text makes it taller than the window.
            Flickable {
                anchors.fill: parent
                anchors.margins: Brand.margin
                clip: true
                contentWidth: width
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ColumnLayout {
                    id: column
                    width: parent.width
                    spacing: Brand.spacing

                    Label {
                        id: heading
                        Layout.fillWidth: true
                        text: qsTr("Changes not sent yet")
                        // Smaller where its longest word would not fit the line (large text).
                        font.pixelSize: Math.max(1, Math.min(Brand.font(20), Math.floor(Brand.font(20) * (width - 2)
                                                                                    / Math.max(1, headingWord.advanceWidth))))
                        TextMetrics {
                            id: headingWord
                            font.pixelSize: Brand.font(20)
                            font.bold: true
                            text: heading.text.split(/\s+/).reduce((a, b) => b.length > a.length ? b : a, "")
                        }
                        font.bold: true
                        color: Brand.primaryDark
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Label {
                        objectName: "lblCachedCartMessage"
                        Layout.fillWidth: true
                        text: popup.view.cacheFromFile
                              ? qsTr("Kept from your last visit, for %1. View them in your cart, or ignore them.").arg(popup.view.cachedCartDateText)
                              : qsTr("Your order for %1 has changes that were not sent. View them in your cart, or ignore them and go to the day you chose.").arg(popup.view.cachedCartDateText)
                        font.pixelSize: Brand.font(15)
                        color: Brand.text
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                    }

                    // Column captions: name, price, quantity, total.
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Label { Layout.fillWidth: true; text: popup.compact ? "" : qsTr("Product"); font.bold: true; color: Brand.mutedText }
                        Label { Layout.preferredWidth: popup.priceWidth; Layout.fillWidth: popup.compact; text: qsTr("Price"); font.bold: true; color: Brand.mutedText; horizontalAlignment: Text.AlignRight }
                        Label { Layout.preferredWidth: popup.qtyWidth; Layout.fillWidth: popup.compact; text: qsTr("Qty"); font.bold: true; color: Brand.mutedText; horizontalAlignment: Text.AlignRight }
                        Label { Layout.preferredWidth: popup.totalWidth; Layout.fillWidth: popup.compact; text: qsTr("Total"); font.bold: true; color: Brand.mutedText; horizontalAlignment: Text.AlignRight }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Brand.divider }

                    ListView {
                        id: list
                        objectName: "list"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredHeight: Math.min(contentHeight, 240)
                        Layout.minimumHeight: Math.min(contentHeight, 72)
                        clip: true
                        model: popup.view.cachedCartRows
                        delegate: GridLayout {
                            required property var modelData
                            columns: popup.compact ? 3 : 4
                            columnSpacing: 8
                            rowSpacing: 0
                            // Read as one line, with the captions the eye gets from the header.
                            Accessible.role: Accessible.ListItem
                            Accessible.name: qsTr("%1, price %2, change %3, total %4")
                                             .arg(modelData.name).arg(modelData.price).arg(modelData.change).arg(modelData.total)
                            width: ListView.view.width
                            height: Math.max(34, implicitHeight + 8)
                            Label {
                                objectName: "cachedNameLbl"
                                Layout.fillWidth: true
                                Layout.columnSpan: popup.compact ? 3 : 1
                                text: modelData.name
                                wrapMode: Text.WordWrap
                                color: Brand.text
                            }
                            Label {
                                objectName: "cachedPriceLbl"
                                Layout.preferredWidth: popup.priceWidth
                                Layout.fillWidth: popup.compact
                                text: modelData.price
                                horizontalAlignment: Text.AlignRight
                                color: Brand.text
                            }
                            Label {
                                objectName: "cachedQtyLbl"
                                Layout.preferredWidth: popup.qtyWidth
                                Layout.fillWidth: popup.compact
                                text: modelData.change
                                horizontalAlignment: Text.AlignRight
                                font.bold: true
                                color: modelData.change.startsWith("-") ? Brand.danger : Brand.primaryDark
                            }
                            Label {
                                objectName: "cachedTotalLbl"
                                Layout.preferredWidth: popup.totalWidth
                                Layout.fillWidth: popup.compact
                                text: modelData.total
                                horizontalAlignment: Text.AlignRight
                                color: Brand.text
                            }
                        }
                    }

                    // Side by side while both labels fit, else one above the other.
                    GridLayout {
                        id: choices
                        Layout.fillWidth: true
                        columns: ignoreBtn.implicitWidth + viewBtn.implicitWidth + columnSpacing <= width ? 2 : 1
                        columnSpacing: Brand.spacing
                        rowSpacing: 4
                        PrimaryButton {
                            id: ignoreBtn
                            objectName: "ignoreChanges"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            leftPadding: 12
                            rightPadding: 12
                            secondary: true
                            text: qsTr("Ignore changes")
                            onClicked: popup.view.ignoreChanges_clickHandler()
                        }
                        PrimaryButton {
                            id: viewBtn
                            objectName: "viewChanges"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            leftPadding: 12
                            rightPadding: 12
                            text: qsTr("View changes")
                            onClicked: popup.view.viewChanges_clickHandler()
                        }
                    }
                }
            }
        }
    }
}
