// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The cart of the selected delivery date, the promotion code and check-out.
ZeltoPage {
    id: page
    objectName: "ShoppingCartPage"
    title: qsTr("Cart")

    ShoppingCartView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.ShoppingCartView_creationCompleteHandler()
    Connections { target: OrderAgain; function onCartChanged() { view.cartChangedElsewhere() } }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing
        visible: !view.showCart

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

    // A phone: the list above its summary; a wide window: side by side.
    readonly property bool wide: width >= Brand.wideWidth

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: view.showCart
        DeadlineBanner {}

        // Anchored rather than a grid of changing columns, which does not lay out again
        // when the window turns.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "list"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.right: page.wide ? summary.left : parent.right
                anchors.bottom: page.wide ? parent.bottom : summary.top
                clip: true
                model: view.productArray
                delegate: ShoppingCartRow {
                    width: list.width
                    controller: view
                }
                // On a phone the dates scroll with the lines, so that the list keeps its room.
                header: page.wide ? null : datesHeader

                // The empty cart's way on.
                ColumnLayout {
                    x: Brand.margin
                    y: (list.headerItem ? list.headerItem.height : 0) + Brand.margin
                    width: parent.width - 2 * Brand.margin
                    spacing: Brand.spacing
                    visible: list.count === 0
                    Label {
                        objectName: "lblEmptyList"
                        Layout.fillWidth: true
                        text: qsTr("Your cart for this delivery date is empty.")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font.pixelSize: Brand.font(16)
                    }
                    PrimaryButton {
                        objectName: "btnGoShopping"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.minimumWidth: 200
                        text: qsTr("Start Shopping")
                        onClicked: view.goShopping()
                    }
                }
            }

            Pane {
                id: summary
                objectName: "cartSummary"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: page.wide ? Math.min(420, page.width * 0.4) : parent.width
                height: page.wide ? parent.height : implicitHeight
                padding: Brand.margin
                topPadding: Brand.spacing
                bottomPadding: Brand.spacing
                background: Rectangle { color: Brand.surface }

                // Scrolls when the text is large and the window low (a wide window's summary
                // has the whole height, no more); Check Out stays in reach below it.
                ColumnLayout {
                    anchors.fill: parent
                    spacing: Brand.spacing / 2

                    Flickable {
                        id: summaryFlick
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: Math.min(implicitHeight, Brand.touchTarget)
                        implicitHeight: summaryColumn.implicitHeight
                        contentHeight: summaryColumn.implicitHeight
                        interactive: contentHeight > height
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        ColumnLayout {
                            id: summaryColumn
                            width: summaryFlick.width
                            spacing: Brand.spacing / 2

                            Loader {
                                Layout.fillWidth: true
                                active: page.wide
                                visible: active
                                sourceComponent: datesComponent
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                visible: Math.abs(view.subtotal - view.itemsSubtotal) >= 0.005
                                Label {
                                    objectName: "lblItemsSubtotal"
                                    Layout.fillWidth: true
                                    text: qsTr("Products %1").arg(LocaleFormat.money(view.itemsSubtotal))
                                    color: Brand.text
                                }
                                Label {
                                    objectName: "lblPromotionsTotal"
                                    text: qsTr("Promotions %1").arg(LocaleFormat.money(view.subtotal - view.itemsSubtotal))
                                    color: Brand.primaryDark
                                }
                            }
                            Label {
                                objectName: "totalLbl"
                                Layout.fillWidth: true
                                text: qsTr("%1 items, subtotal %2").arg(LocaleFormat.count(view.itemCount))
                                                                   .arg(LocaleFormat.money(view.subtotal))
                                font.bold: true
                                font.pixelSize: Brand.font(16)
                                wrapMode: Text.WordWrap
                            }
                            TextField {
                                placeholderTextColor: Brand.mutedText
                                objectName: "redeemPromoInput"
                                Layout.fillWidth: true
                                Layout.preferredHeight: Brand.touchTarget
                                placeholderText: qsTr("Promotion code")
                                Accessible.name: placeholderText
                                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhPreferUppercase
                                onTextChanged: view.redeemPromoText = text
                            }
                            Label {
                                objectName: "lblOrderMessage"
                                Layout.fillWidth: true
                                text: view.orderMessage
                                visible: text !== ""
                                color: Brand.danger
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                    PrimaryButton {
                        objectName: "btnPlaceOrder"
                        Layout.fillWidth: true
                        text: qsTr("Check Out")
                        enabled: !view.orderUnderWay && !ZELTO_Mobile.offline
                        // A quantity still being typed is committed first, so that it goes too.
                        onClicked: { forceActiveFocus(); view.btnCheckOut_clickHandler() }
                    }
                }
            }
        }
    }

    // For when and until when the cart's order is.
    Component {
        id: datesComponent
        ColumnLayout {
            spacing: 2
            Label {
                objectName: "lblDeliveryDate"
                Layout.fillWidth: true
                visible: view.deliveryDateText !== ""
                text: qsTr("Delivery on %1").arg(view.deliveryDateText)
                wrapMode: Text.WordWrap
                color: Brand.text
                font.bold: true
            }
            Label {
                objectName: "lblOrderBy"
                Layout.fillWidth: true
                visible: view.deadlineText !== ""
                text: qsTr("Changes until %1").arg(view.deadlineText)
                wrapMode: Text.WordWrap
                color: Brand.mutedText
            }
        }
    }
    Component {
        id: datesHeader
        Item {
            width: ListView.view ? ListView.view.width : 0
            implicitHeight: dates.implicitHeight + Brand.spacing
            Loader {
                id: dates
                x: Brand.spacing
                y: Brand.spacing / 2
                width: parent.width - 2 * Brand.spacing
                sourceComponent: datesComponent
            }
        }
    }

    AlertPopup {
        id: alertUpdateOrderFailed
        objectName: "alertUpdateOrderFailed"
        picture: "assets/zeltoPics/logo.png"
        heading: qsTr("Your order was not sent")
        message: qsTr("The order could not reach us. Please check your connection and try again.")
        buttons: [qsTr("Close")]
        onButtonClicked: view.closeAlertUpdateOrderFailed()
        onClosed: if (view.alertUpdateOrderFailedOpen) view.closeAlertUpdateOrderFailed()
    }
    Connections {
        target: view
        function onStateChanged() {
            if (view.alertUpdateOrderFailedOpen && !alertUpdateOrderFailed.opened)
                alertUpdateOrderFailed.open()
        }
    }
}
