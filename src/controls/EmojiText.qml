pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A one-line text that may open with a colour emoji ("🏆 Platz 1", "⭐ Favorit"):
// the emoji is drawn as a picture (Emoji) and the rest as text. Laid out as a
// glyph, the emoji would make the text look up the emoji font for its type
// size and weight, milliseconds the first time each is used.
Row {
    id: label

    // The text as shown, translated.
    property string text
    property alias font: rest.font
    property alias color: rest.color

    readonly property int markLength: Glyphs.leadingEmojiLength(label.text)

    spacing: label.markLength > 0 ? Math.round(rest.font.pixelSize * 0.3) : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Emoji {
        anchors.verticalCenter: parent.verticalCenter
        visible: label.markLength > 0
        text: label.markLength > 0 ? label.text.substring(0, label.markLength - 1) : ""
        size: Math.round(rest.font.pixelSize * 1.25)
        Accessible.ignored: true
    }
    Text {
        id: rest
        anchors.verticalCenter: parent.verticalCenter
        text: label.text.substring(label.markLength)
        Accessible.ignored: true
    }
}
