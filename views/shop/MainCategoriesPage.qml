// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The Shop tab's first screen: the main categories.
ZeltoPage {
    id: page
    objectName: "MainCategoriesPage"
    title: qsTr("Shop")

    MainCategoriesView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: controller.initializeCategories()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CatalogueHeader {
            Layout.fillWidth: true
            view: controller
            searchShown: controller.contentShown
            onSearched: (text) => controller.txtSearch_enterHandler(text)
        }
        ListView {
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: controller.contentShown
            clip: true
            model: controller.names
            delegate: CategoryRow {
                onClicked: controller.listClick(index)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Brand.margin
            visible: !controller.contentShown
            spacing: Brand.spacing
            Item { Layout.fillHeight: true }
            Label {
                objectName: "lblPleaseLogin"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: controller.lblPleaseLoginText
                visible: text !== ""
                font.pixelSize: Brand.font(17)
                color: Brand.text
                wrapMode: Text.WordWrap
            }
            PrimaryButton {
                objectName: "toLogin"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Sign In")
                onClicked: controller.toLoginClick()
            }
            Item { Layout.fillHeight: true }
        }
    }
}
