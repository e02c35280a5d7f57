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
            color: FlirtdexApp.theme.navigationHeading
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
                    color: row.highlighted ? FlirtdexApp.theme.navigationSelected
                                           : row.hovered ? FlirtdexApp.theme.navigationHover : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 14
                    Icon {
                        name: row.modelData.icon
                        size: 22
                        color: row.highlighted ? FlirtdexApp.theme.navigationIconSelected : FlirtdexApp.theme.navigationIcon
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.text
                        elide: Text.ElideRight
                        color: row.highlighted ? FlirtdexApp.theme.navigationTextSelected : FlirtdexApp.theme.navigationText
                        font.weight: row.highlighted ? Font.DemiBold : Font.Normal
                    }
                }
                onClicked: {
                    nav.shellState.page = row.modelData.page;
                    nav.chosen();
                }
                FocusRing {}
            }
        }
        Label {
            Layout.leftMargin: 12
            Layout.topMargin: 12
            objectName: "navigationVersion"
            text: qsTr(FlirtdexApp.versionLine)
            font.pixelSize: 12
            color: FlirtdexApp.theme.navigationMuted
        }
        Item { Layout.fillHeight: true }
    }
}
