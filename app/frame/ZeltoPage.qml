// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import Zelto
import QtQuick.Controls

// Base of every screen's page. The frame loads a page for the top entry of a tab's stack
// and passes the entry's data value; the page's controller runs its creation logic.
Page {
    id: page

    /// The data value of the push that made this screen (undefined: none).
    property var dataValue
    /// The screen type of the stack entry ("SignInView").
    property string screenType
    /// The stack this screen is on.
    property Navigator navigator: null
    /// False: the frame shows no title bar above this screen.
    property bool actionBarVisible: true
    /// Content of the title bar's navigation area (left); null leaves room for the
    /// frame's back button.
    property Component navigationContent: null
    /// Content of the title bar's action area (right), besides the frame's own buttons.
    property Component actionContent: null

    background: Rectangle { color: Brand.background }
}
