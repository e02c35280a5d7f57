pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// A sheet that slides up from the bottom of the window: as tall as its content
// and at most the window's height, padded by 24 on each side. Escape and a
// click outside close it.
Popup {
    id: sheet

    property string title
    default property alias content: column.data

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // How far the sheet stands below its place, while it slides in or out.
    // The transitions move this rather than y, so y stays bound and the sheet
    // follows its content when that is laid out after the opening (a list's
    // rows, read anew at each opening).
    property real slide: 0

    x: 0
    y: (parent ? parent.height - sheet.height : 0) + sheet.slide
    width: parent ? parent.width : implicitWidth
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
    padding: 24

    Overlay.modal: Rectangle { color: FlirtdexApp.theme.scrim }
    background: Rectangle {
        color: FlirtdexApp.theme.card
        radius: 24
        // Square lower corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }
    enter: Transition {
        NumberAnimation {
            property: "slide"
            from: sheet.height
            to: 0
            duration: 200
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "slide"
            from: 0
            to: sheet.height
            duration: 150
            easing.type: Easing.InCubic
        }
    }

    // The column is named so the content alias reaches it; naming it makes
    // the deferred content immediate, which a sheet built on use can afford.
    // qmllint disable deferred-property-id
    // Taller than the window, it scrolls, and the focused control or row
    // scrolls into view.
    contentItem: PageScroller {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        activeFocusOnTab: false
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr(sheet.title)

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 16
        }
    }
}
