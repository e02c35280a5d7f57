pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A Material icon by name from the bundled icon font.
Text {
    id: icon

    property string name
    property int size: 24

    text: Glyphs.iconGlyph(icon.name)
    font.family: "Material Icons"
    font.pixelSize: icon.size
    renderType: Text.QtRendering
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
