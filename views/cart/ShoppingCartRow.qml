// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Zelto
import Zelto.Views

// One line of the cart: picture and texts open the details, the field takes a quantity.
ItemDelegate {
    id: row

    // The model's roles carry the record's field names, which QML cannot declare as
    // properties (capitals), so they are read through the delegate's model object.
    readonly property int rowIndex: index
    readonly property string webName: model.WebName
    readonly property string brandName: model.BrandName
    readonly property double qty: model.Qty
    readonly property double regularPrice: model.RegularPrice
    readonly property double specialPrice: model.SpecialPrice
    readonly property string imagePath: model.ImagePath
    readonly property int itemSubCatGroupID: model.Item_SubCatGroupID
    property ShoppingCartView controller

    readonly property bool onSpecial: specialPrice > 0 && specialPrice < regularPrice
    readonly property bool promotion: itemSubCatGroupID === 7

    height: 84
    onClicked: controller.goToDetails(row.rowIndex)
    // Read as one line (name, brand, price, quantity); activating it opens the details.
    Accessible.onPressAction: row.clicked()
    Accessible.name: [nameLabel.text, brandLabel.text, priceLabel.text, qsTr("quantity %1").arg(quantityTextArea.text)]
                     .filter(function (part) { return part !== "" }).join(", ")
    Accessible.description: [priceRegLabel.visible ? qsTr("regular price %1").arg(priceRegLabel.text) : "",
                             promotionLabel.visible ? promotionLabel.text : "",
                             saveLabel.visible ? saveLabel.text : ""]
                            .filter(function (part) { return part !== "" }).join(", ")

    // A plain tint while pressed instead of the style's ripple: the software renderer
    // draws each ripple into a picture of the row's diagonal squared (about 0.7 MB a row).
    background: Rectangle {
        color: row.down ? Brand.primaryLight : Brand.none
    }

    contentItem: RowLayout {
        spacing: Brand.spacing
        Image {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            source: ProductPictures.url(row.imagePath)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            cache: false
            // Decoded at the size shown, not the picture's own.
            sourceSize: Qt.size(Math.ceil(56 * Math.max(1, Screen.devicePixelRatio)),
                                Math.ceil(56 * Math.max(1, Screen.devicePixelRatio)))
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
                elide: Text.ElideRight
            }
            Label {
                id: brandLabel
                Layout.fillWidth: true
                text: row.brandName
                elide: Text.ElideRight
                color: Brand.mutedText
            }
            RowLayout {
                Label {
                    id: priceLabel
                    objectName: "priceLbl"
                    text: LocaleFormat.money(row.onSpecial ? row.specialPrice : row.regularPrice)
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
                }
                Label {
                    id: saveLabel
                    objectName: "saveLbl"
                    visible: row.specialPrice > 0 && row.specialPrice !== row.regularPrice
                    text: qsTr("Save %1").arg(LocaleFormat.money(row.regularPrice - row.specialPrice))
                    color: Brand.danger
                }
            }
        }
        TextField {
            id: quantityTextArea
            placeholderTextColor: Brand.mutedText
            font.pixelSize: Brand.font(16) // the style's size of inputs
            objectName: "quantityTextArea"
            Layout.preferredWidth: 64
            horizontalAlignment: Text.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            Accessible.name: qsTr("Quantity of %1").arg(row.webName)
            // Locked while an order is under way: what it sends was fixed when it started.
            readOnly: row.promotion || (row.controller !== null && row.controller.orderUnderWay)
            text: Number(row.qty).toString()
            onActiveFocusChanged: if (!activeFocus) text = row.controller.updateQuantity(row.rowIndex, text)
            onAccepted: text = row.controller.updateQuantity(row.rowIndex, text)
        }
        ToolButton {
            objectName: "btnArrow"
            text: "›"
            Accessible.name: qsTr("Details of %1").arg(row.webName)
            onClicked: row.controller.goToDetails(row.rowIndex)
        }
    }
}
