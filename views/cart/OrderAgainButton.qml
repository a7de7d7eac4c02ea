// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Zelto

// "Order these again": the lines of an earlier order (its date, or the current week's)
// go into the selected date's cart as unsent changes.
PrimaryButton {
    id: control
    objectName: "btnOrderAgain"
    /// The earlier order's date ("yyyy-MM-dd"), unless currentWeek.
    property string date: ""
    property bool currentWeek: false
    /// The earlier order's date as shown, for its accessible name.
    property string dateLabel: ""
    secondary: true
    implicitHeight: Math.max(Brand.touchTarget, implicitContentHeight + topPadding + bottomPadding)
    enabled: !OrderAgain.busy && ZELTO_Mobile.ordersLoaded && ZELTO_Mobile.loggedIn
    text: OrderAgain.busy ? qsTr("Checking the catalogue\u2026") : qsTr("Order these again")
    Accessible.name: dateLabel !== "" ? qsTr("Order these again: %1").arg(dateLabel) : qsTr("Order these again")
    onClicked: currentWeek ? OrderAgain.orderCurrentWeek() : OrderAgain.orderDate(date)
}
