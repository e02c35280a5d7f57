pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The body count level card: level, title and a thin progress bar; a click
// shows the level dialog. It announces a rise with the level-up dialog.
ItemDelegate {
    id: card
    objectName: "bodyCountCard"

    required property bool privacy
    required property int revision

    // The shell raises the revision once it runs and the store is open; the
    // first load waits for that, so building the shell reads nothing.
    onRevisionChanged: levels.reload()

    implicitWidth: 210
    implicitHeight: 46
    topPadding: 8
    bottomPadding: 8
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Body Count Level")
    Accessible.name: qsTr("Body Count Level") + ": " + Translated.line(levels.labelParts)

    BodyCountState {
        id: levels
        privacy: card.privacy
        onLevelUp: (emoji, titleParts, parts) => levelUpDialog.show(emoji, titleParts, parts, "Weiter zur Legende")
    }

    background: Rectangle {
        radius: 12
        color: Qt.rgba(levels.color.r, levels.color.g, levels.color.b, 0.18)
        border.width: 1
        border.color: Qt.rgba(levels.color.r, levels.color.g, levels.color.b, 0.5)
    }
    contentItem: ColumnLayout {
        spacing: 6
        Label {
            objectName: "bodyCountLabel"
            Layout.fillWidth: true
            text: Translated.line(levels.labelParts)
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 5
            radius: 2.5
            color: Qt.rgba(levels.color.r, levels.color.g, levels.color.b, 0.25)
            Rectangle {
                width: parent.width * levels.progress
                height: parent.height
                radius: 2.5
                color: levels.color
            }
        }
    }

    onClicked: levelDialog.show(levels.emoji, levels.detailTitleParts, levels.detailParts, "Weiterziehen")

    MessageDialog {
        id: levelDialog
        objectName: "bodyCountDialog"
    }
    MessageDialog {
        id: levelUpDialog
        objectName: "levelUpDialog"
    }
    FocusRing {}
}
