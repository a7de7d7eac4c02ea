// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// A row of the product lists. Two tap targets: the add button (one more in the cart) and
// the rest of the row, the product area (the product's details).
Item {
    id: row
    required property int index
    /// The row's roles (capitalised like the record's fields, so reached through model).
    required property var model
    readonly property string webName: model.WebName
    readonly property string brandName: model.BrandName
    readonly property double qty: model.Qty
    readonly property double regularPrice: model.RegularPrice
    readonly property double specialPrice: model.SpecialPrice
    readonly property string imagePath: model.ImagePath
    readonly property string addRemoveItemImageURL: model.AddRemoveItemImageURL
    readonly property string packageText: model.Quantity
    readonly property string inStock: model.Item_InStock
    /// The screen's controller (formatMoney, addToShoppingCart, goToDetails).
    property var view: null
    /// Found by the grid that sizes its cells after its rows.
    readonly property bool isProductRow: true

    readonly property bool special: specialPrice > 0 && specialPrice < regularPrice
    readonly property bool inCart: qty > 0
    readonly property bool outOfStock: inStock === "0"
    width: GridView.view ? GridView.view.cellWidth : ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(104, content.implicitHeight + 2 * Brand.spacing)

    // Read as one row (name, brand, price, stock, quantity in the cart); activating it
    // opens the details, like a tap on the product area. The add button follows it.
    Accessible.role: Accessible.ListItem
    Accessible.name: [nameLabel.text, brandLabel.text, priceRegLabel.text, messageLabel.text,
                      saveLabel.visible ? saveLabel.text : "", stockLabel.visible ? stockLabel.text : "",
                      cartQtyLabel.text]
                     .filter(function (part) { return part !== "" }).join(", ")
    Accessible.onPressAction: row.view.goToDetails(row.index)

    // The row paints its own ground. A scroll then dirties whole rows, which hide the page's
    // ground; otherwise the software renderer fills that ground clipped to the union of every
    // moved label and picture, a region of hundreds of pieces whose clip data takes megabytes.
    Rectangle { anchors.fill: parent; color: Brand.background }

    MouseArea {
        objectName: "productArea"
        anchors.fill: parent
        onClicked: row.view.goToDetails(row.index)
        Rectangle { anchors.fill: parent; visible: parent.pressed; color: Brand.primaryLight }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: Brand.spacing
        anchors.rightMargin: 4
        spacing: Brand.spacing

        ProductPicture {
            // The row's name says it already.
            Accessible.ignored: true
            Layout.alignment: Qt.AlignVCenter
            size: 76
            source: row.imagePath
            fallbackText: row.webName
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Label {
                id: nameLabel
                objectName: "nameLbl"
                Layout.fillWidth: true
                text: row.webName
                font.pixelSize: Brand.font(15)
                font.bold: true
                color: Brand.text
                // A long name wraps (the row grows) rather than lose words.
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Label {
                id: brandLabel
                objectName: "brandLbl"
                Layout.fillWidth: true
                text: row.brandName
                font.pixelSize: Brand.font(13)
                color: Brand.mutedText
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    id: priceRegLabel
                    objectName: "priceLblReg"
                    text: row.view ? row.view.formatMoney(row.regularPrice) : ""
                    font.pixelSize: Brand.font(14)
                    font.bold: !row.special
                    font.strikeout: row.special
                    color: row.special ? Brand.mutedText : Brand.text
                }
                Label {
                    id: messageLabel
                    objectName: "msgLblReg"
                    text: row.special && row.view ? qsTr("Special %1").arg(row.view.formatMoney(row.specialPrice))
                                                  : row.packageText
                    font.pixelSize: Brand.font(14)
                    font.bold: row.special
                    color: row.special ? Brand.accent : Brand.mutedText
                    textFormat: Text.PlainText
                }
                Label {
                    id: saveLabel
                    objectName: "saveLbl"
                    visible: row.special
                    text: row.view ? qsTr("Save %1").arg(row.view.formatMoney(row.regularPrice - row.specialPrice)) : ""
                    font.pixelSize: Brand.font(12)
                    color: Brand.textOnAccent
                    leftPadding: 6
                    rightPadding: 6
                    background: Rectangle { radius: 4; color: Brand.accent }
                }
            }
            Label {
                id: stockLabel
                objectName: "stockWarningLabel"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                visible: row.outOfStock
                text: qsTr("Out of stock")
                font.pixelSize: Brand.font(12)
                color: Brand.danger
            }
            // Not in the cart: the add button; in it: minus, how many, plus.
            // A tap on a disabled step stops here rather than opening the details.
            Item {
                Layout.fillWidth: true
                implicitHeight: controls.implicitHeight
                MouseArea { anchors.fill: parent }
                // In the cart: the steps in a row. Not yet: the add button beside its word
                // while both fit, else below it (large text in a narrow row).
                GridLayout {
                    id: controls
                    anchors.fill: parent
                    columnSpacing: 4
                    rowSpacing: 2
                    columns: row.inCart ? 4 : cartQtyLabel.implicitWidth + addButton.implicitWidth + columnSpacing <= width ? 2 : 1
                    Item { Layout.fillWidth: row.inCart; visible: row.inCart }
                    StepButton {
                        objectName: "btnRowMinus"
                        visible: row.inCart
                        plus: false
                        Accessible.name: qsTr("One less %1").arg(row.webName)
                        onClicked: row.view.minusFromShoppingCart(row.index)
                    }
                    Label {
                        id: cartQtyLabel
                        objectName: "shoppingCartQty"
                        Layout.fillWidth: !row.inCart
                        Layout.minimumWidth: row.inCart ? 40 : 0
                        // Narrow enough that the steps keep clear of the heart on a phone.
                        Layout.maximumWidth: row.inCart ? 64 : -1
                        horizontalAlignment: row.inCart ? Text.AlignHCenter : Text.AlignRight
                        text: row.inCart ? qsTr("%1 in cart").arg(row.qty) : qsTr("none in cart")
                        font.pixelSize: Brand.font(row.inCart ? 14 : 12)
                        font.bold: row.inCart
                        color: row.inCart ? Brand.primaryDark : Brand.mutedText
                        wrapMode: Text.WordWrap
                    }
                    StepButton {
                        // The add control's name stays on the control that adds one more.
                        objectName: "btnShopping"
                        visible: row.inCart
                        enabled: !row.outOfStock
                        Accessible.name: qsTr("One more %1").arg(row.webName)
                        Accessible.description: cartQtyLabel.text
                        onClicked: row.view.addToShoppingCart(row.index)
                    }
                    AddButton {
                        id: addButton
                        objectName: "btnShopping"
                        visible: !row.inCart
                        Layout.alignment: Qt.AlignRight
                        // Narrower, its label on more lines, rather than pushing the row's
                        // end out of a narrow cell.
                        Layout.fillWidth: true
                        Layout.minimumWidth: Brand.touchTarget * 2
                        Layout.maximumWidth: implicitWidth
                        outOfStock: row.outOfStock
                        Accessible.name: row.outOfStock ? qsTr("%1 is out of stock").arg(row.webName)
                                                        : qsTr("Add %1 to the cart").arg(row.webName)
                        Accessible.description: cartQtyLabel.text
                        onClicked: row.view.addToShoppingCart(row.index)
                    }
                }
            }
        }
        FavouriteButton { itemCode: row.model.Item_Code; name: row.webName; Layout.alignment: Qt.AlignVCenter }
        Label {
            objectName: "btnArrow"
            Accessible.ignored: true
            Layout.alignment: Qt.AlignVCenter
            text: "\u203A"
            font.pixelSize: Brand.font(28)
            color: Brand.mutedText
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: Brand.spacing
        width: parent.width - 2 * Brand.spacing
        height: 1
        color: Brand.divider
    }
}
