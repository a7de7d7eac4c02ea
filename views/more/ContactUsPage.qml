// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The office of the customer's delivery area, as the service gives it.
ZeltoPage {
    id: page
    objectName: "ContactUsPage"
    title: qsTr("Contact Us")

    ContactUsView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        session: SoapSession
        controller: SignInController
        urlOpener: UrlOpener
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.AboutUsViewCreated()

    // Scrolled when large text makes the details taller than the window.
    Flickable {
        id: contactFlick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: contactColumn.height + 2 * Brand.margin
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: contactColumn
                x: Brand.margin
                y: Brand.margin
                width: contactFlick.width - 2 * Brand.margin
                // At least the window's height, so that the version sits at its foot.
                height: Math.max(implicitHeight, contactFlick.height - 2 * Brand.margin)
                spacing: Brand.spacing

            GridLayout {
                id: details
                Layout.fillWidth: true
                // Captions beside their values while both fit, else above them (large text).
                function widest(first) {
                    let most = 0;
                    for (let i = first; i < children.length; i += 2)
                        most = Math.max(most, children[i].implicitWidth);
                    return most;
                }
                columns: widest(0) + widest(1) + columnSpacing <= width ? 2 : 1
                columnSpacing: Brand.spacing
                rowSpacing: 6
                Label { text: qsTr("Address"); color: Brand.mutedText }
                Label { objectName: "lblAddress"; Layout.fillWidth: true; text: view.address; wrapMode: Text.Wrap; color: Brand.text }
                Label { text: qsTr("City"); color: Brand.mutedText }
                Label { objectName: "lblCity"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.city; color: Brand.text }
                Label { text: qsTr("Province/State"); color: Brand.mutedText }
                Label { objectName: "lblProvince"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.province; color: Brand.text }
                Label { text: qsTr("Postal/Zip code"); color: Brand.mutedText }
                Label { objectName: "lblPostalCode"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.postalCode; color: Brand.text }
                Label { text: qsTr("Phone"); color: Brand.mutedText }
                Label { objectName: "lblPhone"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.phone; color: Brand.text }
                Label { text: qsTr("Fax"); color: Brand.mutedText }
                Label { objectName: "lblFax"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.fax; color: Brand.text }
                Label { text: qsTr("E-mail"); color: Brand.mutedText }
                Label { objectName: "lblEmail"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: view.email; color: Brand.text }
            }
            PrimaryButton {
                objectName: "btnContactCustomerService"
                Layout.fillWidth: true
                text: qsTr("Write to us")
                onClicked: view.btnContactCustomerService_clickHandler()
            }
            Item { Layout.fillHeight: true }
            Label {
                objectName: "version"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Version %1").arg(view.version)
                color: Brand.mutedText
                font.pixelSize: Brand.font(12)
            }
        }
    }
}
