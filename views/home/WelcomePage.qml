// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zelto
import Zelto.Views

// The welcome screen: the customer's name, the delivery date being shopped for and its
// deadline, the delivery calendar with its legend and the two ways into the catalogue.
// In a wide window the calendar sits beside the rest, whose buttons come before the legend.
ZeltoPage {
    id: page
    objectName: "WelcomePage"
    title: qsTr("Welcome")
    // The title fills the navigation area, so this screen never shows the back button.
    navigationContent: Component {
        Label {
            leftPadding: 12
            text: page.title
            // Smaller before it reaches the action area's buttons.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            verticalAlignment: Text.AlignVCenter
            color: Brand.textOnTitleBar
            font.pixelSize: Brand.font(18)
            font.bold: true
        }
    }

    readonly property bool landscape: width > height

    WelcomeView {
        id: view
        app: ZELTO_Mobile
        frame: TabFrame
        navigator: page.navigator
        dataValue: page.dataValue
    }
    Component.onCompleted: view.WelcomeView_contentCreationCompleteHandler()

    // ---- signed out (centred; scrolled when large text does not fit)
    Flickable {
        anchors.fill: parent
        visible: !view.loggedInShown
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, signedOut.implicitHeight + 2 * Brand.margin)
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: signedOut
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Brand.margin, 420)
            spacing: Brand.spacing
            visible: !view.loggedInShown

            Label {
                objectName: "lblPleaseLogin"
                Layout.fillWidth: true
                text: view.pleaseLoginText
                visible: !view.loggedInShown
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: Brand.font(18)
                color: Brand.text
            }
            PrimaryButton {
                objectName: "toLogin"
                Layout.alignment: Qt.AlignHCenter
                visible: !view.loggedInShown
                text: qsTr("Sign In")
                onClicked: view.toLoginClick()
            }
        }
    }

    // ---- signed in
    Flickable {
        id: loggedIn
        objectName: "loggedIn"
        anchors.fill: parent
        visible: view.loggedInShown
        clip: true
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * margins
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        readonly property int margins: page.landscape ? 12 : 14

        GridLayout {
            id: content
            x: loggedIn.margins
            y: loggedIn.margins
            width: loggedIn.width - 2 * loggedIn.margins
            columns: page.landscape ? 2 : 1
            columnSpacing: 16
            rowSpacing: 10

            // Greeting, and the way to the week's order
            RowLayout {
                Layout.row: 0
                Layout.column: 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Welcome back")
                        color: Brand.mutedText
                        font.pixelSize: Brand.font(13)
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        objectName: "lblCustomerName"
                        Layout.fillWidth: true
                        text: view.customerName
                        font.pixelSize: Brand.font(22)
                        font.bold: true
                        color: Brand.primaryDark
                        wrapMode: Text.WordWrap
                    }
                }
                Button {
                    id: thisWeek
                    objectName: "btnThisWeeksOrder"
                    Layout.alignment: Qt.AlignBottom
                    Layout.maximumWidth: content.width / (page.landscape ? 4 : 2)
                    flat: true
                    font.capitalization: Font.MixedCase
                    font.pixelSize: Brand.font(13)
                    leftPadding: 6
                    rightPadding: 6
                    text: qsTr("This week's order \u203A")
                    Accessible.name: qsTr("This week's order")
                    Material.foreground: Brand.primaryDark
                    // On two lines rather than over its neighbours.
                    contentItem: Label {
                        text: thisWeek.text
                        font: thisWeek.font
                        color: Brand.primaryDark
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: view.btnThisWeeksOrder_clickHandler()
                }
            }

            // Selected delivery date and its deadline
            Pane {
                Layout.row: 1
                Layout.column: 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                padding: 12
                background: Rectangle { radius: Brand.radius; color: Brand.surface; border.color: Brand.divider }

                GridLayout {
                    id: dates
                    anchors.fill: parent
                    // Captions beside the dates while they leave the dates room, else above.
                    columns: Math.max(dateCaption.implicitWidth, deadlineCaption.implicitWidth) <= width * 0.4 ? 2 : 1
                    columnSpacing: 10
                    rowSpacing: 4
                    Label {
                        id: dateCaption
                        objectName: "lblDeliveryDate"
                        text: qsTr("Delivery date")
                        color: Brand.mutedText
                        font.pixelSize: Brand.font(13)
                    }
                    Label {
                        objectName: "lblDeliveryDate2"
                        Layout.fillWidth: true
                        text: view.deliveryDateText
                        font.pixelSize: Brand.font(15)
                        font.bold: true
                        color: Brand.text
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        id: deadlineCaption
                        objectName: "lblDeadline"
                        text: qsTr("Order by")
                        color: Brand.mutedText
                        font.pixelSize: Brand.font(13)
                    }
                    Label {
                        objectName: "lblDeadline2"
                        Layout.fillWidth: true
                        text: view.deadlineText
                        font.pixelSize: Brand.font(15)
                        color: Brand.danger
                        wrapMode: Text.WordWrap
                        Component.onCompleted: view.deadline_creationComplete()
                    }
                    DeadlineBanner { Layout.columnSpan: dates.columns }
                }
            }

            // The calendar
            WelcomeCalendar {
                view: view
                landscape: page.landscape
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Layout.row: page.landscape ? 0 : 2
                Layout.column: page.landscape ? 1 : 0
                Layout.rowSpan: page.landscape ? 4 : 1
            }

            // The legend
            Pane {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Layout.row: page.landscape ? 3 : 3
                Layout.column: 0
                padding: 10
                background: Rectangle { radius: Brand.radius; color: Brand.surface; border.color: Brand.divider }

                // A positioner, not a layout: the descriptions wrap to the width they get.
                Grid {
                    id: calendarLegend
                    objectName: "calendarLegend"
                    width: parent.width
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 6
                    readonly property real entryWidth: (width - columnSpacing) / 2
                    Repeater {
                        model: view.legend
                        Item {
                            id: entry
                            required property var modelData
                            width: calendarLegend.entryWidth
                            height: Math.max(20, lblDesc.implicitHeight)
                            WelcomeDayButton {
                                objectName: "btnLegend"
                                // A colour sample; the description beside it is read.
                                Accessible.ignored: true
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: 22
                                height: 20
                                skin: entry.modelData.skin
                                enabled: false
                            }
                            Label {
                                id: lblDesc
                                objectName: "lblDesc"
                                x: 28
                                width: entry.width - x
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.Desc
                                color: Brand.dayLook(entry.modelData.skin).legend
                                font.pixelSize: Brand.font(12)
                                font.bold: true
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }

            // The two ways into the catalogue (declared after the calendar and its legend:
            // below them in portrait, where Tab and a screen reader meet them last)
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                // In landscape right below the date, so that the window shows them.
                Layout.row: page.landscape ? 2 : 4
                Layout.column: 0
                spacing: 10
                PrimaryButton {
                    objectName: "btnShopByCategory"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    leftPadding: 8
                    rightPadding: 8
                    font.pixelSize: Brand.font(15)
                    text: qsTr("Shop by category")
                    onClicked: view.btnShopByCategory_clickHandler()
                }
                PrimaryButton {
                    objectName: "btnWeeklySpecials"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    leftPadding: 8
                    rightPadding: 8
                    font.pixelSize: Brand.font(15)
                    text: qsTr("Weekly specials")
                    onClicked: view.btnWeeklySpecials_clickHandler()
                }
            }
        }
    }

    // Made when first offered: most visits of Home never show it, and its list and texts
    // would otherwise be made with every visit.
    Loader {
        id: cachedCartPopup
        readonly property var controller: view
        active: false
        sourceComponent: Component {
            WelcomeCachedCartPopup {
                view: cachedCartPopup.controller
            }
        }
        function offer() {
            if (view.cachedCartOpen)
                active = true;
        }
        Connections {
            target: view
            function onCachedCartChanged() { cachedCartPopup.offer() }
        }
        Component.onCompleted: offer()
    }
}
