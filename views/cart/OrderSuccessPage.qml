// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The order confirmation.
ZeltoPage {
    id: page
    objectName: "OrderSuccessPage"
    title: qsTr("Thank You!")

    OrderSuccessView {
        id: view
        app: ZELTO_Mobile
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.OrderSuccessView_creationCompleteHandler()

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: loggedIn.implicitHeight + 2 * Brand.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: loggedIn
            objectName: "loggedIn"
            y: Brand.margin
            width: Math.min(parent.width - 2 * Brand.margin, 640)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Brand.spacing

            Label {
                objectName: "lblThankYou"
                Layout.fillWidth: true
                text: qsTr("Thank you! Your order for %1 is in.")
                      .arg(LocaleFormat.longDate(view.deliveryDate))
                font.pixelSize: Brand.font(18)
                font.bold: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                objectName: "lblOrderDeliveryDate"
                Layout.fillWidth: true
                visible: view.deliveryDateText !== ""
                text: qsTr("Delivery on %1").arg(view.deliveryDateText)
                wrapMode: Text.WordWrap
                color: Brand.text
            }
            Label {
                objectName: "lblOrderChangeUntil"
                Layout.fillWidth: true
                visible: view.deadlineText !== ""
                // One full stop where the time ends in one ("3:10 p.m.").
                text: qsTr("You can change this order until %1.").arg(view.deadlineText).replace(/\.\.$/, ".")
                wrapMode: Text.WordWrap
                color: Brand.text
            }

            // The order as the service now holds it.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: orderColumn.implicitHeight + 2 * Brand.spacing
                radius: Brand.radius
                color: Brand.surface
                border.color: Brand.divider

                ColumnLayout {
                    id: orderColumn
                    objectName: "orderItems"
                    x: Brand.spacing
                    y: Brand.spacing
                    width: parent.width - 2 * Brand.spacing
                    spacing: 6

                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Your order")
                        font.bold: true
                        color: Brand.text
                    }
                    Repeater {
                        model: view.items
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: Brand.spacing / 2
                            Label {
                                objectName: "lblOrderItemQty"
                                text: modelData.quantity !== "" ? qsTr("%1 ×").arg(modelData.quantity) : ""
                                visible: text !== ""
                                color: Brand.mutedText
                            }
                            Label {
                                objectName: "lblOrderItem"
                                Layout.fillWidth: true
                                text: modelData.name
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                color: Brand.text
                            }
                            Label {
                                objectName: "lblOrderItemAmount"
                                text: modelData.amount
                                visible: text !== ""
                                color: Brand.text
                            }
                        }
                    }
                    Label {
                        objectName: "lblOrderEmpty"
                        Layout.fillWidth: true
                        visible: view.items.length === 0
                        text: qsTr("No products on this order.")
                        color: Brand.mutedText
                        wrapMode: Text.WordWrap
                    }
                    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Brand.divider }
                    Label {
                        objectName: "lblOrderTotal"
                        Layout.fillWidth: true
                        text: qsTr("Total %1").arg(view.totalText)
                        font.bold: true
                        horizontalAlignment: Text.AlignRight
                        color: Brand.text
                    }
                }
            }

            PrimaryButton {
                objectName: "viewOrder"
                Layout.fillWidth: true
                text: qsTr("View Order")
                onClicked: view.viewOrderClick()
            }
            PrimaryButton {
                objectName: "customerService"
                Layout.fillWidth: true
                secondary: true
                text: qsTr("Customer Service")
                onClicked: view.customerServiceClick()
            }
        }
    }
}
