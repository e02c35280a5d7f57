import QtQuick
import QtQuick.Controls
import Flirtdex

// The switch of a settings row that turns something on or off. It shows the
// row's `on` as the state gives it: a click asks for the change, and the
// switch follows the stored value.
ToggleSwitch {
    id: toggle

    required property SettingsRow row

    objectName: toggle.row.objectName + ".switch"
    checked: toggle.row.on
    focusPolicy: Qt.NoFocus
    Accessible.ignored: true
    onToggled: {
        toggle.row.switched(toggle.checked);
        toggle.checked = Qt.binding(() => toggle.row.on);
    }
}
