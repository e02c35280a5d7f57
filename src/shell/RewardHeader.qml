pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The reward display: the worn emblem (animated) or the stars icon, and the
// balance. A click asks for the store page.
ToolButton {
    id: header
    objectName: "rewardHeader"

    signal storeRequested()

    onClicked: header.storeRequested()
    Accessible.name: qsTr("Belohnungen") + " " + rewards.label

    // The balance is summed on a worker, so the header loads while the window
    // builds it behind the start-up screen.
    RewardHeaderState {
        id: rewards
        active: true
    }

    contentItem: RowLayout {
        spacing: 6
        AnimatedEmblem {
            objectName: "rewardEmblem"
            visible: rewards.emblemSource !== ""
            source: rewards.emblemSource
            size: 30
            // The layout reads the implicit size, which is the picture's own.
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
        }
        Icon {
            visible: rewards.emblemSource === ""
            name: "stars_outlined"
            color: FlirtdexApp.theme.primary
        }
        Label {
            objectName: "rewardBalance"
            text: rewards.label
            font.weight: Font.DemiBold
            color: FlirtdexApp.theme.text
        }
    }
    FocusRing {}
}
