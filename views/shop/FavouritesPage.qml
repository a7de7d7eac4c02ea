// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The customer's favourites, priced for the selected delivery date.
ZeltoPage {
    id: page
    objectName: "FavouritesPage"
    title: qsTr("Favourites")

    FavouritesView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
        favourites: Favourites
    }
    Component.onCompleted: controller.FavouritesView_CreationComplete()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        CatalogueHeader {
            Layout.fillWidth: true
            view: controller
            searchShown: false
            countdownShown: true
        }
        Label {
            objectName: "lblFavouritesMessage"
            Layout.fillWidth: true
            Layout.margins: Brand.spacing
            visible: Favourites.message !== ""
            text: Favourites.message
            color: Brand.danger
            wrapMode: Text.WordWrap
        }
        ListView {
            id: list
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: controller.productModel
            delegate: ProductRow { view: controller }
            Label {
                objectName: "lblNoFavourites"
                anchors.fill: parent
                anchors.margins: Brand.margin
                visible: list.count === 0 && !controller.loading && Favourites.count === 0
                text: qsTr("No favourites yet. Tap the heart of a product to keep it here.")
                color: Brand.mutedText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            footer: ColumnLayout {
                width: list.width
                spacing: 0
                Label {
                    objectName: "lblNotOffered"
                    Layout.fillWidth: true
                    Layout.margins: Brand.spacing
                    visible: controller.notOffered.length > 0
                    text: qsTr("Not offered for this delivery date: %1").arg(controller.notOffered.join(", "))
                    color: Brand.mutedText
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "lblNotChecked"
                    Layout.fillWidth: true
                    Layout.margins: Brand.spacing
                    visible: controller.unchecked.length > 0
                    text: qsTr("Could not be checked without a connection: %1").arg(controller.unchecked.join(", "))
                    color: Brand.mutedText
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
