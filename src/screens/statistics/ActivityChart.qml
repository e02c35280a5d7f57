pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Flirtdex

// Timeline entries per month as a bar series: one bar per month, its height
// the month's share of the busiest month, the count above it and the month
// below. The state computes the bars; a reload moves them without building
// the chart again.
ColumnLayout {
    id: chart

    required property var model
    required property string peak
    required property bool empty
    required property string summary

    spacing: 6
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr(chart.summary)

    // The chart's title, and the unit of its axis.
    Text {
        objectName: "statistics.activityTitle"
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: qsTr("Begegnungen pro Monat")
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: FlirtdexApp.theme.text
    }
    Text {
        objectName: "statistics.activityUnit"
        text: qsTr("Timeline-Einträge je Monat, die letzten zwölf Monate")
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: FlirtdexApp.theme.textMuted
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Item {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 150
            Text {
                objectName: "statistics.activityPeak"
                visible: !chart.empty
                anchors.top: parent.top
                anchors.right: parent.right
                text: chart.peak
                font.pixelSize: 11
                color: FlirtdexApp.theme.textMuted
            }
            Text {
                visible: !chart.empty
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                text: "0"
                font.pixelSize: 11
                color: FlirtdexApp.theme.textMuted
            }
        }
        Item {
            id: plot
            objectName: "statistics.activityPlot"
            Layout.fillWidth: true
            Layout.preferredHeight: 150

            Text {
                objectName: "statistics.activityEmpty"
                anchors.centerIn: parent
                width: parent.width
                visible: chart.empty
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Noch keine Timeline-Einträge in den letzten zwölf Monaten.")
                font.pixelSize: 13
                color: FlirtdexApp.theme.textMuted
            }
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    width: plot.width
                    height: 1
                    y: plot.height * index / 2
                    color: FlirtdexApp.theme.cardBorder
                }
            }
            Row {
                id: bars
                anchors.fill: parent
                spacing: 6
                Repeater {
                    id: barRepeater
                    model: chart.model
                    Item {
                        id: bar
                        required property int index
                        required property string label
                        required property int count
                        required property real fill
                        objectName: "statistics.monthBar." + bar.index
                        width: (plot.width - bars.spacing * Math.max(0, barRepeater.count - 1))
                               / Math.max(1, barRepeater.count)
                        height: plot.height

                        Rectangle {
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, 36)
                            height: Math.max(bar.count > 0 ? 3 : 0, (parent.height - 18) * bar.fill)
                            radius: 4
                            gradient: Gradient {
                                GradientStop { position: 0; color: FlirtdexApp.theme.primary }
                                GradientStop { position: 1; color: Qt.alpha(FlirtdexApp.theme.primary, 0.45) }
                            }
                            Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                            Text {
                                anchors.bottom: parent.top
                                anchors.bottomMargin: 2
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: bar.count > 0
                                text: bar.count
                                font.pixelSize: 11
                                color: FlirtdexApp.theme.text
                            }
                        }
                    }
                }
            }
        }
    }
    // The month axis.
    Row {
        Layout.fillWidth: true
        Layout.leftMargin: 32
        spacing: 6
        Repeater {
            id: labelRepeater
            model: chart.model
            Text {
                id: monthLabel
                required property string label
                required property int index
                readonly property bool narrow: plot.width / Math.max(1, labelRepeater.count) < 44
                objectName: "statistics.monthLabel." + monthLabel.index
                width: (plot.width - 6 * Math.max(0, labelRepeater.count - 1)) / Math.max(1, labelRepeater.count)
                horizontalAlignment: Text.AlignHCenter
                // Every second month on a narrow chart, reaching into the
                // unseen neighbours' room. Those keep their place under
                // their bars: a row closes up behind hidden items.
                opacity: !monthLabel.narrow || monthLabel.index % 2 === 1 ? 1 : 0
                text: monthLabel.label
                font.pixelSize: 11
                elide: monthLabel.narrow ? Text.ElideNone : Text.ElideRight
                color: FlirtdexApp.theme.textMuted
            }
        }
    }
}
