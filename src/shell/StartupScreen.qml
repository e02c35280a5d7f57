pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The start-up screen: always dark, shown while the store opens. An encrypted
// world asks for its PIN (or the recovery code) first. When the opening
// fails it shows the reason, stops its messages and offers to quit.
Rectangle {
    id: screen

    required property StartupState startup
    readonly property Theme theme: FlirtdexApp.theme

    color: screen.theme.startupBackground
    Material.theme: Material.Dark
    Material.accent: screen.theme.startupAccent

    gradient: Gradient {
        GradientStop { position: 0.0; color: screen.theme.startupGradientTop }
        GradientStop { position: 0.55; color: screen.theme.startupBackground }
        GradientStop { position: 1.0; color: screen.theme.startupGradientBottom }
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
                    border.color: Qt.rgba(screen.theme.startupGlow.r, screen.theme.startupGlow.g,
                                          screen.theme.startupGlow.b, 0.16 - index * 0.03)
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
            objectName: "startupHeading"
            Layout.fillWidth: true
            Layout.topMargin: 28
            visible: !screen.startup.failed
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Dein Flirtdex wird geöffnet")
            font.pixelSize: 28
            font.bold: true
            color: screen.theme.startupHeading
        }
        Label {
            objectName: "startupWait"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !screen.startup.failed && !screen.startup.locked
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Einen kleinen Moment …")
            color: screen.theme.startupText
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
            visible: !screen.startup.failed && !screen.startup.locked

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
                color: screen.theme.startupMessage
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
        // The bar starts with the first frame, as the minimum wait does, and
        // is full when the fade begins.
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 18
            implicitHeight: 8
            visible: !screen.startup.failed && !screen.startup.locked
            radius: 4
            color: screen.theme.startupTrack

            Rectangle {
                id: bar
                property real progress
                objectName: "startupProgress"
                height: parent.height
                width: parent.width * bar.progress
                radius: 4
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: screen.theme.startupBarStart }
                    GradientStop { position: 1.0; color: screen.theme.startupBarEnd }
                }
                NumberAnimation on progress {
                    id: fill
                    from: 0
                    to: 1
                    duration: screen.startup.minimumMs
                    running: screen.startup.counting
                }
                Connections {
                    target: screen.startup
                    function onReadyChanged() {
                        fill.complete();
                    }
                }
            }
        }
        // The encrypted world's lock: nothing of it can be read before this.
        ColumnLayout {
            id: unlockForm
            objectName: "startupUnlock"
            Layout.fillWidth: true
            Layout.topMargin: 22
            visible: screen.startup.locked && !screen.startup.failed
            spacing: 10

            function submit(): void {
                screen.startup.unlock(secret.text, recovery.checked);
            }

            onVisibleChanged: {
                if (unlockForm.visible)
                    secret.forceActiveFocus();
            }
            // After a wrong try the field takes the next one at once.
            Connections {
                target: screen.startup
                function onLockedChanged(): void {
                    if (screen.startup.locked && !screen.startup.unlocking) {
                        secret.forceActiveFocus();
                        secret.selectAll();
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: recovery.checked ? qsTr("Gib den Wiederherstellungscode ein.") : qsTr("Gib deine PIN ein.")
                color: screen.theme.startupText
            }
            TextField {
                id: secret
                objectName: "startupSecret"
                Layout.fillWidth: true
                echoMode: recovery.checked ? TextInput.Normal : TextInput.Password
                passwordCharacter: "•"
                enabled: !screen.startup.unlocking
                Accessible.name: recovery.checked ? qsTr("Wiederherstellungscode") : qsTr("PIN")
                onAccepted: unlockForm.submit()
            }
            CheckBox {
                id: recovery
                objectName: "startupRecovery"
                text: qsTr("Mit dem Wiederherstellungscode öffnen")
                enabled: !screen.startup.unlocking
                Accessible.name: qsTr("Mit dem Wiederherstellungscode öffnen")
            }
            Label {
                objectName: "startupUnlockError"
                Layout.fillWidth: true
                visible: screen.startup.unlockError !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr(screen.startup.unlockError)
                color: screen.theme.startupError
            }
            Button {
                objectName: "startupUnlockButton"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Entsperren")
                font.capitalization: Font.MixedCase
                highlighted: true
                enabled: !screen.startup.unlocking && secret.text !== ""
                Accessible.name: qsTr("Entsperren")
                onClicked: unlockForm.submit()
            }
        }
        Label {
            objectName: "startupError"
            Layout.fillWidth: true
            Layout.topMargin: 28
            visible: screen.startup.failed
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr(screen.startup.errorText)
            font.pixelSize: 20
            font.bold: true
            color: screen.theme.startupError
        }
        Label {
            objectName: "startupErrorDetail"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: screen.startup.failed && screen.startup.errorDetail !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: screen.startup.errorDetail
            font.pixelSize: 12
            color: screen.theme.startupText
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 18
            spacing: 12
            visible: screen.startup.failed || screen.startup.restoring
            Button {
                objectName: "startupRestore"
                visible: screen.startup.canRestore || screen.startup.restoring
                enabled: !screen.startup.restoring
                text: screen.startup.restoring ? qsTr("Backup wird wiederhergestellt …") : qsTr("Backup wiederherstellen …")
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: screen.startup.restoreBackup()
            }
            Button {
                objectName: "startupQuit"
                enabled: !screen.startup.restoring
                text: qsTr("Beenden")
                font.capitalization: Font.MixedCase
                highlighted: true
                Accessible.name: qsTr("Beenden")
                onClicked: screen.startup.quit()
            }
        }
    }

    Timer {
        objectName: "startupMessageTimer"
        interval: 520
        repeat: true
        running: screen.visible && !screen.startup.failed
        onTriggered: screen.startup.nextMessage()
    }
}
