pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Flirtdex

// A small line chart of a person's place over the period: place 1 at the
// top, one line through the stored places, a dot on every stored day and the period's dates on the axis. The
// points are fractions of the plot, computed by the page state.
Column {
    id: chart

    required property var segments
    required property var points
    required property string firstDate
    required property string lastDate
    // The axis' ends as sentences and the summary as a line (Translated).
    required property var topLabel
    required property var bottomLabel
    required property var summary
    property string emptyText: "Noch keine gespeicherten Plätze in diesem Zeitraum."

    width: parent ? parent.width : implicitWidth
    spacing: 6
    Accessible.role: Accessible.Chart
    Accessible.name: Translated.line(chart.summary)

    Item {
        width: chart.width
        height: plotFrame.height

        // The place axis.
        Text {
            x: 64 - width
            text: Translated.sentence(chart.topLabel)
            font.pixelSize: 11
            color: FlirtdexApp.theme.textMuted
        }
        Text {
            x: 64 - width
            y: plotFrame.height - height
            visible: text !== Translated.sentence(chart.topLabel)
            text: Translated.sentence(chart.bottomLabel)
            font.pixelSize: 11
            color: FlirtdexApp.theme.textMuted
        }
        Rectangle {
            id: plotFrame
            x: 72
            width: chart.width - 72
            height: 140
            radius: 10
            color: Qt.alpha(FlirtdexApp.theme.primary, 0.05)
            border.width: 1
            border.color: FlirtdexApp.theme.cardBorder

            Item {
                id: plot
                objectName: "rankTrend.plot"
                x: 12
                y: 12
                width: plotFrame.width - 24
                height: plotFrame.height - 24

                // Guide lines at the top and the bottom place.
                Rectangle { width: plot.width; height: 1; y: 0; color: FlirtdexApp.theme.cardBorder }
                Rectangle { width: plot.width; height: 1; y: plot.height; color: FlirtdexApp.theme.cardBorder }

                Shape {
                    width: plot.width
                    height: plot.height
                    // Smooth edges for the thin line.
                    layer.enabled: true
                    layer.samples: 4
                    ShapePath {
                        strokeColor: FlirtdexApp.theme.primary
                        strokeWidth: 2.5
                        fillColor: "transparent"
                        joinStyle: ShapePath.RoundJoin
                        capStyle: ShapePath.RoundCap
                        PathMultiline {
                            paths: chart.segments.map(
                                       segment => segment.map(point => Qt.point(point.x * plot.width,
                                                                               point.y * plot.height)))
                        }
                    }
                }
                Repeater {
                    model: chart.points
                    Rectangle {
                        required property point modelData
                        x: modelData.x * plot.width - 4
                        y: modelData.y * plot.height - 4
                        width: 8
                        height: 8
                        radius: 4
                        color: FlirtdexApp.theme.primary
                        border.width: 2
                        border.color: FlirtdexApp.theme.card
                    }
                }
                Text {
                    x: (plot.width - width) / 2
                    y: (plot.height - height) / 2
                    visible: chart.points.length === 0
                    text: qsTr(chart.emptyText)
                    font.pixelSize: 13
                    color: FlirtdexApp.theme.textMuted
                }
            }
        }
    }
    // The date axis.
    Item {
        width: chart.width
        height: firstDateText.height
        Text {
            id: firstDateText
            objectName: "rankTrend.firstDate"
            x: 72
            text: chart.firstDate
            font.pixelSize: 11
            color: FlirtdexApp.theme.textMuted
        }
        Text {
            objectName: "rankTrend.lastDate"
            x: parent.width - width
            text: chart.lastDate
            font.pixelSize: 11
            color: FlirtdexApp.theme.textMuted
        }
    }
}
