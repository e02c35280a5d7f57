pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The unfolded part of a compatibility card: the factors as bars, the
// strengths, the frictions and the missing data. Built the first time its
// card unfolds.
ColumnLayout {
    id: details

    required property CompatibilityCard card

    objectName: "compatibility.details"
    spacing: 10

    Label {
        Layout.fillWidth: true
        visible: details.card.ended
        text: qsTr("Kontakt beendet – dieses Profil wird nicht als möglicher Match gewertet.")
        wrapMode: Text.Wrap
        color: FlirtdexApp.theme.error
    }
    Label {
        objectName: "compatibility.scoreLine"
        Layout.fillWidth: true
        text: Translated.sentence(details.card.scoreLine)
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
    Repeater {
        model: details.card.factors
        ColumnLayout {
            id: factor
            required property var modelData
            Layout.fillWidth: true
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr(factor.modelData.label) + ": " + factor.modelData.valueText
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: qsTr(factor.modelData.label)
                    color: FlirtdexApp.theme.text
                }
                Label {
                    text: factor.modelData.valueText
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.text
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 8
                radius: 4
                color: Qt.alpha(details.card.scoreColor, 0.13)
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, factor.modelData.fill))
                    height: parent.height
                    radius: 4
                    color: details.card.scoreColor
                }
            }
            Label {
                Layout.fillWidth: true
                text: Translated.sentence(factor.modelData.detail)
                font.pixelSize: 12
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.textMuted
            }
        }
    }
    CompatibilityLines {
        Layout.fillWidth: true
        caption: "Passt aktuell gut"
        lines: details.card.strengths
        icon: "check_circle_outline"
        iconColor: "#4ee6a8"
    }
    CompatibilityLines {
        Layout.fillWidth: true
        caption: "Mögliche Reibungspunkte"
        lines: details.card.frictions
        icon: "tips_and_updates_outlined"
        iconColor: "#ffd166"
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: details.card.missing.length > 0
        spacing: 6
        Label {
            text: qsTr("Für ein faireres Bild noch ergänzen")
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: details.card.missing
                ProfileChip {
                    id: missingChip
                    required property var modelData
                    label: Translated.line(missingChip.modelData)
                }
            }
        }
    }
}
