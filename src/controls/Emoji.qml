pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window

// A colour emoji in a square of size pixels, shown as a picture drawn off the
// GUI thread (see EmojiImages): for marks that a list repeats on its rows.
// A size of about 1.25 times a text's type size matches that text's emoji.
Image {
    id: emoji

    property string text
    property int size: 24

    width: emoji.size
    height: emoji.size
    source: emoji.text === "" ? ""
          : "image://emoji/" + Math.ceil(emoji.size * Screen.devicePixelRatio) + "/"
            + encodeURIComponent(emoji.text)
    asynchronous: true
    smooth: true
    Accessible.role: Accessible.StaticText
    Accessible.name: emoji.text
}
