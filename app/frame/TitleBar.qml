// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material

// A tab's title bar: the screen's title, its navigation area (the screen's own content or
// the shared back button) and its action area (the screen's own, then the frame's buttons).
ToolBar {
    id: titleBar

    required property TabContent tab
    objectName: titleBar.tab.navigator.name + "TitleBar"
    Material.foreground: Brand.textOnTitleBar
    background: Rectangle { color: Brand.titleBar }

    // The title is centred on the whole bar, whatever the two areas hold.
    Label {
        objectName: titleBar.tab.navigator.name + "Title"
        anchors.centerIn: parent
        width: parent.width - 2 * 120
        text: titleBar.tab.page ? titleBar.tab.page.title : ""
        visible: !(titleBar.tab.page && titleBar.tab.page.navigationContent)
        elide: Text.ElideRight
        font.pixelSize: Brand.font(18)
        font.bold: true
        color: Brand.textOnTitleBar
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
            sourceComponent: titleBar.tab.page && titleBar.tab.page.navigationContent
                             ? titleBar.tab.page.navigationContent
                             : (titleBar.tab.selected && TabFrame.backButtonShown ? backButtonComponent : null)
        }
        Item { Layout.fillWidth: true }
        // Action area: the screen's own content, then the frame's buttons.
        Loader {
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: titleBar.tab.page ? titleBar.tab.page.actionContent : null
        }
        ToolButton {
            objectName: titleBar.tab.navigator.name + "ActionBtn"
            visible: titleBar.tab.hasActionButton && TabFrame.actionButtonsVisible
            text: titleBar.tab.actionButtonText
            font.capitalization: Font.MixedCase
            font.bold: true
            onClicked: TabFrame.selectedIndex = titleBar.tab.actionButtonTarget
        }
        ToolButton {
            objectName: titleBar.tab.signInOutName
            // Only useful while nobody is signed in: it leads to the sign-in.
            visible: titleBar.tab.signInOutName !== "" && !ZELTO_Mobile.loggedIn
            text: qsTr("Sign In")
            font.capitalization: Font.MixedCase
            font.bold: true
            onClicked: TabFrame.signinbtn_clickHandler()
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
