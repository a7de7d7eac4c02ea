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
        // The screens left before this one are gone by now: their script objects are
        // collected before the next screen takes its share, which keeps the peak down.
        if (pageLoader.item !== null)
            gc();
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
            id: titleBar
            Layout.fillWidth: true
            Layout.preferredHeight: Brand.titleBarHeight
            visible: tab.page !== null && tab.page.actionBarVisible
            // Compiled and made when first shown (TitleBar.qml), so that a launch without one
            // loads none of its types.
            function make() {
                if (status === Loader.Null)
                    setSource("TitleBar.qml", { tab: tab });
            }
            onVisibleChanged: if (visible) make()
            Component.onCompleted: if (tab.titleBarAtOnce) make()
        }

        Loader {
            id: pageLoader
            objectName: tab.navigator.name + "Page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            onStatusChanged: if (status === Loader.Error) console.warn("page failed to load:", source)
        }
    }
}
