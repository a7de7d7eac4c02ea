// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The card on file or a new card.
ZeltoPage {
    id: page
    objectName: "PaymentSelectionPage"
    title: qsTr("Select Payment")

    PaymentSelectionView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.PaymentSelectionView_CreationComplete()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing

        Label {
            Layout.fillWidth: true
            text: qsTr("How would you like to pay for your deliveries?")
            wrapMode: Text.WordWrap
            font.bold: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Brand.spacing
            Repeater {
                model: [{ name: "visaImg", text: "VISA" }, { name: "mcImg", text: "Mastercard" }, { name: "aeImg", text: "AMEX" }] // card brands: not translated
                Rectangle {
                    required property var modelData
                    objectName: modelData.name
                    width: 88
                    height: 52
                    radius: 6
                    color: Brand.primaryLight
                    border.color: Brand.divider
                    Label {
                        anchors.centerIn: parent
                        text: parent.modelData.text
                        font.bold: true
                        color: Brand.primaryDark
                    }
                }
            }
        }
        PrimaryButton {
            objectName: "btnExistingCC"
            Layout.fillWidth: true
            visible: view.existingCardShown
            text: qsTr("Use the card on file")
            onClicked: view.btnUseExistingCreditCard_clickHandler()
        }
        PrimaryButton {
            objectName: "btnNewCC"
            Layout.fillWidth: true
            text: qsTr("Add a new card")
            onClicked: view.btnAddCreditCard_clickHandler()
        }
        Item { Layout.fillHeight: true }
    }
}
