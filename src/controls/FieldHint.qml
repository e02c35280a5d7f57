pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The line under a field that says what it still needs (a required field left
// blank); hidden while there is nothing to say.
Label {
    id: hint

    Layout.fillWidth: true
    visible: hint.text !== ""
    wrapMode: Text.Wrap
    font.pixelSize: 12
    color: FlirtdexApp.theme.textMuted
}
