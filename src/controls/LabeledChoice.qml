pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A choice among a few entries, drawn as a filled field with its label above
// and an icon inside. Entries are maps; textRole names their shown text, which
// is translated, and valueRole their value.
ColumnLayout {
    id: labeled

    required property string label
    property string icon
    property alias model: box.model
    property alias textRole: box.textRole
    property alias valueRole: box.valueRole
    property alias currentIndex: box.currentIndex
    readonly property alias currentValue: box.currentValue
    property alias choice: box
    // What the choice still needs, under it (nothing to choose from, say).
    property string hint

    signal activated(var value)

    spacing: 4

    FieldLabel {
        text: qsTr(labeled.label)
        focused: box.activeFocus || box.down
    }
    ComboBox {
        id: box
        objectName: labeled.objectName + "Input"
        Layout.fillWidth: true
        topInset: 0
        bottomInset: 0
        // The shown text has its own 12 px inside: it starts where a text
        // field's text starts.
        leftPadding: labeled.icon !== "" ? 32 : 2
        rightPadding: 14 + (box.indicator ? box.indicator.width : 0)
        displayText: qsTr(box.currentText)
        Accessible.name: qsTr(labeled.label)
        background: FieldBackground {
            focused: box.activeFocus || box.down
            icon: labeled.icon
        }
        delegate: MenuItem {
            id: entry
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : implicitWidth
            text: qsTr(entry.modelData[box.textRole])
            highlighted: box.highlightedIndex === entry.index
        }
        onActivated: labeled.activated(box.currentValue)
    }
    FieldHint {
        objectName: labeled.objectName + "Hint"
        text: qsTr(labeled.hint)
    }
}
