// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// Above every screen of a signed-in customer while the service cannot be reached: what
// still works and what waits. Once the service answers again it says so for a moment.
Rectangle {
    id: banner
    objectName: "offlineBanner"

    readonly property bool offline: ZELTO_Mobile.offline
    property bool backOnline: false
    /// How long "back online" stays.
    property int backOnlineMs: 4000

    visible: ZELTO_Mobile.loggedIn && (offline || backOnline)
    implicitHeight: visible ? notice.implicitHeight + 2 * Brand.spacing : 0
    color: offline ? Brand.offline : Brand.primaryDark

    onOfflineChanged: {
        // Only a customer who was told of the outage is told of its end.
        backOnline = !offline && ZELTO_Mobile.loggedIn;
        if (backOnline)
            backOnlineTimer.restart();
        else
            backOnlineTimer.stop();
    }

    Timer {
        id: backOnlineTimer
        interval: banner.backOnlineMs
        onTriggered: banner.backOnline = false
    }

    Label {
        id: notice
        objectName: banner.offline ? "lblOffline" : "lblBackOnline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Brand.margin
        anchors.rightMargin: Brand.margin
        text: banner.offline
              ? qsTr("You are offline. You can browse what you saw and change your cart; sending the order waits for the connection.")
              : qsTr("You are back online.")
        color: banner.offline ? Brand.textOnOffline : Brand.textOnPrimary
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: notice.text
}
