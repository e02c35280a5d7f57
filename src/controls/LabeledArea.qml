pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A filled multi-line text field with its label above and an icon at its top
// left; it shows between minimumLines and maximumLines and scrolls beyond.
// Enter inserts a line break here (the dialog scope leaves multi-line editors
// alone).
ColumnLayout {
    id: labeled

    required property string label
    property string icon
    property alias text: area.text
    // Shown while the field is empty, wrapped over as many lines as it needs:
    // the style's own placeholder keeps to one line and cuts the rest.
    property string placeholderText
    property alias area: area
    property int minimumLines: 3
    property int maximumLines: 8
    // What the field still needs, under it (a required field left blank).
    property string hint

    function forceActiveFocus(): void {
        area.forceActiveFocus();
    }

    spacing: 4

    FontMetrics {
        id: metrics
        font: area.font
    }

    FieldLabel {
        text: qsTr(labeled.label)
        focused: area.activeFocus
    }
    ScrollView {
        id: scroller
        objectName: labeled.objectName + "Frame"

        readonly property real chrome: area.topPadding + area.bottomPadding

        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(labeled.minimumLines * metrics.lineSpacing + scroller.chrome,
                                         Math.min(area.implicitHeight,
                                                  labeled.maximumLines * metrics.lineSpacing + scroller.chrome))
        background: FieldBackground {
            focused: area.activeFocus
            icon: labeled.icon
            iconAtTop: true
        }

        TextArea {
            id: area
            objectName: labeled.objectName + "Input"
            leftPadding: labeled.icon !== "" ? 44 : 14
            rightPadding: 14
            topPadding: 14
            bottomPadding: 14
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Accessible.name: qsTr(labeled.label)
            background: null

            Text {
                objectName: labeled.objectName + "Placeholder"
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                visible: area.length === 0 && area.preeditText === ""
                text: labeled.placeholderText
                wrapMode: Text.Wrap
                font: area.font
                color: FlirtdexApp.theme.textMuted
            }
        }
    }
    FieldHint {
        objectName: labeled.objectName + "Hint"
        text: qsTr(labeled.hint)
    }
}
