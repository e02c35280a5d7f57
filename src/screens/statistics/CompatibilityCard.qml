pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One compatibility profile: collapsed, the score in its colour, the name
// and the data basis; a tap (or Enter on the current card) expands the
// factors, strengths, frictions and missing data.
Rectangle {
    id: card

    required property int index
    required property string name
    required property bool ended
    required property string band
    required property string scoreText
    required property string basisLine
    required property string scoreLine
    required property var factors
    required property var strengths
    required property var frictions
    required property var missing

    property bool expanded: false
    // The list has the keyboard focus, not the card: the current card shows it.
    readonly property bool highlighted: card.ListView.isCurrentItem && (card.ListView.view?.activeFocus ?? false)
    // The score's colour; the band is chosen on the unrounded score.
    readonly property color scoreColor: card.band === "green" ? "#4ee6a8"
                                        : card.band === "yellow" ? "#ffd166" : FlirtdexApp.theme.error

    objectName: "compatibility.card." + card.index
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: column.implicitHeight + 28
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    // Unfolds a folded card and folds an unfolded one.
    function fold(): void {
        card.expanded = !card.expanded;
    }

    border.width: card.highlighted ? 2 : 1
    border.color: card.highlighted ? FlirtdexApp.theme.primary : FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 12

        AbstractButton {
            id: toggle
            objectName: "compatibility.toggle." + card.index
            Layout.fillWidth: true
            implicitHeight: head.implicitHeight
            focusPolicy: Qt.NoFocus
            onClicked: card.fold()
            Accessible.role: Accessible.Button
            Accessible.name: qsTr(card.name) + ", " + card.scoreText + ", "
                             + Translated.pieces(card.basisLine)
            Accessible.checkable: true
            Accessible.checked: card.expanded

            contentItem: Item {}
            RowLayout {
                id: head
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 14

                Rectangle {
                    implicitWidth: 56
                    implicitHeight: 56
                    radius: 28
                    color: Qt.alpha(card.scoreColor, 0.18)
                    Label {
                        objectName: "compatibility.score"
                        anchors.centerIn: parent
                        text: card.scoreText
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: card.scoreColor
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        spacing: 6
                        Label {
                            objectName: "compatibility.name"
                            text: qsTr(card.name)
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                            color: FlirtdexApp.theme.text
                        }
                        Icon {
                            visible: card.ended
                            name: "block_flipped"
                            size: 18
                            color: "#ff5252"
                            HoverHandler { id: endedHover }
                            ToolTip.visible: endedHover.hovered
                            ToolTip.text: qsTr("Kontakt beendet · aus dem Rennen")
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Translated.pieces(card.basisLine)
                        font.pixelSize: 13
                        elide: Text.ElideRight
                        color: FlirtdexApp.theme.textMuted
                    }
                }
                Icon {
                    name: card.expanded ? "expand_less" : "expand_more"
                    size: 26
                    color: FlirtdexApp.theme.textMuted
                }
            }
        }

        ColumnLayout {
            objectName: "compatibility.details"
            Layout.fillWidth: true
            visible: card.expanded
            spacing: 10

            Label {
                Layout.fillWidth: true
                visible: card.ended
                text: qsTr("Kontakt beendet – dieses Profil wird nicht als möglicher Match gewertet.")
                wrapMode: Text.Wrap
                color: FlirtdexApp.theme.error
            }
            Label {
                objectName: "compatibility.scoreLine"
                Layout.fillWidth: true
                text: Translated.pieces(card.scoreLine)
                font.weight: Font.DemiBold
                color: FlirtdexApp.theme.text
            }
            Repeater {
                model: card.factors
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
                        color: Qt.alpha(card.scoreColor, 0.13)
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, factor.modelData.fill))
                            height: parent.height
                            radius: 4
                            color: card.scoreColor
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Translated.pieces(factor.modelData.detail)
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        color: FlirtdexApp.theme.textMuted
                    }
                }
            }
            CompatibilityLines {
                Layout.fillWidth: true
                caption: "Passt aktuell gut"
                lines: card.strengths
                icon: "check_circle_outline"
                iconColor: "#4ee6a8"
            }
            CompatibilityLines {
                Layout.fillWidth: true
                caption: "Mögliche Reibungspunkte"
                lines: card.frictions
                icon: "tips_and_updates_outlined"
                iconColor: "#ffd166"
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: card.missing.length > 0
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
                        model: card.missing
                        ProfileChip {
                            id: missingChip
                            required property string modelData
                            label: missingChip.modelData
                        }
                    }
                }
            }
        }
    }
}
