// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The subcategories of one group.
ZeltoPage {
    id: page
    objectName: "SubCategoryPage"
    title: controller.heading

    SubCategoryView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: controller.SubCategoryView_creationComplete()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        CatalogueHeader {
            Layout.fillWidth: true
            view: controller
            onSearched: (text) => controller.txtSearch_enterHandler(text)
        }
        ListView {
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: controller.names
            LoadFailedNotice {
                x: Brand.margin
                y: Brand.margin
                width: parent.width - 2 * Brand.margin
                view: controller
                visible: controller.loadFailed
            }
            delegate: CategoryRow {
                pictureShown: false
                onClicked: controller.listClick(index)
            }
        }
    }
}
