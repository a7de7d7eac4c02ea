// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The products of a catalogue screen: one column on a phone, a grid on a wide window;
// above them the page's header and the count of a search, in their place what to do
// when nothing came.
Item {
    id: root
    /// The screen's controller (a product list screen).
    property var view: null
    /// The page's header (the catalogue header). It stays above the rows while it leaves
    /// them most of the height; else (large text on a small window) it rides at the top
    /// of the rows and scrolls away with them, so that the rows get the whole height.
    property Item topItem: null
    /// Empties the search field and shows the screen's own list again.
    signal showAllRequested()
    readonly property int columns: Math.max(1, Math.floor(width / Brand.productCellWidth))
    readonly property int count: loader.item ? loader.item.count : 0
    readonly property real topItemHeight: topItem ? topItem.height : 0
    readonly property bool pinned: height > 0 && topItemHeight <= height / 3
    /// The header's room inside the list's top.
    readonly property real ridingHeight: pinned ? 0 : topItemHeight
    property Item listTop: null
    /// The rows show from their top (header included).
    property bool atTop: true
    onPinnedChanged: place()
    onTopItemChanged: place()

    // The header goes above the rows or into the top of whichever list shows (a resize
    // can swap them).
    function place() {
        if (!topItem)
            return;
        const slot = pinned || !listTop ? pinnedSlot : listTop;
        if (topItem.parent !== slot)
            topItem.parent = slot;
        topItem.x = 0;
        topItem.y = 0;
        topItem.width = Qt.binding(() => root.width);
    }

    Component {
        id: listTopComponent
        Item {
            id: top
            width: root.width
            height: root.ridingHeight + (heading.visible ? heading.implicitHeight + Brand.spacing : 0)
            Component.onCompleted: {
                root.listTop = top;
                root.place();
            }
            // A header that grows while the rows show from their top (the search count
            // comes, a text wraps) keeps them there: the list would keep its place and
            // show the header cut.
            onHeightChanged: root.keepTop()
            Label {
                id: heading
                objectName: "searchHeadingLbl"
                x: Brand.spacing
                y: root.ridingHeight + Brand.spacing / 2
                width: parent.width - 2 * Brand.spacing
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
        }
    }

    function keepTop() {
        const list = loader.item;
        if (list && atTop)
            Qt.callLater(() => { if (loader.item === list && root.atTop) list.contentY = list.originY; });
    }
    // Only the customer's own moves take the rows from their top; while they move, the
    // list's estimate of its origin changes with every row of another height, and
    // nothing snaps back.
    Connections {
        target: loader.item
        function onMovementStarted() { root.atTop = false; }
        function onMovementEnded() { root.atTop = loader.item.contentY - loader.item.originY < 1; }
        function onOriginYChanged() { root.keepTop(); }
    }

    Item {
        id: pinnedSlot
        width: root.width
        height: root.pinned ? root.topItemHeight : 0
    }
    Item {
        anchors.fill: parent
        anchors.topMargin: pinnedSlot.height
        Loader {
            id: loader
            anchors.fill: parent
            sourceComponent: root.columns > 1 ? gridComponent : listComponent
            onLoaded: root.atTop = true
        }
        Component {
            id: listComponent
            ListView {
                objectName: "list"
                clip: true
                header: listTopComponent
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
                header: listTopComponent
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
            y: root.ridingHeight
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
