// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material

// A tab's title bar: the screen's title, its navigation area (the screen's own content or
// the shared back button) and its action area (the screen's own, then the frame's buttons).
// The title is centred on the whole bar; the back label gives way to it (a smaller font,
// then elided) so that the two never overlap, and a long title takes a second line.
ToolBar {
    id: titleBar

    required property TabContent tab
    objectName: titleBar.tab.navigator.name + "TitleBar"
    Material.foreground: Brand.textOnTitleBar
    background: Rectangle { color: Brand.titleBar }

    readonly property bool ownNavigation: titleBar.tab.page !== null && titleBar.tab.page.navigationContent !== null
    readonly property real edge: 4
    // What the title needs, and what the sides get: the action area keeps its width, the
    // back button shrinks to its arrow before the title does.
    // The least the title needs: half its width, on two lines; the back button keeps
    // room for a short label. A word cannot be split: the longest one needs its own width.
    readonly property real titleWanted: Math.min(Math.max(wholeTitle.advanceWidth * 0.55, longestWord.advanceWidth) + 8,
                                                 titleBar.width - 2 * edge - 4 * Brand.touchTarget)
    /// The longest word of a text: a line can hold no less.
    function longest(text) { return text.split(/\s+/).reduce((a, b) => b.length > a.length ? b : a, "") }
    /// The size at which the longest word of a text fits the width, at most `px`: a wrapping
    /// text that fits itself to its height does not look at a word wider than its line.
    function wordFit(px, width, metrics) {
        return Math.max(1, Math.min(px, Math.floor(px * Math.max(0, width - 2) / Math.max(1, metrics.advanceWidth))))
    }
    TextMetrics {
        id: wholeTitle
        font: longestWord.font
        text: titleLabel.text
    }
    TextMetrics {
        id: longestWord
        font.pixelSize: Brand.font(18)
        font.bold: true
        text: titleBar.longest(titleLabel.text)
    }
    readonly property real rightWidth: actions.implicitWidth
    readonly property real sideWidth: Math.max(rightWidth,
                                               Math.min(navigation.implicitWidth, (titleBar.width - 2 * edge - titleWanted) / 2))

    // The title is centred on the whole bar, whatever the two areas hold.
    Label {
        id: titleLabel
        objectName: titleBar.tab.navigator.name + "Title"
        anchors.centerIn: parent
        width: Math.max(0, titleBar.width - 2 * (titleBar.edge + titleBar.sideWidth))
        height: parent.height
        text: titleBar.tab.page ? titleBar.tab.page.title : ""
        visible: !titleBar.ownNavigation
        // As many lines as the bar's height holds at a smaller size: a count of lines would
        // elide before the text gets smaller.
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 13
        elide: Text.ElideRight
        font.pixelSize: titleBar.wordFit(Brand.font(18), width, longestWord)
        font.bold: true
        color: Brand.textOnTitleBar
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
    }

    // Navigation area: the screen's own content, or the shared back button.
    Loader {
        id: navigation
        anchors.left: parent.left
        anchors.leftMargin: titleBar.edge
        anchors.verticalCenter: parent.verticalCenter
        // The screen's own content (a title of its own) may take what the actions leave.
        width: titleBar.ownNavigation ? titleBar.width - 2 * titleBar.edge - titleBar.rightWidth
                                      : Math.min(implicitWidth, titleBar.sideWidth)
        sourceComponent: titleBar.ownNavigation
                         ? titleBar.tab.page.navigationContent
                         : (titleBar.tab.selected && TabFrame.backButtonShown ? backButtonComponent : null)
    }
    // Action area: the screen's own content, then the frame's buttons.
    RowLayout {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: titleBar.edge
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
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
            id: backButton
            objectName: "backButton"
            readonly property string label: LocaleFormat.backLabel(ZELTO_Mobile.backBtnLbl)
            text: "\u2039 " + label
            Accessible.name: qsTr("Back to %1").arg(label)
            font.bold: true
            font.capitalization: Font.MixedCase
            implicitWidth: Math.max(Brand.touchTarget, backWhole.advanceWidth + leftPadding + rightPadding)
            // Never taller than the bar: a large text fits itself to it.
            implicitHeight: titleBar.height
            TextMetrics {
                id: backWhole
                font: backButton.font
                text: backButton.text
            }
            TextMetrics {
                id: backWord
                font: backButton.font
                text: titleBar.longest(backButton.text)
            }
            contentItem: Label {
                id: backText
                text: backButton.text
                font.family: backButton.font.family
                font.bold: true
                font.pixelSize: titleBar.wordFit(backButton.font.pixelSize, width, backWord)
                color: Brand.textOnTitleBar
                // Smaller, then on more lines, before it is elided.
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: 11
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: TabFrame.backButton_clickHandler()
        }
    }
}
