pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Flirtdex

// A card of the person page: a rounded, outlined box around a column.
Rectangle {
    id: card

    default property alias cardItems: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 32
    radius: FlirtdexApp.theme.cardRadius
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: FlirtdexApp.theme.cardBorder

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
    }
}
