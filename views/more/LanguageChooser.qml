// SPDX-FileCopyrightText: 2026 The Zelto Mobile developers
// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto
import Zelto.Views

// The language pick of the More tab: the system's language, English or Canadian French.
// Each language is named in itself, so that a customer finds theirs whatever is shown.
// The pick applies at once.
ColumnLayout {
    id: chooser
    required property SettingsView settings
    spacing: 0

    readonly property var choices: [
        { name: "languageSystem", value: "", label: qsTr("System language") },
        { name: "languageEnglish", value: "en", label: "English" },   // its own name: not translated
        { name: "languageFrench", value: "fr", label: "Français" }    // its own name: not translated
    ]

    Label {
        objectName: "languageLbl"
        Layout.fillWidth: true
        leftPadding: Brand.margin
        topPadding: Brand.spacing
        text: qsTr("Language")
        font.pixelSize: Brand.font(16)
        font.bold: true
        color: Brand.text
    }
    Repeater {
        model: chooser.choices
        RadioButton {
            id: choice
            required property var modelData
            objectName: modelData.name
            Layout.fillWidth: true
            leftPadding: Brand.margin
            text: modelData.label
            // On more lines rather than wider than the window (large text).
            contentItem: Label {
                leftPadding: choice.indicator.width + choice.spacing
                text: choice.text
                font: choice.font
                color: Brand.text
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
            }
            checked: chooser.settings.languageChoice === modelData.value
            Accessible.name: text
            onClicked: chooser.settings.chooseLanguage(modelData.value)
        }
    }
}
