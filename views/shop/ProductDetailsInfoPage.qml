// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// A product's description and ingredients.
ZeltoPage {
    id: page
    objectName: "ProductDetailsInfoPage"
    title: qsTr("Product Details")

    ProductDetailsInfoView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: controller.detailsInfo_creationCompleteHandler()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Brand.margin
        spacing: Brand.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Brand.spacing
            ProductPicture {
                objectName: "itemImg"
                size: 72
                source: controller.imagePath
                fallbackText: controller.name
            }
            Label {
                objectName: "nameLbl"
                Layout.fillWidth: true
                text: controller.name
                font.pixelSize: Brand.font(19)
                font.bold: true
                color: Brand.text
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            Label {
                objectName: "myTA"
                width: parent.width
                text: controller.text
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: Brand.font(15)
                color: Brand.text
            }
        }
    }
}
