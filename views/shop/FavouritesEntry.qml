// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto

// The Shop tab's way to the customer's favourites.
ItemDelegate {
    id: entry
    objectName: "btnFavourites"
    property var navigator: null
    implicitHeight: Math.max(Brand.touchTarget, implicitContentHeight + topPadding + bottomPadding)
    text: Favourites.count > 0 ? qsTr("Favourites (%1)").arg(Favourites.count) : qsTr("Favourites")
    Accessible.name: text
    onClicked: if (navigator) navigator.pushView("FavouritesView", "Main Categories")

    contentItem: RowLayout {
        spacing: Brand.spacing
        Text {
            text: "\u2665"
            color: Brand.danger
            font.pixelSize: Brand.iconSize
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: entry.text
            font.bold: true
            color: Brand.text
            elide: Text.ElideRight
        }
        Label {
            text: "\u203A"
            color: Brand.mutedText
            font.pixelSize: Brand.iconSize
            Accessible.ignored: true
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Brand.divider
    }
}
