pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// An emblem picture that breathes: t runs 0 → 1 → 0 over 6 seconds, turning
// the picture by (t − 0.5) × 0.05 rad and scaling it by 0.96 + 0.08 t. The
// animation runs only while the emblem is visible.
Image {
    id: emblem

    property int size: 30
    property real t

    width: emblem.size
    height: emblem.size
    sourceSize.width: emblem.size * 2
    sourceSize.height: emblem.size * 2
    fillMode: Image.PreserveAspectFit
    smooth: true
    // Decoded and scaled off the GUI thread: the store shows seven at once.
    asynchronous: true
    rotation: (emblem.t - 0.5) * 0.05 * 180 / Math.PI
    scale: 0.96 + 0.08 * emblem.t

    SequentialAnimation on t {
        running: emblem.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 3000; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 3000; easing.type: Easing.InOutSine }
    }
}
