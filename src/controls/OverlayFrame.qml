pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A page opened on top of the main window: an app bar with the way back and
// the title, and the page's body below. Escape and the back button close it.
Rectangle {
    id: frame

    required property string title
    default property alias body: bodyArea.data
    // Buttons at the right end of the app bar.
    property alias actions: actionRow.data

    // Asks the window to close this page.
    signal closeRequested()

    color: FlirtdexApp.theme.window
    focus: true
    Keys.onEscapePressed: frame.closeRequested()

    // The app bar and the body are placed by bindings, not a layout: the
    // body's width is known while the page is built, so its texts are laid
    // out once.
    Rectangle {
        id: appBar
        width: frame.width
        height: 64
        color: FlirtdexApp.theme.titleBar

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 12
            spacing: 8

            ToolButton {
                objectName: "overlay.backButton"
                contentItem: Icon { name: "arrow_back"; color: FlirtdexApp.theme.text }
                IconTip { text: "Zurück" }
                Accessible.name: qsTr("Zurück")
                onClicked: frame.closeRequested()
                FocusRing {}
            }
            Label {
                objectName: "overlay.title"
                Layout.fillWidth: true
                text: qsTr(frame.title)
                font.pixelSize: 20
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                color: FlirtdexApp.theme.text
            }
            Row {
                id: actionRow
                spacing: 4
            }
        }
    }
    Item {
        id: bodyArea
        y: appBar.height
        width: frame.width
        height: frame.height - appBar.height
    }
}
