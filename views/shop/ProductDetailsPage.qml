// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// One product: price, the quantity for the selected delivery date and its total price.
ZeltoPage {
    id: page
    objectName: "ProductDetailsPage"
    title: qsTr("Product")

    /// Picture beside the texts: a landscape or wide window.
    readonly property bool landscape: width > height || width >= Brand.wideWidth
    /// The width of the texts' column: the grid's, less the picture's beside it.
    readonly property real textsWidth: landscape ? grid.width - picture.size - grid.columnSpacing : grid.width

    ProductDetailsView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
        onQuantityChanged: quantityTextArea.text = quantityText
    }
    Component.onCompleted: controller.ProductDetailsView_contentCreationComplete()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CatalogueHeader {
            Layout.fillWidth: true
            view: controller
            searchShown: false
            countdownShown: true
        }

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: grid.implicitHeight + 2 * Brand.margin
            boundsBehavior: Flickable.StopAtBounds

            GridLayout {
                id: grid
                x: Brand.margin
                y: Brand.margin
                width: flick.width - 2 * Brand.margin
                columns: page.landscape ? 2 : 1
                columnSpacing: Brand.margin
                rowSpacing: Brand.spacing

                ProductPicture {
                    id: picture
                    objectName: "itemImg"
                    Layout.alignment: page.landscape ? Qt.AlignTop : Qt.AlignHCenter
                    size: page.landscape ? Math.min(page.width >= 1000 ? 360 : 240, page.height - 140) : Math.min(220, page.width - 2 * Brand.margin)
                    source: controller.imagePath
                    fallbackText: controller.name
                    FavouriteButton { itemCode: controller.itemCode; name: controller.name; anchors.top: parent.top; anchors.right: parent.right }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Brand.spacing / 2

                    Label {
                        objectName: "nameLbl"
                        Layout.fillWidth: true
                        text: controller.name
                        font.pixelSize: Brand.font(20)
                        font.bold: true
                        color: Brand.text
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    Label {
                        objectName: "brandLbl"
                        Layout.fillWidth: true
                        text: controller.brand
                        font.pixelSize: Brand.font(15)
                        color: Brand.mutedText
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                    }
                    Label {
                        objectName: "itemCodeLbl"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("Item %1").arg(controller.itemCode)
                        font.pixelSize: Brand.font(12)
                        color: Brand.mutedText
                    }
                    // The price and its unit go on to a second line rather than past the
                    // window (large text); the smaller texts keep the price's middle.
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            id: priceLabel
                            objectName: "priceLbl"
                            text: controller.priceText
                            font.pixelSize: Brand.font(22)
                            font.bold: true
                            color: controller.regularPriceText !== "" ? Brand.accent : Brand.text
                        }
                        Label {
                            objectName: "regularPriceLbl"
                            visible: controller.regularPriceText !== ""
                            text: controller.regularPriceText
                            height: priceLabel.implicitHeight
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: Brand.font(15)
                            font.strikeout: true
                            color: Brand.mutedText
                        }
                        Label {
                            objectName: "quantityLbl"
                            text: controller.packageText !== "" ? qsTr("per %1").arg(controller.packageText) : ""
                            height: priceLabel.implicitHeight
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: Brand.font(15)
                            color: Brand.mutedText
                            textFormat: Text.PlainText
                        }
                    }
                    Label {
                        objectName: "stockWarningLabel"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        visible: controller.stockWarning !== ""
                        text: controller.stockWarning
                        color: Brand.danger
                        font.bold: true
                    }

                    // In the cart: minus, the quantity, plus. Not yet: the quantity (it can be
                    // typed) and the add button, or the word that it is out of stock.
                    RowLayout {
                        Layout.topMargin: Brand.spacing / 2
                        spacing: Brand.spacing
                        StepButton {
                            objectName: "btnMinus"
                            visible: controller.inCart
                            plus: false
                            Accessible.name: qsTr("One less")
                            onClicked: controller.minusFromShoppingCart()
                        }
                        TextField {
                            placeholderTextColor: Brand.mutedText
                            id: quantityTextArea
                            objectName: "quantityTextArea"
                            Accessible.name: qsTr("Quantity")
                            Layout.preferredWidth: 72
                            // Taller with large text, so that the number is shown whole.
                            Layout.preferredHeight: Math.max(Brand.touchTarget, implicitHeight)
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: Brand.font(18)
                            inputMethodHints: Qt.ImhDigitsOnly
                            text: controller.quantityText
                            // A tap takes the whole number, so that typing replaces it.
                            onActiveFocusChanged: if (activeFocus) Qt.callLater(selectAll)
                            // Enter takes the number and ends the typing, like leaving the field.
                            onAccepted: focus = false
                            onEditingFinished: {
                                controller.updateQuantity(text);
                                text = controller.quantityText;
                            }
                        }
                        StepButton {
                            objectName: "btnPlus"
                            visible: controller.inCart
                            enabled: !controller.outOfStock
                            Accessible.name: qsTr("One more")
                            onClicked: controller.addToShoppingCart()
                        }
                        AddButton {
                            objectName: "btnAddToCart"
                            visible: !controller.inCart
                            // Never wider than what the quantity leaves of the column: its
                            // text goes on to more lines and the button grows in height. The
                            // row itself keeps its natural width, so that the steps of the
                            // stepper stay where they are.
                            Layout.maximumWidth: Math.max(Brand.touchTarget * 2, page.textsWidth - quantityTextArea.width - parent.spacing)
                            horizontalPadding: Brand.spacing
                            outOfStock: controller.outOfStock
                            text: controller.outOfStock ? qsTr("Out of stock") : qsTr("Add to cart")
                            Accessible.name: text
                            onClicked: controller.addToShoppingCart()
                        }
                    }
                    Label {
                        objectName: "totalPriceLbl"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        Layout.topMargin: Brand.spacing / 2
                        text: qsTr("Total %1").arg(controller.summary)
                        font.pixelSize: Brand.font(17)
                        font.bold: true
                        color: Brand.primaryDark
                    }
                    Button {
                        id: detailButton
                        objectName: "detailLbl"
                        Layout.maximumWidth: page.textsWidth
                        Layout.topMargin: Brand.spacing / 2
                        Layout.preferredHeight: Math.max(implicitHeight, Brand.touchTarget)
                        flat: true
                        font.capitalization: Font.MixedCase
                        text: qsTr("Description and ingredients \u203A")
                        Accessible.name: qsTr("Description and ingredients")
                        // On more lines rather than wider than the window (large text).
                        contentItem: Label {
                            text: detailButton.text
                            font: detailButton.font
                            color: Brand.text
                            wrapMode: Text.Wrap
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: controller.detailsClick()
                    }
                }
            }
        }
    }
}
