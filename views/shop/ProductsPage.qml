// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The products of one subcategory, or of a search.
ZeltoPage {
    id: page
    objectName: "ProductsPage"
    title: controller.heading

    ProductsView {
        id: controller
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: {
        controller.ProductsView_CreationComplete();
        header.searchText = controller.searchText;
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
        // An emptied field brings a subcategory's own list back.
        onCleared: if (controller.searchShown && controller.hasOwnList) controller.txtSearch_enterHandler("")
        countdownShown: true
    }
}
