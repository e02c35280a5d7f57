pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// Texts in every weight the pages use and an icon, drawn one weight per step
// beneath the opaque start-up screen. The render thread makes the glyphs of a
// font the first time it draws them, a new glyph texture per font included;
// made here, the application's first frame after the hand-over no longer
// pays for them at once.
Item {
    id: warmup

    required property string sample
    required property color color
    property int shown: 0

    Timer {
        interval: 50
        repeat: true
        running: warmup.visible && warmup.shown < 4
        onTriggered: warmup.shown++
    }
    Repeater {
        model: [Font.Normal, Font.Medium, Font.DemiBold, Font.Bold]
        Text {
            id: line
            required property int index
            required property int modelData
            visible: line.index < warmup.shown
            text: warmup.sample
            font.weight: line.modelData
            font.pixelSize: 16
            color: warmup.color
        }
    }
    Icon {
        visible: warmup.shown > 0
        name: "dashboard_outlined"
        color: warmup.color
    }
}
