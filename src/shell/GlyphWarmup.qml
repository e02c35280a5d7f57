pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// Texts in every weight the pages use and an icon, drawn one weight per step
// beneath the opaque start-up screen, then hidden again. The render thread
// makes the glyphs of a font the first time it draws them, a new glyph
// texture per font included; made here, the application's first frame after
// the hand-over no longer pays for them at once. Nobody sees or hears them:
// they are covered, and ignored by assistive technology.
Item {
    id: warmup

    required property string sample
    required property color color
    // Steps shown so far: one weight each, and one more to hide them all.
    property int shown: 0

    Accessible.ignored: true

    Timer {
        interval: 50
        repeat: true
        running: warmup.visible && warmup.shown <= 4
        onTriggered: warmup.shown++
    }
    Repeater {
        model: [Font.Normal, Font.Medium, Font.DemiBold, Font.Bold]
        Text {
            id: line
            required property int index
            required property int modelData
            visible: line.index < warmup.shown && warmup.shown <= 4
            Accessible.ignored: true
            text: warmup.sample
            font.weight: line.modelData
            font.pixelSize: 16
            color: warmup.color
        }
    }
    Icon {
        visible: warmup.shown > 0 && warmup.shown <= 4
        name: "dashboard_outlined"
        color: warmup.color
    }
}
