// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material

// One tab: a title bar and the live screen of the top entry of the tab's stack.
Item {
    id: tab

    required property int tabIndex
    required property Navigator navigator
    readonly property bool selected: TabFrame.selectedIndex === tabIndex
    readonly property Item page: pageLoader.item
    /// The frame's sign-in/out button lives in this tab's title bar.
    property string signInOutName: ""
    /// This tab has the action-area button that appears once a customer signs in.
    property bool hasActionButton: false
    property string actionButtonText: ""
    property int actionButtonTarget: -1
    /// False: the title bar is made only when a screen first shows it (the sign-in tab, whose
    /// first screen has none, at launch).
    property bool titleBarAtOnce: true

    // Re-create the top screen after every change of the stack, once the change is over:
    // a screen may push or pop from within its own creation logic. Only the selected tab
    // has a live screen; the others keep their entries. No screen is made before the
    // frame's start-up has run.
    property int loadedRevision: -1
    function reload() {
        const wanted = selected && TabFrame.started && navigator.depth > 0 ? navigator.revision : -1;
        if (wanted === loadedRevision)
            return;
        loadedRevision = wanted;
        pageLoader.source = "";
        if (wanted >= 0)
            pageLoader.setSource(navigator.topPageUrl,
                                 { dataValue: navigator.topData, screenType: navigator.topType,
                                   navigator: navigator });
    }
    Connections {
        target: tab.navigator
        function onStackChanged() { Qt.callLater(tab.reload) }
    }
    Connections {
        target: TabFrame
        function onStartedChanged() { Qt.callLater(tab.reload) }
    }
    onSelectedChanged: Qt.callLater(tab.reload)
    Component.onCompleted: reload()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: Brand.titleBarHeight
            visible: tab.page !== null && tab.page.actionBarVisible
            active: tab.titleBarAtOnce
            onVisibleChanged: if (visible) active = true
            sourceComponent: ToolBar {
                id: titleBar
                objectName: tab.navigator.name + "TitleBar"
                Material.foreground: "white"
                background: Rectangle { color: Brand.primary }

                // The title is centred on the whole bar, whatever the two areas hold.
                Label {
                    objectName: tab.navigator.name + "Title"
                    anchors.centerIn: parent
                    width: parent.width - 2 * 120
                    text: tab.page ? tab.page.title : ""
                    visible: !(tab.page && tab.page.navigationContent)
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.bold: true
                    color: "white"
                    horizontalAlignment: Qt.AlignHCenter
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    spacing: 4

                    // Navigation area: the screen's own content, or the shared back button.
                    Loader {
                        Layout.alignment: Qt.AlignVCenter
                        sourceComponent: tab.page && tab.page.navigationContent
                                         ? tab.page.navigationContent
                                         : (tab.selected && TabFrame.backButtonShown ? backButtonComponent : null)
                    }
                    Item { Layout.fillWidth: true }
                    // Action area: the screen's own content, then the frame's buttons.
                    Loader {
                        Layout.alignment: Qt.AlignVCenter
                        sourceComponent: tab.page ? tab.page.actionContent : null
                    }
                    ToolButton {
                        objectName: tab.navigator.name + "ActionBtn"
                        visible: tab.hasActionButton && TabFrame.actionButtonsVisible
                        text: tab.actionButtonText
                        font.capitalization: Font.MixedCase
                        font.bold: true
                        onClicked: TabFrame.selectedIndex = tab.actionButtonTarget
                    }
                    ToolButton {
                        objectName: tab.signInOutName
                        // Only useful while nobody is signed in: it leads to the sign-in.
                        visible: tab.signInOutName !== "" && !ZELTO_Mobile.loggedIn
                        text: qsTr("Sign In")
                        font.capitalization: Font.MixedCase
                        font.bold: true
                        onClicked: TabFrame.signinbtn_clickHandler()
                    }
                }
            }
        }

        Loader {
            id: pageLoader
            objectName: tab.navigator.name + "Page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            onStatusChanged: if (status === Loader.Error) console.warn("page failed to load:", source)
        }
    }

    Component {
        id: backButtonComponent
        ToolButton {
            objectName: "backButton"
            text: "\u2039 " + LocaleFormat.backLabel(ZELTO_Mobile.backBtnLbl)
            Accessible.name: qsTr("Back to %1").arg(LocaleFormat.backLabel(ZELTO_Mobile.backBtnLbl))
            font.bold: true
            font.capitalization: Font.MixedCase
            onClicked: TabFrame.backButton_clickHandler()
        }
    }
}
