import QtQuick
import QtQuick.Controls

// The tooltip of an icon button, placed inside the button: a popup of the
// button's own, made while the pointer rests on the button and gone as soon
// as it leaves. The window's shared tooltip, handed from one button to the
// next while it was still opening or closing (rows of icons, a row going to
// the trash under the pointer), could stay open with no pointer near it,
// over the icons of the row above, and take the clicks meant for them.
Item {
    id: tip

    required property string text
    // Milliseconds before the tooltip shows.
    property int delay

    anchors.fill: parent

    HoverHandler {
        id: hover
    }
    Loader {
        active: hover.hovered && tip.text !== ""
        // Not a bound component: this Qt version cannot create one in a
        // list's delegate, so the popup names the tip unqualified.
        // qmllint disable unqualified
        sourceComponent: ToolTip {
            parent: tip.parent
            delay: tip.delay
            text: qsTr(tip.text)
            Component.onCompleted: open()
        }
        // qmllint enable unqualified
    }
}
