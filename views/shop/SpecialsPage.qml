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
    title: controller.searchShown ? qsTr("Results") : qsTr("Weekly Specials")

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

    ProductGrid {
        anchors.fill: parent
        topItem: header
        view: controller
        onShowAllRequested: {
            header.searchText = "";
            controller.txtSearch_enterHandler("");
        }
    }
    CatalogueHeader {
        id: header
        view: controller
        onSearched: (text) => controller.txtSearch_enterHandler(text)
        // An emptied field brings the specials back.
        onCleared: if (controller.searchShown) controller.txtSearch_enterHandler("")
        countdownShown: true
    }
}
