pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The tags a form offers, as chips that toggle. choices are {id, name,
// selected} maps (TagChoice); a chip's objectName is the flow's objectName
// prefix followed by ".tag." and the tag's name.
Flow {
    id: chips

    required property var choices
    // The objectName prefix of the chips ("goalDialog").
    required property string namePrefix

    signal tagToggled(string tagId, bool selected)

    spacing: 8
    visible: chips.choices.length > 0

    Repeater {
        // By count: a toggle changes the choices' selection, and a model of
        // the choices themselves would build every chip anew, taking the
        // keyboard focus away.
        model: chips.choices.length
        Button {
            id: tagChip
            required property int index
            readonly property var modelData: chips.choices[tagChip.index]
            objectName: chips.namePrefix + ".tag." + tagChip.modelData.name
            checkable: true
            checked: tagChip.modelData.selected
            font.capitalization: Font.MixedCase
            text: qsTr(tagChip.modelData.name)
            contentItem: Label {
                text: tagChip.text
                color: tagChip.checked ? FlirtdexApp.theme.onPrimaryContainer : FlirtdexApp.theme.text
            }
            background: Rectangle {
                implicitHeight: 32
                radius: 8
                color: tagChip.checked ? FlirtdexApp.theme.primaryContainer : "transparent"
                border.width: tagChip.checked || tagChip.visualFocus ? 0 : 1
                border.color: FlirtdexApp.theme.outline
            }
            Accessible.name: qsTr(tagChip.modelData.name)
            // The toggle set checked itself; the state decides from now on again.
            onToggled: {
                chips.tagToggled(tagChip.modelData.id, tagChip.checked);
                tagChip.checked = Qt.binding(() => tagChip.modelData.selected);
            }
        }
    }
}
