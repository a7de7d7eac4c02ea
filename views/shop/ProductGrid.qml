// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The products of a catalogue screen: one column on a phone, a grid on a wide window;
// above it the count of a search, in its place what to do when nothing came.
ColumnLayout {
    id: root
    /// The screen's controller (a product list screen).
    property var view: null
    /// Empties the search field and shows the screen's own list again.
    signal showAllRequested()
    readonly property int columns: Math.max(1, Math.floor(width / Brand.productCellWidth))
    readonly property int count: loader.item ? loader.item.count : 0
    spacing: 0

    Label {
        objectName: "searchHeadingLbl"
        Layout.fillWidth: true
        Layout.leftMargin: Brand.spacing
        Layout.rightMargin: Brand.spacing
        Layout.topMargin: Brand.spacing / 2
        Layout.bottomMargin: Brand.spacing / 2
        visible: root.view !== null && root.view.searchShown && root.view.count > 0
        text: !root.view ? ""
              : root.view.count === 1 ? qsTr("1 product for “%1”").arg(root.view.shownSearch)
              : qsTr("%1 products for “%2”").arg(LocaleFormat.count(root.view.count)).arg(root.view.shownSearch)
        font.pixelSize: Brand.font(16)
        font.bold: true
        color: Brand.text
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Loader {
            id: loader
            anchors.fill: parent
            sourceComponent: root.columns > 1 ? gridComponent : listComponent
        }
        Component {
            id: listComponent
            ListView {
                objectName: "list"
                clip: true
                model: root.view ? root.view.productModel : null
                delegate: ProductRow { view: root.view }
            }
        }
        Component {
            id: gridComponent
            GridView {
                id: grid
                objectName: "list"
                clip: true
                cellWidth: Math.floor(width / root.columns)
                // Every cell as tall as the tallest row made so far: large text or a long
                // name wraps, and a cell of fixed height would lay it over the next row.
                property real tallest: 0
                cellHeight: Math.max(Brand.productCellHeight, tallest)
                function measure() {
                    let most = 0;
                    const rows = contentItem.children;
                    for (let i = 0; i < rows.length; ++i) {
                        if (rows[i].isProductRow)
                            most = Math.max(most, rows[i].implicitHeight);
                    }
                    tallest = Math.ceil(most);
                }
                onCellWidthChanged: Qt.callLater(measure)
                model: root.view ? root.view.productModel : null
                delegate: ProductRow {
                    view: root.view
                    height: GridView.view.cellHeight
                    onImplicitHeightChanged: Qt.callLater(grid.measure)
                    Component.onCompleted: Qt.callLater(grid.measure)
                }
            }
        }

        // What shows in place of an empty list.
        Item {
            visible: root.count === 0 && root.view !== null && !ZELTO_Mobile.busyIndicatorAlert.opened
                     && (root.view.loadFailed || root.view.loaded)
            anchors.left: parent.left
            anchors.right: parent.right
            height: emptyColumn.implicitHeight + 2 * Brand.margin

            ColumnLayout {
                id: emptyColumn
                x: Brand.margin
                y: Brand.margin
                width: parent.width - 2 * Brand.margin
                spacing: Brand.spacing
                visible: !root.view.loadFailed

                Label {
                    objectName: "emptyListLbl"
                    Layout.fillWidth: true
                    text: qsTr("No products found.")
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Brand.font(17)
                    font.bold: true
                    color: Brand.text
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "emptyHelpLbl"
                    Layout.fillWidth: true
                    text: root.view.searchShown
                          ? qsTr("Nothing matches “%1”. Check the spelling, or try a shorter or more general word, such as “apple” instead of “red apples”.").arg(root.view.shownSearch)
                          : qsTr("There is nothing here for this delivery date. Try a search, or another category.")
                    horizontalAlignment: Text.AlignHCenter
                    color: Brand.mutedText
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                }
                PrimaryButton {
                    objectName: "btnShowAll"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.view.searchShown && root.view.hasOwnList
                    secondary: true
                    text: qsTr("Show all products again")
                    onClicked: root.showAllRequested()
                }
            }
            LoadFailedNotice {
                x: Brand.margin
                y: Brand.margin
                width: parent.width - 2 * Brand.margin
                view: root.view
                visible: root.view.loadFailed
            }
        }
    }
}
