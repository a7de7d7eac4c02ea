// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The weekly specials; a search replaces them until the field is emptied again.
ZeltoPage {
    id: page
    objectName: "SpecialsPage"
    title: qsTr("Weekly Specials")

    SpecialsView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: {
        controller.SpecialsView_CreationComplete();
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        CatalogueHeader {
            id: header
            Layout.fillWidth: true
            view: controller
            onSearched: (text) => controller.txtSearch_enterHandler(text)
            countdownShown: true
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
                objectName: "emptyListLbl"
                anchors.centerIn: parent
                visible: list.count === 0 && !ZELTO_Mobile.busyIndicatorAlert.opened
                text: qsTr("No products found.")
                color: Brand.mutedText
            }
        }
    }
}
