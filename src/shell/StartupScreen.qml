pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The start-up screen: always dark, shown while the store opens. When the
// opening fails it shows the reason and a way to quit.
Rectangle {
    id: screen

    required property StartupState startup

    color: "#101016"
    Material.theme: Material.Dark
    Material.accent: "#FF8AC8"

    gradient: Gradient {
        GradientStop { position: 0.0; color: "#1A1024" }
        GradientStop { position: 0.55; color: "#101016" }
        GradientStop { position: 1.0; color: "#0C0C12" }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(430, screen.width - 48)
        spacing: 0

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 176
            implicitHeight: 176

            // The soft pink glow: a few translucent rings fading outwards.
            Repeater {
                model: 5
                Rectangle {
                    required property int index
                    anchors.centerIn: parent
                    width: 136 + (index + 1) * 8
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 8
                    border.color: Qt.rgba(1.0, 0.45, 0.75, 0.16 - index * 0.03)
                }
            }
            Image {
                anchors.centerIn: parent
                width: 136
                height: 136
                source: FlirtdexApp.assetUrl("app_icon_round.png")
                sourceSize.width: 136
                sourceSize.height: 136
                smooth: true
                Accessible.name: qsTr("Kavalor Flirtdex")
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 28
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Dein Flirtdex wird geöffnet")
            font.pixelSize: 28
            font.bold: true
            color: "#FFFFFF"
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Einen kleinen Moment …")
            color: "#C9C3DA"
        }
        // The rotating message. Two labels share one place: at every change
        // the one in front takes the new message's key and fades in while the
        // other fades out, so both are drawn at once for the 180 ms of the
        // cross-fade. Each holds its key, not a text, so a language change
        // still reaches both; only the one in front is exposed to assistive
        // technology.
        Item {
            id: message
            objectName: "startupMessage"

            property bool firstInFront: true

            Layout.fillWidth: true
            Layout.topMargin: 22
            implicitHeight: 44

            // Set once, not bound: the label in front keeps its message while
            // it fades out.
            Component.onCompleted: first.key = screen.startup.message

            Connections {
                target: screen.startup
                function onMessageIndexChanged() {
                    if (message.firstInFront)
                        second.key = screen.startup.message;
                    else
                        first.key = screen.startup.message;
                    message.firstInFront = !message.firstInFront;
                }
            }

            component MessageLabel: Label {
                id: label
                required property bool inFront
                property string key
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                text: qsTr(label.key)
                color: "#FFB3DA"
                opacity: label.inFront ? 1 : 0
                Accessible.ignored: !label.inFront
                Behavior on opacity { NumberAnimation { duration: 180 } }
            }

            MessageLabel {
                id: first
                objectName: "startupMessageFirst"
                inFront: message.firstInFront
            }
            MessageLabel {
                id: second
                objectName: "startupMessageSecond"
                inFront: !message.firstInFront
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 18
            implicitHeight: 8
            radius: 4
            color: "#2A2238"

            Rectangle {
                id: bar
                property real progress
                objectName: "startupProgress"
                height: parent.height
                width: parent.width * bar.progress
                radius: 4
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#FF5BA7" }
                    GradientStop { position: 1.0; color: "#B58CFF" }
                }
                NumberAnimation on progress {
                    from: 0
                    to: 1
                    duration: screen.startup.minimumMs
                    running: screen.visible
                }
            }
        }
        Label {
            objectName: "startupError"
            Layout.fillWidth: true
            Layout.topMargin: 22
            visible: screen.startup.error !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Die Datenbank konnte nicht geöffnet werden: ") + qsTr(screen.startup.error)
            color: "#F2B8B5"
        }
        Button {
            objectName: "startupQuit"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            visible: screen.startup.error !== ""
            text: qsTr("Beenden")
            font.capitalization: Font.MixedCase
            highlighted: true
            Accessible.name: qsTr("Beenden")
            onClicked: screen.startup.quit()
        }
    }

    Timer {
        interval: 520
        repeat: true
        running: screen.visible
        onTriggered: screen.startup.nextMessage()
    }
}
