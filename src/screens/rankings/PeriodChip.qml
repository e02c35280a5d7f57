pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// A chip of the period choice: a choice chip shows a tick while chosen, an
// action chip its icon. The choice chips are exclusive, so clicking the chosen
// one keeps it ticked, as the period stays.
AbstractButton {
    id: chip

    // A text or a sentence [text, value…] (Translated.sentence).
    required property var label
    property string iconName

    implicitHeight: 36
    implicitWidth: content.implicitWidth + 28
    focusPolicy: Qt.StrongFocus
    autoExclusive: chip.checkable
    Accessible.role: chip.checkable ? Accessible.RadioButton : Accessible.Button
    Accessible.name: Translated.sentence(chip.label)
    Accessible.checkable: chip.checkable
    Accessible.checked: chip.checked
    // Only a fresh press: the repeats of an Enter held down in a dialog that
    // closed and gave the focus back here must not click the chip.
    Keys.onPressed: (event) => {
        if (DialogKeys.confirmsOnKey(event.key, event.isAutoRepeat, false, true)) {
            event.accepted = true;
            chip.clicked();
        }
    }

    background: Rectangle {
        radius: 10
        color: chip.checked ? Qt.alpha(FlirtdexApp.theme.primary, 0.22)
                            : chip.hovered ? Qt.alpha(FlirtdexApp.theme.text, 0.06) : "transparent"
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.checked || chip.visualFocus ? FlirtdexApp.theme.primary : FlirtdexApp.theme.outline
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.checked || chip.iconName !== ""
                name: chip.checked ? "check" : chip.iconName
                size: 18
                color: FlirtdexApp.theme.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Translated.sentence(chip.label)
                font.pixelSize: 14
                color: FlirtdexApp.theme.text
            }
        }
    }
}
