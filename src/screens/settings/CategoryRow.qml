pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One rating category in the folded-open list: name, scale, weight and an
// edit button.
Item {
    id: row

    required property int index
    required property string name
    required property string scaleText
    required property string weightText
    required property bool isActive

    signal editRequested(int position)

    width: parent ? parent.width : 0
    implicitHeight: content.implicitHeight + 16

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 54
        anchors.rightMargin: 14
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "settings.category." + row.index
                Layout.fillWidth: true
                text: qsTr(row.name)
                elide: Text.ElideRight
                color: row.isActive ? FlirtdexApp.theme.text : FlirtdexApp.theme.textMuted
            }
            Label {
                Layout.fillWidth: true
                text: qsTr(row.scaleText)
                font.pixelSize: 12
                color: FlirtdexApp.theme.textMuted
            }
        }
        Label {
            objectName: "settings.categoryWeight." + row.index
            text: qsTr(row.weightText)
            color: FlirtdexApp.theme.textMuted
        }
        ToolButton {
            id: editButton
            objectName: "settings.categoryEditButton." + row.index
            Accessible.name: qsTr("Kategorie bearbeiten") + ": " + qsTr(row.name)
            IconTip { text: "Kategorie bearbeiten" }
            contentItem: Icon {
                name: "edit_outlined"
                size: 20
                color: FlirtdexApp.theme.primary
            }
            onClicked: row.editRequested(row.index)
            FocusRing {}
        }
    }
}
