// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
pragma Singleton
import QtQuick
import Zelto

// The app's colours and sizes, shared by the frame and the screens: every colour of a page
// is one of these tokens, in a light and a dark set (Appearance says which), and every text
// size goes through font(). Each set keeps the brand's hues (green, orange, the calendar's
// cyan) in shades that give every text of `textPairs` its contrast.
QtObject {
    id: brand

    // The look the settings (theme, fontScale) or the system ask for.
    readonly property bool dark: Appearance.dark
    readonly property real fontScale: Appearance.fontScale

    /// A text size in pixels at the customer's text size (`px` at the default size).
    function font(px) { return Math.round(px * brand.fontScale) }

    readonly property var lightSet: ({
        background: "#F7F9F4",
        surface: "#FFFFFF",
        raised: "#FFFFFF",            // pop-up cards
        text: "#1F2A1F",
        mutedText: "#5C685C",
        divider: "#DCE3D8",
        primary: "#1B7A3A",           // brand green, filled (textOnPrimary on it)
        textOnPrimary: "#FFFFFF",
        primaryDark: "#17622F",       // green text and links; a pressed fill
        primaryLight: "#E6F4EA",      // green tint behind text
        accent: "#A84E00",            // orange: special prices, filled with textOnAccent
        textOnAccent: "#FFFFFF",
        danger: "#C62828",            // red text, filled with textOnDanger
        textOnDanger: "#FFFFFF",
        titleBar: "#1B7A3A",
        textOnTitleBar: "#FFFFFF",
        tabSelected: "#17622F",
        tabUnselected: "#5C685C",
        disabled: "#E1E6DE",          // a disabled button's fill
        disabledText: "#566156",
        scrim: "#E0142914",           // behind a notice
        busyScrim: "#59000000",
        pictureDim: "transparent",    // over a light background picture
        offline: "#1F2A1F",           // the offline banner
        textOnOffline: "#FFFFFF",
        // The calendar's day looks: tone (a selected day's fill, with textOnTone on it), tint
        // (a day's fill, with ink on it), legend (the legend's text on the surface).
        editTone: "#00739A", editTint: "#D6F4FF", editInk: "#005A78", editLegend: "#00668A",
        placeTone: "#B000A9", placeTint: "#FBE3FA", placeInk: "#7C0077", placeLegend: "#A0009A",
        freeTone: "#4E7A25", freeTint: "#E5F0DA", freeInk: "#36561B", freeLegend: "#46701F",
        viewTone: "#6B6B6B", viewTint: "#ECECEC", viewInk: "#3F3F3F", viewLegend: "#5E5E5E",
        textOnTone: "#FFFFFF",
        noOrderInk: "#687068",        // days that cannot be picked: quiet, still readable
        // Category initials (textOnTone on them), the brand's hues first.
        categoryTints: ["#1B7A3A", "#A84E00", "#2F6690", "#7D4A99", "#B0332A", "#0E7664", "#806800"]
    })

    readonly property var darkSet: ({
        background: "#111511",
        surface: "#1B211C",
        raised: "#242B25",
        text: "#E4EBE4",
        mutedText: "#A6B2A7",
        divider: "#3A453B",
        primary: "#5DBB77",
        textOnPrimary: "#0B1F11",
        primaryDark: "#7ED495",
        primaryLight: "#1F3526",
        accent: "#F5A55A",
        textOnAccent: "#2B1400",
        danger: "#FF8A80",
        textOnDanger: "#2A0400",
        titleBar: "#1A3A24",
        textOnTitleBar: "#E4EBE4",
        tabSelected: "#7ED495",
        tabUnselected: "#A6B2A7",
        disabled: "#2C332D",
        disabledText: "#A0AAA1",
        scrim: "#E0050805",
        busyScrim: "#80000000",
        pictureDim: "#D9111511",
        offline: "#E4EBE4",
        textOnOffline: "#111511",
        editTone: "#4CC9F5", editTint: "#0F3442", editInk: "#8FDCF8", editLegend: "#4CC9F5",
        placeTone: "#F07BEA", placeTint: "#3E1A3C", placeInk: "#F5A9F1", placeLegend: "#F07BEA",
        freeTone: "#9CCB6B", freeTint: "#263419", freeInk: "#BFE09C", freeLegend: "#9CCB6B",
        viewTone: "#B5B5B5", viewTint: "#2E2E2E", viewInk: "#D6D6D6", viewLegend: "#B5B5B5",
        textOnTone: "#111111",
        noOrderInk: "#8C968D",
        categoryTints: ["#5DBB77", "#F5A55A", "#7FB6E0", "#C39BD8", "#F08A80", "#5CCDB8", "#D9C25A"]
    })

    /// The set in use.
    readonly property var set: dark ? darkSet : lightSet

    readonly property color background: set.background
    readonly property color surface: set.surface
    readonly property color raised: set.raised
    readonly property color text: set.text
    readonly property color mutedText: set.mutedText
    readonly property color divider: set.divider
    readonly property color primary: set.primary
    readonly property color textOnPrimary: set.textOnPrimary
    readonly property color primaryDark: set.primaryDark
    readonly property color primaryLight: set.primaryLight
    readonly property color accent: set.accent
    readonly property color textOnAccent: set.textOnAccent
    readonly property color danger: set.danger
    readonly property color textOnDanger: set.textOnDanger
    readonly property color titleBar: set.titleBar
    readonly property color textOnTitleBar: set.textOnTitleBar
    readonly property color tabSelected: set.tabSelected
    readonly property color tabUnselected: set.tabUnselected
    readonly property color disabled: set.disabled
    readonly property color disabledText: set.disabledText
    readonly property color scrim: set.scrim
    readonly property color busyScrim: set.busyScrim
    readonly property color pictureDim: set.pictureDim
    readonly property color offline: set.offline
    readonly property color textOnOffline: set.textOnOffline
    readonly property color textOnTone: set.textOnTone
    readonly property color noOrderInk: set.noOrderInk
    readonly property color link: set.primaryDark
    /// No colour at all (an invisible fill or border).
    readonly property color none: "transparent"
    readonly property var categoryTints: set.categoryTints

    /// The look of a calendar skin's base name ("EditOrderSkin"): tone, tint, ink, legend.
    function dayLook(skin) {
        const s = brand.set;
        switch (skin) {
        case "EditOrderSkin": return { tone: s.editTone, tint: s.editTint, ink: s.editInk, legend: s.editLegend, mark: "dot" };
        case "PlaceOrderSkin": return { tone: s.placeTone, tint: s.placeTint, ink: s.placeInk, legend: s.placeLegend, mark: "" };
        case "FreeDeliveryOrderSkin": return { tone: s.freeTone, tint: s.freeTint, ink: s.freeInk, legend: s.freeLegend, mark: "star" };
        case "ViewOrderSkin": return { tone: s.viewTone, tint: s.viewTint, ink: s.viewInk, legend: s.viewLegend, mark: "ring" };
        case "Header": return { tone: "transparent", tint: "transparent", ink: s.mutedText, legend: s.mutedText, mark: "" };
        default: return { tone: "transparent", tint: "transparent", ink: s.noOrderInk, legend: s.text, mark: "" };
        }
    }

    /// Every text colour (ink) and the background it is shown on (on), by token name ("large": only
    /// large text, 18.66 px bold or 24 px and more, uses the pair). The contrast test reads
    /// them in both sets; a page that shows a new pair adds it here.
    readonly property var textPairs: [
        { ink: "text", on: "background" }, { ink: "text", on: "surface" }, { ink: "text", on: "raised" },
        { ink: "text", on: "primaryLight" },
        { ink: "mutedText", on: "background" }, { ink: "mutedText", on: "surface" }, { ink: "mutedText", on: "raised" },
        { ink: "mutedText", on: "primaryLight" },
        { ink: "primaryDark", on: "background" }, { ink: "primaryDark", on: "surface" },
        { ink: "primaryDark", on: "raised" }, { ink: "primaryDark", on: "primaryLight" },
        { ink: "textOnPrimary", on: "primary" }, { ink: "textOnPrimary", on: "primaryDark" },
        { ink: "primary", on: "primaryLight" },
        { ink: "accent", on: "background" }, { ink: "accent", on: "surface" }, { ink: "accent", on: "primaryLight" },
        { ink: "textOnAccent", on: "accent" },
        { ink: "danger", on: "background" }, { ink: "danger", on: "surface" }, { ink: "danger", on: "raised" },
        { ink: "danger", on: "primaryLight" },
        { ink: "textOnDanger", on: "danger" },
        { ink: "textOnTitleBar", on: "titleBar" },
        { ink: "tabSelected", on: "surface" }, { ink: "tabUnselected", on: "surface" },
        { ink: "disabledText", on: "disabled" }, { ink: "disabledText", on: "surface" },
        { ink: "disabledText", on: "raised" },
        { ink: "textOnOffline", on: "offline" },
        { ink: "textOnTone", on: "editTone" }, { ink: "textOnTone", on: "placeTone" },
        { ink: "textOnTone", on: "freeTone" }, { ink: "textOnTone", on: "viewTone" },
        { ink: "editInk", on: "editTint" }, { ink: "placeInk", on: "placeTint" },
        { ink: "freeInk", on: "freeTint" }, { ink: "viewInk", on: "viewTint" },
        { ink: "editLegend", on: "surface" }, { ink: "placeLegend", on: "surface" },
        { ink: "freeLegend", on: "surface" }, { ink: "viewLegend", on: "surface" },
        { ink: "noOrderInk", on: "surface" },
        { ink: "textOnTone", on: "categoryTints" }
    ]

    readonly property int spacing: 12
    readonly property int margin: 20
    readonly property int radius: 10
    /// Grows with the text, so that a title at twice the size still fits.
    readonly property int titleBarHeight: Math.max(52, font(18) + 30)

    // Cart and catalogue controls
    readonly property int touchTarget: 48           // the least edge of anything tappable
    readonly property int wideWidth: 700            // from here on a screen lays out side by side
    readonly property int productCellWidth: 360     // the catalogue grid's narrowest cell
    readonly property color disabledFill: disabled
    readonly property int iconSize: 26              // order again and favourites' icons
    readonly property int formMaxWidth: 560         // the widest readable form

    // Forms on wide windows
    readonly property int formColumnsWidth: 720     // from here on a long form pairs its fields
    readonly property int formWideMaxWidth: 960     // the widest form of two columns
    // Text at twice the size
    readonly property int productCellHeight: 168    // the catalogue grid's least cell height
    readonly property int rowHeight: 72             // a list row's least height
}
