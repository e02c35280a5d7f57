pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The chart commentary under the ranking: what moved over the period, or,
// without stored comparison data, that they are collected from now on.
Rectangle {
    id: card

    required property bool hasComparison
    // The heading as a sentence, the text as the parts of a line (Translated).
    required property var heading
    required property var pieces

    implicitHeight: column.implicitHeight + 32
    radius: FlirtdexApp.theme.cardRadius
    color: card.hasComparison ? Qt.alpha(FlirtdexApp.theme.primaryContainer, 0.35) : FlirtdexApp.theme.card
    border.width: 1
    border.color: card.hasComparison ? Qt.alpha(FlirtdexApp.theme.primary, 0.35) : FlirtdexApp.theme.cardBorder
    Accessible.role: Accessible.StaticText
    Accessible.name: Translated.sentence(card.heading) + ". " + Translated.line(card.pieces)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            spacing: 10
            Icon {
                name: card.hasComparison ? "mic_rounded" : "mic_none_outlined"
                size: 24
                color: FlirtdexApp.theme.primary
            }
            Label {
                objectName: "rankings.commentaryHeading"
                Layout.fillWidth: true
                text: Translated.sentence(card.heading)
                font.pixelSize: 17
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.text
            }
        }
        Label {
            objectName: "rankings.commentaryText"
            Layout.fillWidth: true
            text: Translated.line(card.pieces)
            wrapMode: Text.Wrap
            lineHeight: 1.2
            color: FlirtdexApp.theme.text
        }
    }
}
