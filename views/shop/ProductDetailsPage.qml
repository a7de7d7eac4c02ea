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

    readonly property bool landscape: width > height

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
                    objectName: "itemImg"
                    Layout.alignment: page.landscape ? Qt.AlignTop : Qt.AlignHCenter
                    size: page.landscape ? Math.min(240, page.height - 140) : Math.min(220, page.width - 2 * Brand.margin)
                    source: controller.imagePath
                    fallbackText: controller.name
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
                        textFormat: Text.PlainText
                    }
                    Label {
                        objectName: "itemCodeLbl"
                        text: qsTr("Item %1").arg(controller.itemCode)
                        font.pixelSize: Brand.font(12)
                        color: Brand.mutedText
                    }
                    RowLayout {
                        spacing: 8
                        Label {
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
                            font.pixelSize: Brand.font(15)
                            font.strikeout: true
                            color: Brand.mutedText
                        }
                        Label {
                            objectName: "quantityLbl"
                            text: controller.packageText !== "" ? qsTr("per %1").arg(controller.packageText) : ""
                            font.pixelSize: Brand.font(15)
                            color: Brand.mutedText
                            textFormat: Text.PlainText
                        }
                    }
                    Label {
                        objectName: "stockWarningLabel"
                        visible: controller.stockWarning !== ""
                        text: controller.stockWarning
                        color: Brand.danger
                        font.bold: true
                    }

                    RowLayout {
                        Layout.topMargin: Brand.spacing / 2
                        spacing: Brand.spacing
                        RoundButton {
                            objectName: "btnMinus"
                            text: "\u2212"
                            Accessible.name: qsTr("One less")
                            font.pixelSize: Brand.font(22)
                            onClicked: controller.minusFromShoppingCart()
                        }
                        TextField {
                            id: quantityTextArea
                            placeholderTextColor: Brand.mutedText
                            objectName: "quantityTextArea"
                            Accessible.name: qsTr("Quantity")
                            Layout.preferredWidth: 72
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
                        RoundButton {
                            objectName: "btnPlus"
                            text: "+"
                            Accessible.name: qsTr("One more")
                            font.pixelSize: Brand.font(22)
                            onClicked: controller.addToShoppingCart()
                        }
                        AbstractButton {
                            objectName: "btnAddToCart"
                            Accessible.name: qsTr("Add to cart")
                            Layout.preferredWidth: 120
                            Layout.preferredHeight: 40
                            onClicked: controller.addToShoppingCart()
                            contentItem: Image {
                                source: TabFrame.pictureUrl(controller.addRemoveItemImageURL)
                                sourceSize: Qt.size(120, 40)
                                fillMode: Image.PreserveAspectFit
                                opacity: parent.down ? 0.7 : 1
                            }
                        }
                    }
                    Label {
                        objectName: "totalPriceLbl"
                        Layout.topMargin: Brand.spacing / 2
                        text: qsTr("Total %1").arg(controller.summary)
                        font.pixelSize: Brand.font(17)
                        font.bold: true
                        color: Brand.primaryDark
                    }
                    Button {
                        objectName: "detailLbl"
                        Layout.topMargin: Brand.spacing / 2
                        flat: true
                        font.capitalization: Font.MixedCase
                        text: qsTr("Description and ingredients \u203A")
                        Accessible.name: qsTr("Description and ingredients")
                        onClicked: controller.detailsClick()
                    }
                }
            }
        }
    }
}
