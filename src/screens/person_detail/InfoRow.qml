pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One line of the overview: a label and its value in a rounded, outlined box,
// green when the value is known and red when it is not.
Rectangle {
    id: row

    required property string label
    // Pieces of the value, each translated alone.
    required property var value
    required property color tint

    // Fills the placeholder of a value that is one translatable text.
    property string filler: ""

    readonly property string valueText: row.filler === "" ? row.value.map(part => qsTr(part)).join("")
                                                          : Translated.filled(row.value[0], row.filler)

    implicitHeight: 52
    radius: 14
    color: FlirtdexApp.theme.card
    border.width: 1
    border.color: row.tint
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(row.label) + ": " + row.valueText

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        Rectangle {
            implicitWidth: 8
            implicitHeight: 8
            radius: 4
            color: row.tint
        }
        Label {
            text: qsTr(row.label)
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.readable(row.tint)
        }
        // The value takes all the room the label leaves, so a sentence such
        // as "Noch keine Gesamtbewertung" is not cut at a fixed width.
        Label {
            objectName: "infoValue"
            Layout.fillWidth: true
            text: row.valueText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            color: FlirtdexApp.theme.readable(row.tint)
        }
    }
}
