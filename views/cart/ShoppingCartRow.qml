// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// One line of the cart: picture and texts open the details; minus, the quantity (typed
// or stepped), plus and remove change it. A promotion line only says what it does.
ItemDelegate {
    id: row

    // The model's roles carry the record's field names, which QML cannot declare as
    // properties (capitals), so they are read through the delegate's model object.
    readonly property int rowIndex: index
    readonly property string itemCode: model.Item_Code
    readonly property string webName: model.WebName
    readonly property string brandName: model.BrandName
    readonly property double qty: model.Qty
    readonly property double regularPrice: model.RegularPrice
    readonly property double specialPrice: model.SpecialPrice
    readonly property double orderDiscount: model.OrderDiscount
    readonly property string imagePath: model.ImagePath
    readonly property int itemSubCatGroupID: model.Item_SubCatGroupID
    readonly property bool outOfStock: model.Item_InStock === "0"
    property ShoppingCartView controller

    readonly property bool onSpecial: specialPrice > 0 && specialPrice < regularPrice
    readonly property bool promotion: itemSubCatGroupID === 7
    readonly property double unitPrice: onSpecial ? specialPrice : regularPrice
    /// What the line adds to the total, as the cart's total counts it.
    readonly property double lineTotal: Math.round(qty * unitPrice * (100 - orderDiscount)) / 100
    readonly property bool locked: row.controller !== null && row.controller.orderUnderWay
    readonly property string promotionNote: controller && controller.promotionNotes[itemCode] !== undefined
                                            ? controller.promotionNotes[itemCode] : ""

    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    topPadding: Brand.spacing / 2
    bottomPadding: Brand.spacing / 2
    leftPadding: Brand.spacing
    rightPadding: 4
    onClicked: controller.goToDetails(row.rowIndex)
    // Read as one line (name, brand, price, quantity); activating it opens the details.
    Accessible.onPressAction: row.clicked()
    Accessible.name: [nameLabel.text, brandLabel.text, priceLabel.text,
                      row.promotion ? "" : qsTr("quantity %1").arg(quantityTextArea.text),
                      row.promotion ? "" : lineTotalLabel.text]
                     .filter(function (part) { return part !== "" }).join(", ")
    Accessible.description: [priceRegLabel.visible ? qsTr("regular price %1").arg(priceRegLabel.text) : "",
                             promotionLabel.visible ? promotionLabel.text : "",
                             saveLabel.visible ? saveLabel.text : "",
                             row.promotionNote]
                            .filter(function (part) { return part !== "" }).join(", ")

    // A plain tint while pressed instead of the style's ripple: the software renderer
    // draws each ripple into a picture of the row's diagonal squared (about 0.7 MB a row).
    // Opaque otherwise, so that a scroll repaints whole rows rather than the page's ground
    // through a region of every moved label and picture (megabytes of clip data).
    background: Rectangle {
        color: row.down ? Brand.primaryLight : Brand.background
        Rectangle {
            anchors.bottom: parent.bottom
            x: Brand.spacing
            width: parent.width - 2 * Brand.spacing
            height: 1
            color: Brand.divider
        }
    }

    contentItem: RowLayout {
        id: content
        spacing: 8
        ProductPicture {
            Accessible.ignored: true
            Layout.alignment: Qt.AlignTop
            size: 48
            source: row.imagePath
            fallbackText: row.webName
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                id: nameLabel
                objectName: "nameLbl"
                Layout.fillWidth: true
                text: row.webName
                font.bold: true
                // Wraps rather than cuts: with large text a name takes more lines.
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Label {
                id: brandLabel
                Layout.fillWidth: true
                visible: text !== ""
                text: row.brandName
                wrapMode: Text.Wrap
                color: Brand.mutedText
                textFormat: Text.PlainText
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    id: lineTotalLabel
                    objectName: "lineTotalLbl"
                    visible: !row.promotion
                    text: LocaleFormat.money(row.lineTotal)
                    font.bold: true
                    color: Brand.text
                }
                Label {
                    id: priceLabel
                    objectName: "priceLbl"
                    // A promotion's price is the amount it takes off.
                    text: row.promotion ? qsTr("%1 off").arg(LocaleFormat.money(Math.abs(row.regularPrice)))
                                        : qsTr("%1 each").arg(LocaleFormat.money(row.unitPrice))
                    visible: row.promotion || row.qty !== 1
                }
                Label {
                    id: priceRegLabel
                    objectName: "priceLblReg"
                    visible: row.onSpecial
                    text: LocaleFormat.money(row.regularPrice)
                    font.strikeout: true
                    color: Brand.mutedText
                }
                Label {
                    id: promotionLabel
                    objectName: "msgLblReg"
                    visible: row.promotion
                    text: qsTr("Promotion")
                    color: Brand.primaryDark
                    font.bold: true
                }
                Label {
                    id: saveLabel
                    objectName: "saveLbl"
                    visible: !row.promotion && row.specialPrice > 0 && row.specialPrice !== row.regularPrice
                    text: qsTr("Save %1").arg(LocaleFormat.money(row.regularPrice - row.specialPrice))
                    color: Brand.danger
                }
            }
            Label {
                objectName: "lblPromotionNote"
                Layout.fillWidth: true
                visible: row.promotion && text !== ""
                text: row.promotionNote
                wrapMode: Text.Wrap
                color: Brand.text
            }
            Label {
                objectName: "lblRowOutOfStock"
                visible: !row.promotion && row.outOfStock
                text: qsTr("Out of stock")
                font.pixelSize: Brand.font(12)
                color: Brand.danger
            }
            // Minus, the quantity (typed or stepped), plus; remove; the line's total.
            // A tap on a disabled step stops here rather than opening the details.
            Item {
                Layout.fillWidth: true
                visible: !row.promotion
                implicitHeight: controls.implicitHeight
                MouseArea { anchors.fill: parent }
                RowLayout {
                    id: controls
                    anchors.fill: parent
                    visible: !row.promotion
                    spacing: 4
                    StepButton {
                        objectName: "btnCartMinus"
                        plus: false
                        enabled: !row.locked && row.qty > 0
                        Accessible.name: qsTr("One less %1").arg(row.webName)
                        onClicked: row.controller.stepQuantity(row.rowIndex, -1)
                    }
                    TextField {
                        placeholderTextColor: Brand.mutedText
                        font.pixelSize: Brand.font(16) // the style's size of inputs
                        id: quantityTextArea
                        objectName: "quantityTextArea"
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: Brand.touchTarget
                        horizontalAlignment: Text.AlignHCenter
                        inputMethodHints: Qt.ImhDigitsOnly
                        Accessible.name: qsTr("Quantity of %1").arg(row.webName)
                        // Locked while an order is under way: what it sends was fixed when it started.
                        readOnly: row.promotion || row.locked
                        text: Number(row.qty).toString()
                        onActiveFocusChanged: if (!activeFocus) text = row.controller.updateQuantity(row.rowIndex, text)
                        onAccepted: text = row.controller.updateQuantity(row.rowIndex, text)
                    }
                    StepButton {
                        objectName: "btnCartPlus"
                        enabled: !row.locked && !row.outOfStock
                        Accessible.name: qsTr("One more %1").arg(row.webName)
                        onClicked: row.controller.stepQuantity(row.rowIndex, 1)
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "btnRemove"
                        flat: true
                        leftPadding: 8
                        rightPadding: 8
                        enabled: !row.locked && row.qty > 0
                        implicitHeight: Brand.touchTarget
                        Layout.minimumWidth: Brand.touchTarget
                        font.capitalization: Font.MixedCase
                        text: qsTr("Remove")
                        Accessible.name: qsTr("Remove %1").arg(row.webName)
                        onClicked: row.controller.removeLine(row.rowIndex)
                    }
                }
            }
        }
        ToolButton {
            objectName: "btnArrow"
            Layout.preferredWidth: Brand.touchTarget
            Layout.preferredHeight: Brand.touchTarget
            text: "\u203A"
            font.pixelSize: Brand.font(24)
            Accessible.name: qsTr("Details of %1").arg(row.webName)
            onClicked: row.controller.goToDetails(row.rowIndex)
        }
    }
}
