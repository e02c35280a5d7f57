pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// One row of a settings section: an icon, a title and a second line, ending
// in an arrow (arrow: opens something), a switch (toggle) or nothing
// (information only). A switch shows `on` as its state gives it: a
// click asks for the change (switched) and the row follows the stored value.
// Plain items and texts rather than a styled delegate and layouts: the page
// builds eighteen of them on its first visit.
Item {
    id: row

    required property string iconName
    required property string label
    // The second line; "%1" in it is filled with detailFilled.
    property string detail
    property string detailFilled
    property bool arrow: false
    property bool toggle: false
    property bool on: false
    property string endIcon: "chevron_right"
    property int leftPadding: 18
    readonly property bool interactive: row.arrow || row.toggle

    signal clicked()
    signal switched(bool on)

    width: parent ? parent.width : 0
    implicitHeight: Math.max(texts.implicitHeight, switchLoader.height, 24) + 24
    activeFocusOnTab: row.interactive
    Accessible.role: row.toggle ? Accessible.CheckBox : (row.arrow ? Accessible.Button : Accessible.StaticText)
    Accessible.checkable: row.toggle
    Accessible.checked: row.on
    Accessible.name: qsTr(row.label)
    Accessible.description: Translated.filled(row.detail, row.detailFilled)
    Accessible.onPressAction: row.clicked()
    Accessible.onToggleAction: row.clicked()
    onClicked: if (row.toggle) row.switched(!row.on)
    Keys.onReturnPressed: (event) => { if (!event.isAutoRepeat) row.clicked(); }
    Keys.onEnterPressed: (event) => { if (!event.isAutoRepeat) row.clicked(); }
    Keys.onSpacePressed: row.clicked()

    // Hover, press and the keyboard focus tint the row, inset so that the
    // tint stays inside the section card's rounded corners.
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        radius: 12
        visible: row.interactive && (area.containsMouse || area.pressed || row.activeFocus)
        color: area.pressed ? FlirtdexApp.theme.primaryContainer : FlirtdexApp.theme.field
        border.width: row.activeFocus ? 2 : 0
        border.color: FlirtdexApp.theme.focusRing
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: row.interactive
        hoverEnabled: row.interactive
        onClicked: row.clicked()

        Icon {
            id: icon
            x: row.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            name: row.iconName
            size: 22
            color: FlirtdexApp.theme.textMuted
        }
        Column {
            id: texts
            x: icon.x + icon.size + 14
            // From sizes known before anything is laid out: the switch is
            // loaded last, and a text whose width changes is laid out again.
            width: row.width - 14 - texts.x - (row.toggle ? 56 + 14 : 0) - (end.visible ? end.size + 14 : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: row.objectName + ".title"
                width: parent.width
                text: qsTr(row.label)
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: FlirtdexApp.theme.text
            }
            Text {
                objectName: row.objectName + ".detail"
                width: parent.width
                visible: row.detail !== ""
                text: Translated.filled(row.detail, row.detailFilled)
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: FlirtdexApp.theme.textMuted
            }
        }
        // Built only in the rows that switch something: most rows do not,
        // and the page opens faster without their hidden switches.
        Loader {
            id: switchLoader
            x: row.width - 14 - switchLoader.width
            anchors.verticalCenter: parent.verticalCenter
            visible: row.toggle
            Component.onCompleted: {
                if (row.toggle)
                    switchLoader.setSource("RowSwitch.qml", { row: row });
            }
        }
        Icon {
            id: end
            x: row.width - 14 - end.width
            anchors.verticalCenter: parent.verticalCenter
            visible: row.arrow && row.endIcon !== ""
            name: row.endIcon
            size: 22
            color: FlirtdexApp.theme.textMuted
        }
    }
}
