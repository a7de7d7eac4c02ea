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
// then a shorter label) so that the two never overlap, and a long title takes a second
// line and a smaller font rather than lose words.
ToolBar {
    id: titleBar

    required property TabContent tab
    objectName: titleBar.tab.navigator.name + "TitleBar"
    Material.foreground: Brand.textOnTitleBar
    background: Rectangle { color: Brand.titleBar }

    readonly property bool ownNavigation: titleBar.tab.page !== null && titleBar.tab.page.navigationContent !== null
    readonly property bool backShown: !titleBar.ownNavigation && titleBar.tab.selected && TabFrame.backButtonShown
    readonly property real edge: 4

    // Text fitting, done here rather than by the labels' own shrink-to-fit: that one
    // measures the height only and settles for a large font with the last line elided.
    // `widths` are the words' advances at the base size; the result is the lines that a
    // word-wrap at `scale` of that size takes in `width` (Infinity: a word is too wide).
    function linesAt(widths, space, scale, width) {
        let lines = 1, used = -1;
        for (const w of widths) {
            const ws = w * scale;
            if (ws > width)
                return Infinity;
            if (used < 0)
                used = ws;
            else if (used + space * scale + ws <= width)
                used += space * scale + ws;
            else {
                ++lines;
                used = ws;
            }
        }
        return lines;
    }
    // The least width in which the words take at most two lines at `scale`.
    function twoLineWidth(widths, space, scale) {
        const n = widths.length;
        if (n === 0)
            return 0;
        const total = widths.reduce((a, b) => a + b, 0) + (n - 1) * space;
        let best = total, first = 0;
        for (let k = 1; k < n; ++k) {
            first += widths[k - 1] + (k > 1 ? space : 0);
            best = Math.min(best, Math.max(first, total - first - space));
        }
        return best * scale;
    }
    // The largest pixel size from `base` down to `least` at which the words fit `width`
    // in `lines` lines of `lineHeight` (at the base size) within `height`; `least` if none.
    function fittingPx(widths, space, base, least, width, height, lineHeight, lines) {
        for (let px = base; px > least; --px) {
            const scale = px / base;
            const room = Math.min(lines, Math.floor(height / (lineHeight * scale)));
            if (titleBar.linesAt(widths, space, scale, width) <= room)
                return px;
        }
        return least;
    }
    function wordsOf(text) { return text.split(/\s+/).filter(w => w !== "") }

    // The title's words measured at its largest size.
    readonly property string titleText: titleBar.tab.page ? titleBar.tab.page.title : ""
    readonly property int titleMaxPx: Brand.font(18)
    readonly property int titleMinPx: 13
    readonly property real slack: 4 // measuring rounds; the label never gets less than this spare
    // The family that labels get from the style.
    Label { id: styleFont; visible: false }
    FontMetrics {
        id: titleMetrics
        font.family: styleFont.font.family
        font.bold: true
        font.pixelSize: titleBar.titleMaxPx
    }
    // advanceWidth() is a call, not a property: the font is read to follow its changes.
    readonly property var titleWidths: titleMetrics.font.pixelSize > 0 && titleMetrics.font.family !== null
                                       ? titleBar.wordsOf(titleBar.titleText).map(w => titleMetrics.advanceWidth(w)) : []
    readonly property real titleSpace: titleMetrics.font.pixelSize > 0 && titleMetrics.font.family !== null
                                       ? titleMetrics.advanceWidth(" ") : 0

    // What the title needs, and what the sides get: the action area keeps its width, the
    // back label gives way (smaller, then shorter, at last its arrow alone) before the
    // title does. The title asks for two lines at its full size while the back button
    // keeps room for a short label, and always for two lines at its least size.
    readonly property real titleWanted: {
        const full = titleBar.width - 2 * edge;
        const preferred = Math.min(titleBar.twoLineWidth(titleWidths, titleSpace, 1) + 2 * slack,
                                   full - 4 * Brand.touchTarget);
        return Math.max(preferred, Math.min(titleLeast, full - 2 * Brand.touchTarget));
    }
    // Two lines at the least size, with the room that measuring may lack.
    readonly property real titleLeast: titleBar.twoLineWidth(titleWidths, titleSpace, titleMinPx / titleMaxPx) + 2 * slack
    readonly property string backLabel: LocaleFormat.backLabel(ZELTO_Mobile.backBtnLbl)
    FontMetrics {
        id: backMetrics
        font.family: styleFont.font.family
        font.bold: true
        font.pixelSize: Brand.font(14)
    }
    readonly property real backPadding: 16
    // The back button's width with its whole label on one line.
    readonly property real backWanted: backShown && backMetrics.font.pixelSize > 0 && backMetrics.font.family !== null
                                       ? Math.max(Brand.touchTarget, backMetrics.advanceWidth("\u2039 " + backLabel) + backPadding + slack)
                                       : 0
    readonly property real rightWidth: actions.implicitWidth
    readonly property real sideWidth: Math.max(rightWidth, Math.min(backWanted, (titleBar.width - 2 * edge - titleWanted) / 2))
    // Where wide actions leave a centred title too little room, it takes what lies between
    // the back button (down to its arrow) and the actions.
    readonly property bool offCentre: titleBar.titleText !== "" && titleBar.width - 2 * (edge + sideWidth) < titleLeast
    readonly property real navRoom: offCentre
                                    ? Math.max(Brand.touchTarget, titleBar.width - 2 * edge - rightWidth - titleLeast)
                                    : Math.max(Brand.touchTarget, sideWidth)

    // The title is centred on the whole bar unless that would cost it words.
    Label {
        id: titleLabel
        objectName: titleBar.tab.navigator.name + "Title"
        x: titleBar.offCentre ? titleBar.edge + (titleBar.backShown ? navigation.width : 0) : titleBar.edge + titleBar.sideWidth
        width: Math.max(0, titleBar.offCentre ? titleBar.width - x - titleBar.edge - titleBar.rightWidth
                                              : titleBar.width - 2 * (titleBar.edge + titleBar.sideWidth))
        height: parent.height
        text: titleBar.titleText
        visible: !titleBar.ownNavigation
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: titleBar.fittingPx(titleBar.titleWidths, titleBar.titleSpace, titleBar.titleMaxPx, titleBar.titleMinPx,
                                           width - titleBar.slack, height, titleMetrics.height, 2)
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
                                      : Math.min(implicitWidth, titleBar.navRoom)
        sourceComponent: titleBar.ownNavigation
                         ? titleBar.tab.page.navigationContent
                         : (titleBar.backShown ? backButtonComponent : null)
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
            readonly property string label: titleBar.backLabel
            // The room the label gets: what the side leaves after the arrow's padding.
            readonly property real room: Math.max(0, titleBar.navRoom - titleBar.backPadding - titleBar.slack)
            readonly property int leastPx: 11
            function fits(text) {
                if (backMetrics.font.pixelSize <= 0 || backMetrics.font.family === null)
                    return false;
                const widths = titleBar.wordsOf("\u2039 " + text).map(w => backMetrics.advanceWidth(w));
                return titleBar.linesAt(widths, backMetrics.advanceWidth(" "), leastPx / backMetrics.font.pixelSize, room) <= 2;
            }
            // Where the whole label cannot fit, even smaller and on two lines, the generic
            // one stands in, then the arrow alone: shortened, never cut off.
            readonly property string shown: fits(label) ? label
                                                        : fits(LocaleFormat.backLabel("Back")) ? LocaleFormat.backLabel("Back") : ""
            text: shown === "" ? "\u2039" : "\u2039 " + shown
            Accessible.name: qsTr("Back to %1").arg(label)
            font.bold: true
            font.capitalization: Font.MixedCase
            implicitWidth: Math.max(Brand.touchTarget, backText.implicitWidth + leftPadding + rightPadding)
            // Never taller than the bar: a large text fits itself to it, and has the bar's
            // whole height to do so.
            implicitHeight: titleBar.height
            topPadding: 0
            bottomPadding: 0
            contentItem: Label {
                id: backText
                text: backButton.text
                font.bold: true
                font.pixelSize: {
                    if (backMetrics.font.pixelSize <= 0 || backMetrics.font.family === null)
                        return backButton.leastPx;
                    const widths = titleBar.wordsOf(backButton.text).map(w => backMetrics.advanceWidth(w));
                    return titleBar.fittingPx(widths, backMetrics.advanceWidth(" "), backMetrics.font.pixelSize, backButton.leastPx,
                                              backButton.room, backButton.availableHeight, backMetrics.height, 2);
                }
                color: Brand.textOnTitleBar
                // Smaller, then on two lines; elided only should the measuring be wrong.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: TabFrame.backButton_clickHandler()
        }
    }
}
