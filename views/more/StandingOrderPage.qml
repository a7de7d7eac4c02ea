// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto
import Zelto.Views

// The standing order: each product with a quantity field for each of the next four
// deliveries; the fields edit the cycle weeks w1..w4 under those deliveries' dates.
ZeltoPage {
    id: page
    objectName: "StandingOrderPage"
    title: qsTr("Standing Order")

    StandingOrderView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.StandingOrderView_CreationComplete()

    // A quantity is taken when its field loses the focus: while one is being edited the
    // update button takes the tap, commits that field first and then decides.
    readonly property bool editing: {
        const item = Window.activeFocusItem
        return item !== null && /^Week[1-4][A-D]Quantity$/.test(item.objectName)
    }
    // Commits the field being edited before a button acts.
    function commitEdits() { focusSink.forceActiveFocus() }
    Item { id: focusSink; focus: false }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: standingOrderList
            objectName: "standingOrderList"
            // A list to a screen reader, whose rows out of its view are out of sight.
            Accessible.role: Accessible.List
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // The note, the messages and the count scroll with the rows: with large text on a small
            // window they would leave the rows no room.
            // Only the customer's own moves take the rows from their top (and while they
            // move, nothing snaps back).
            property bool atTop: true
            onMovementStarted: atTop = false
            onMovementEnded: atTop = contentY - originY < 1
            onOriginYChanged: keepTop()
            function keepTop() {
                if (atTop)
                    Qt.callLater(() => { if (atTop) contentY = originY; });
            }
            header: ColumnLayout {
                width: ListView.view.width
                spacing: 0
                // Grown while the rows show from their top (the note came): they stay there.
                onHeightChanged: standingOrderList.keepTop()
                Label {
                    objectName: "lblMasterDelivery"
                    Layout.fillWidth: true
                    padding: Brand.spacing
                    text: view.standingOrderMessage
                    wrapMode: Text.WordWrap
                    color: Brand.text
                    background: Rectangle { color: Brand.primaryLight }
                }
                Label {
                    objectName: "lblEmptyList"
                    Layout.fillWidth: true
                    Layout.topMargin: Brand.margin
                    visible: view.emptyListShown
                    text: qsTr("You have no standing order yet.")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Brand.mutedText
                }
                Label {
                    objectName: "lblEmptyList2"
                    Layout.fillWidth: true
                    padding: Brand.spacing
                    visible: text !== ""
                    text: view.noteText
                    wrapMode: Text.WordWrap
                    color: Brand.danger
                }
                Label {
                    id: totalLabel
                    objectName: "totalLbl"
                    Layout.fillWidth: true
                    padding: Brand.spacing
                    visible: text !== ""
                    // The standing order's own size: the cart belongs to the cart's screens.
                    text: standingOrderList.count > 0 ? qsTr("Products in your standing order: %1").arg(standingOrderList.count) : ""
                    color: Brand.mutedText
                    wrapMode: Text.WordWrap
                }
            }
            model: view.standingOrderList
            delegate: StandingOrderRow {
                width: ListView.view.width
                soView: view
            }
        }

        Rectangle { Layout.fillWidth: true; height: 1; color: Brand.divider }
        // The buttons side by side while both fit, else one above the other (large text):
        // a footer wider than the window would widen the whole screen.
        GridLayout {
            id: footer
            Layout.fillWidth: true
            Layout.margins: Brand.spacing
            columnSpacing: Brand.spacing
            readonly property bool buttonsInRow: websiteButton.implicitWidth + updateButton.implicitWidth + columnSpacing <= width
            columns: buttonsInRow ? 3 : 1
            Button {
                id: websiteButton
                objectName: "btnGoToWebsite"
                flat: true
                font.capitalization: Font.MixedCase
                font.underline: true
                Material.foreground: Brand.link
                text: qsTr("Website")
                onClicked: view.viewStandingOrdersOnline()
            }
            Item { Layout.fillWidth: true; visible: footer.buttonsInRow }
            PrimaryButton {
                id: updateButton
                objectName: "btnUpdateStandingOrder"
                Layout.alignment: Qt.AlignRight
                text: qsTr("Update")
                enabled: (view.updateEnabled || page.editing) && !ZELTO_Mobile.offline
                onClicked: {
                    page.commitEdits()
                    view.btnUpdateStandingOrder_clickHandler()
                }
            }
        }
    }
}
