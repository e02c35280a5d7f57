pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// The navigation: heading, one row per page, the version line. Always on the
// program's dark navigation background.
Rectangle {
    id: nav

    required property AppShellState shellState

    signal chosen()

    color: FlirtdexApp.theme.navigation
    Material.theme: Material.Dark

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 2

        Label {
            objectName: "navigationHeading"
            Layout.leftMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            text: qsTr(nav.shellState.navigationHeading)
            font.pixelSize: 13
            font.letterSpacing: 2
            font.weight: Font.Bold
            color: FlirtdexApp.theme.dark ? FlirtdexApp.theme.primary : Qt.lighter(FlirtdexApp.theme.primary, 1.6)
        }
        Repeater {
            model: nav.shellState.pages
            ItemDelegate {
                id: row
                required property var modelData
                objectName: "nav." + row.modelData.key
                Layout.fillWidth: true
                highlighted: nav.shellState.page === row.modelData.page
                text: qsTr(row.modelData.title)
                Accessible.name: qsTr(row.modelData.title)
                background: Rectangle {
                    radius: 12
                    color: row.highlighted ? Qt.rgba(0.71, 0.55, 1.0, 0.18)
                                           : row.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 14
                    Icon {
                        name: row.modelData.icon
                        size: 22
                        color: row.highlighted ? "#D9C6FF" : "#B9B6C8"
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.text
                        elide: Text.ElideRight
                        color: row.highlighted ? "#FFFFFF" : "#D8D5E4"
                        font.weight: row.highlighted ? Font.DemiBold : Font.Normal
                    }
                }
                onClicked: {
                    nav.shellState.page = row.modelData.page;
                    nav.chosen();
                }
            }
        }
        Label {
            Layout.leftMargin: 12
            Layout.topMargin: 12
            text: qsTr("Version " + FlirtdexApp.version)
            font.pixelSize: 12
            color: "#8A879A"
        }
        Item { Layout.fillHeight: true }
    }
}
