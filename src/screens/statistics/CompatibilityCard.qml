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
    // Sentences [text, value…] (Translated.sentence).
    required property var basisLine
    required property var scoreLine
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
    implicitHeight: toggle.height + (card.expanded ? details.height + 12 : 0) + 28
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    // Unfolds a folded card and folds an unfolded one.
    function fold(): void {
        card.expanded = !card.expanded;
    }

    border.width: card.highlighted ? 2 : 1
    border.color: card.highlighted ? FlirtdexApp.theme.primary : FlirtdexApp.theme.cardBorder

    // The head: plain items and texts, as the list builds one per visible
    // card. The content lies inside the mouse area, so the card stays
    // hovered over the ended mark.
    MouseArea {
        id: toggle
        objectName: "compatibility.toggle." + card.index
        x: 14
        y: 14
        width: card.width - 28
        height: Math.max(scoreBadge.height, headTexts.height)
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.fold()
        Accessible.role: Accessible.Button
        Accessible.name: qsTr(card.name) + ", " + card.scoreText + ", "
                         + Translated.sentence(card.basisLine)
        Accessible.checkable: true
        Accessible.checked: card.expanded
        Accessible.onPressAction: card.fold()

        Rectangle {
            id: scoreBadge
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            height: 56
            radius: 28
            color: Qt.alpha(card.scoreColor, 0.18)
            Text {
                objectName: "compatibility.score"
                anchors.centerIn: parent
                text: card.scoreText
                font.pixelSize: 16
                font.weight: Font.Bold
                color: FlirtdexApp.theme.readable(card.scoreColor)
            }
        }
        Column {
            id: headTexts
            x: scoreBadge.width + 14
            width: foldIcon.x - 14 - headTexts.x
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                id: nameLine
                width: headTexts.width
                spacing: 6
                Text {
                    objectName: "compatibility.name"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, nameLine.width - (endedMark.visible ? endedMark.size + 6 : 0))
                    text: qsTr(card.name)
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    color: FlirtdexApp.theme.text
                }
                Icon {
                    id: endedMark
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.ended
                    name: "block_flipped"
                    size: 18
                    color: "#ff5252"
                    HoverHandler { id: endedHover }
                    ToolTip.visible: endedHover.hovered
                    ToolTip.text: qsTr("Kontakt beendet · aus dem Rennen")
                }
            }
            Text {
                width: headTexts.width
                text: Translated.sentence(card.basisLine)
                font.pixelSize: 13
                elide: Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
        }
        Icon {
            id: foldIcon
            x: toggle.width - foldIcon.size
            anchors.verticalCenter: parent.verticalCenter
            name: card.expanded ? "expand_less" : "expand_more"
            size: 26
            color: FlirtdexApp.theme.textMuted
        }
    }

    // The factors, strengths, frictions and missing data, built the first
    // time the card unfolds, then kept.
    Loader {
        id: details
        x: 14
        y: toggle.y + toggle.height + 12
        width: card.width - 28
        visible: card.expanded
    }
    onExpandedChanged: {
        if (card.expanded && details.status === Loader.Null)
            details.setSource("CompatibilityDetails.qml", { card: card });
    }
}
