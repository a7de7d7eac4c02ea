// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material

// A notice over the whole screen, opened without modality; every button closes it.
Popup {
    id: popup

    property string heading
    property string message
    property string picture: ""
    /// Button labels; each one closes the notice.
    property var buttons: [qsTr("OK")]
    /// The button at index was tapped (the notice closes as well).
    signal buttonClicked(int index)

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    // The notice is announced by its heading, the message as its description: set on the
    // pop-up's own item, which is what the accessibility bus shows as the dialog.
    Binding {
        target: popup.contentItem.parent ? popup.contentItem.parent.Accessible : null
        property: "name"
        value: popup.heading
    }
    Binding {
        target: popup.contentItem.parent ? popup.contentItem.parent.Accessible : null
        property: "description"
        value: popup.message
    }

    background: Rectangle { color: Brand.scrim }

    contentItem: Item {
        // Named like the pop-up, so that flows find it among the shown items.
        objectName: popup.objectName
        Rectangle {
            id: card
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Brand.margin, 440)
            height: column.implicitHeight + 2 * Brand.margin
            radius: Brand.radius
            color: Brand.raised

            ColumnLayout {
                id: column
                anchors.fill: parent
                anchors.margins: Brand.margin
                spacing: Brand.spacing

                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 56
                    Layout.preferredWidth: 140
                    fillMode: Image.PreserveAspectFit
                    // Decoded only while shown, at the size it is shown: most notices of a
                    // screen never open, and the picture is drawn far smaller than it is.
                    source: popup.visible && popup.picture ? TabFrame.pictureUrl(popup.picture) : ""
                    sourceSize: Qt.size(Math.ceil(Layout.preferredWidth * Math.max(1, Screen.devicePixelRatio)),
                                        Math.ceil(Layout.preferredHeight * Math.max(1, Screen.devicePixelRatio)))
                    visible: status === Image.Ready
                }
                Label {
                    Layout.fillWidth: true
                    text: popup.heading
                    font.pixelSize: Brand.font(20)
                    font.bold: true
                    color: Brand.primaryDark
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
                Label {
                    Layout.fillWidth: true
                    text: popup.message
                    font.pixelSize: Brand.font(16)
                    color: Brand.text
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Brand.spacing
                    Repeater {
                        model: popup.buttons
                        PrimaryButton {
                            required property string modelData
                            required property int index
                            objectName: popup.objectName + "Button" + index
                            text: modelData
                            secondary: index < popup.buttons.length - 1
                            onClicked: {
                                popup.close()
                                popup.buttonClicked(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
