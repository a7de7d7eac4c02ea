// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zelto

// A product's picture from its address: loaded in the background and decoded at the size
// shown; a placeholder while it loads and when it cannot be had.
Item {
    id: root
    property string source
    /// Edge length of the square picture, in device-independent pixels.
    property real size: 72
    property string fallbackText
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Picture of %1").arg(fallbackText)

    Rectangle {
        objectName: "picturePlaceholder"
        anchors.fill: parent
        radius: Brand.radius / 2
        color: Brand.primaryLight
        visible: img.status !== Image.Ready
        Label {
            // The picture's name says what the letter stands for.
            Accessible.ignored: true
            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            text: img.status === Image.Loading ? "\u2026"
                                                : (root.fallbackText.length > 0 ? root.fallbackText.charAt(0).toUpperCase() : "")
            font.pixelSize: root.size / 3
            font.bold: true
            color: Brand.primaryDark
        }
    }
    Image {
        id: img
        objectName: "productPicture"
        anchors.fill: parent
        source: ProductPictures.url(root.source)
        asynchronous: true
        // The provider keeps a few decoded pictures of its own.
        cache: false
        fillMode: Image.PreserveAspectFit
        // Screen.devicePixelRatio reads 0 until the item is in a window: 1 meanwhile, so that
        // the first load is already at the size shown (no second decode).
        readonly property real ratio: Math.max(1, Screen.devicePixelRatio)
        sourceSize: Qt.size(Math.ceil(root.size * ratio), Math.ceil(root.size * ratio))
        visible: status === Image.Ready
    }
}
