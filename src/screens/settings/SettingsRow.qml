pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// One row of a settings section: an icon, a title and a second line, ending
// in an arrow (arrow: opens something), a switch (toggle) or nothing
// (information only). A switch shows `on` as its state gives it: a
// click asks for the change (switched) and the row follows the stored value.
ItemDelegate {
    id: row

    required property string iconName
    required property string label
    property string detail
    property bool arrow: false
    property bool toggle: false
    property bool on: false
    property string endIcon: "chevron_right"
    readonly property bool interactive: row.arrow || row.toggle

    signal switched(bool on)

    Layout.fillWidth: true
    focusPolicy: row.interactive ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: row.interactive
    leftPadding: 18
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
    Accessible.role: row.toggle ? Accessible.CheckBox : (row.arrow ? Accessible.Button : Accessible.StaticText)
    Accessible.checkable: row.toggle
    Accessible.checked: row.on
    Accessible.name: qsTr(row.label)
    Accessible.description: qsTr(row.detail)
    onClicked: if (row.toggle) row.switched(!row.on)
    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    // qmllint disable deferred-property-id
    contentItem: RowLayout {
        spacing: 14

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: row.iconName
            size: 22
            color: FlirtdexApp.theme.textMuted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: row.objectName + ".title"
                Layout.fillWidth: true
                text: qsTr(row.label)
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: FlirtdexApp.theme.text
            }
            Label {
                objectName: row.objectName + ".detail"
                Layout.fillWidth: true
                visible: row.detail !== ""
                text: qsTr(row.detail)
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: FlirtdexApp.theme.textMuted
            }
        }
        // Built only in the rows that switch something: most rows do not,
        // and the page opens faster without their hidden switches.
        Loader {
            id: switchLoader
            visible: row.toggle
            Component.onCompleted: {
                if (row.toggle)
                    switchLoader.setSource("RowSwitch.qml", { row: row });
            }
        }
        Icon {
            visible: row.arrow
            name: row.endIcon
            size: 22
            color: FlirtdexApp.theme.textMuted
        }
    }
}
