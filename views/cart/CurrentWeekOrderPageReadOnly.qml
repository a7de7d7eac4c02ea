// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Zelto
import Zelto.Views

// The current week's order after its deadline, read-only.
ZeltoPage {
    id: page
    objectName: "CurrentWeekOrderPageReadOnly"
    title: view.showList ? qsTr("Order for %1").arg(LocaleFormat.shortDate(view.currOrderDate)) // dateTitleFormatter
                         : qsTr("This Week's Order")

    CurrentWeekOrderViewReadOnly {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.OrdersView_creationCompleteHandler()


    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Brand.margin
        visible: !view.showList
        Label {
            objectName: "lblPleaseLogin"
            Layout.fillWidth: true
            text: qsTr("Please log in to view this page.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        PrimaryButton {
            objectName: "toLogin"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Sign In")
            onClicked: view.toLoginClick()
        }
        Item { Layout.fillHeight: true }
    }

    // The lines take what the total and its buttons leave; where large text leaves them too
    // little (a low window), the whole page scrolls.
    Flickable {
        id: pageFlick
        anchors.fill: parent
        visible: view.showList
        clip: true
        contentWidth: width
        contentHeight: pageColumn.height
        boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: pageColumn
        width: pageFlick.width
        height: Math.max(pageFlick.height, implicitHeight)
        spacing: 0

        ListView {
            id: listPortrait
            objectName: "listPortrait"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // At least two lines' room.
            Layout.minimumHeight: Math.min(contentHeight, 2 * Brand.rowHeight)
            clip: true
            model: view.productArray
            delegate: ItemDelegate {
                id: row
                width: listPortrait.width
                implicitHeight: Math.max(Brand.rowHeight, implicitContentHeight + topPadding + bottomPadding)
                readonly property double regularPrice: model.RegularPrice
                readonly property double specialPrice: model.SpecialPrice
                readonly property bool onSpecial: specialPrice > 0 && specialPrice < regularPrice
                // Read as one line: product, price, what is special about it, quantity.
                Accessible.name: [nameLabel.text, priceLabel.text,
                                  promotionLabel.visible ? promotionLabel.text : "",
                                  specialLabel.visible ? specialLabel.text : "",
                                  qsTr("quantity %1").arg(qtyLabel.text)]
                                 .filter(function (part) { return part !== "" }).join(", ")
                contentItem: RowLayout {
                    spacing: Brand.spacing
                    // A placeholder of the same size where the picture is missing.
                    ProductPicture {
                        Accessible.ignored: true
                        size: 48
                        source: model.ImagePath
                        fallbackText: model.WebName
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            id: nameLabel
                            objectName: "nameLbl"
                            Layout.fillWidth: true
                            text: model.WebName
                            font.bold: true
                            wrapMode: Text.WordWrap
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            Label {
                                id: priceLabel
                                objectName: "priceLbl"
                                text: LocaleFormat.money(row.onSpecial ? row.specialPrice : row.regularPrice)
                            }
                            Label {
                                objectName: "priceLblReg"
                                visible: row.onSpecial
                                text: LocaleFormat.money(row.regularPrice)
                                font.strikeout: true
                                color: Brand.mutedText
                            }
                            Label {
                                id: promotionLabel
                                objectName: "msgLblReg"
                                visible: model.Item_SubCatGroupID === 7
                                text: qsTr("Promotion")
                                color: Brand.primaryDark
                            }
                            Label {
                                id: specialLabel
                                objectName: "saveLbl"
                                visible: view.checkSaveLabel(row.regularPrice, row.specialPrice)
                                text: qsTr("On special")
                                color: Brand.danger
                            }
                        }
                    }
                    Label {
                        id: qtyLabel
                        objectName: "quantityTextArea"
                        text: Number(model.Qty).toString()
                        font.bold: true
                    }
                }
            }
        }
        Label {
            objectName: "lblEmptyList"
            Layout.fillWidth: true
            Layout.margins: Brand.margin
            visible: listPortrait.count === 0
            text: qsTr("There is no order for this week.")
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "totalLbl"
            Layout.fillWidth: true
            Layout.margins: Brand.margin
            text: qsTr("Total %1").arg(LocaleFormat.money(view.total))
            font.bold: true
        }
        OrderAgainButton { currentWeek: true; visible: listPortrait.count > 0; Layout.fillWidth: true; Layout.margins: Brand.margin }
        OrderAgainSummary { Layout.fillWidth: true; Layout.leftMargin: Brand.margin; Layout.rightMargin: Brand.margin; Layout.bottomMargin: Brand.margin }
    }
    }
}
