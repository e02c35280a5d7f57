pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A fact of the profile header: an icon, a value above a small caption,
// centred in the width it is given.
Column {
    id: fact

    required property string icon
    // A text or a sentence [text, value…] (Translated.sentence).
    required property var value
    required property string caption

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr(fact.caption) + ": " + Translated.sentence(fact.value)

    Icon {
        x: (fact.width - width) / 2
        name: fact.icon
        size: 22
        color: FlirtdexApp.theme.primary
    }
    EmojiText {
        objectName: "profileFactValue"
        x: (fact.width - width) / 2
        text: Translated.sentence(fact.value)
        font.pixelSize: 18
        font.weight: Font.Bold
        color: FlirtdexApp.theme.onTile
    }
    Text {
        width: fact.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr(fact.caption)
        font.pixelSize: 12
        color: FlirtdexApp.theme.onTileMuted
    }
}
