pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Flirtdex

// Every modal dialog of the program. Its content sits in a keyboard scope that
// presses the dialog's confirm button on Enter (see DialogConfirmButton);
// barrierDismissible false makes a dialog that must be answered: no click
// outside and no Escape closes it. The dialog stays inside the window at any
// length of its texts: it is at most the window less a margin high, its
// content scrolls, and a long title is cut after three lines (the tooltip
// shows it whole).
Dialog {
    id: dialog

    property bool barrierDismissible: true
    // The dialog holds input that is not saved yet: a click outside leaves it
    // open, so that a stray click loses nothing; Escape and "Abbrechen" still
    // close it.
    property bool edited: false
    // The dialog shows or takes what a record holds (a name, title, note,
    // answer or tag). While privacy mode is on its content is hidden behind
    // one line and it cannot be confirmed; once privacy mode is off, the
    // content is there again as it was left.
    property bool privateContent: false
    readonly property bool contentHidden: dialog.privateContent && Privacy.on
    property string icon
    property string emoji
    // The name a screen reader gives the dialog: its title, or the heading a
    // dialog draws in its body instead.
    property string accessibleTitle: dialog.title
    // Fills the placeholder "%1" of a title that is one sentence around a value.
    property string titleValue
    default property alias content: body.data
    // Buttons that stay below the scrolling content, at the right, however
    // long it is: a question's answers.
    property alias buttons: buttonRow.data
    readonly property alias confirmButton: scope.confirmButton
    // The width the dialog asks for; in a narrower window it keeps a margin
    // on either side.
    property real preferredWidth: dialog.implicitWidth

    modal: true
    focus: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(dialog.preferredWidth, parent ? parent.width - 32 : dialog.preferredWidth)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    closePolicy: !dialog.barrierDismissible ? Popup.NoAutoClose
                 : dialog.edited ? Popup.CloseOnEscape
                 : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle { color: FlirtdexApp.theme.scrim }
    background: Rectangle {
        radius: FlirtdexApp.theme.cardRadius
        color: FlirtdexApp.theme.card
        border.width: 1
        border.color: FlirtdexApp.theme.cardBorder
    }

    header: ColumnLayout {
        spacing: 8
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            visible: dialog.emoji !== ""
            text: dialog.emoji
            font.pixelSize: 42
        }
        Icon {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            visible: dialog.icon !== "" && dialog.emoji === ""
            name: dialog.icon
            size: 36
            color: FlirtdexApp.theme.primary
        }
        Label {
            id: titleLabel
            objectName: "dialogTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: dialog.icon === "" && dialog.emoji === "" ? 24 : 0
            visible: dialog.title !== ""
            horizontalAlignment: dialog.icon === "" && dialog.emoji === "" ? Text.AlignLeft : Text.AlignHCenter
            text: Translated.filled(dialog.title, dialog.titleValue)
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: 22
            font.weight: Font.DemiBold
            HoverHandler { id: titleHover }
            // The whole title, as far as the window holds it: the tooltip is
            // kept inside the window, and a text longer than that ends in "…".
            ToolTip {
                id: titleTip
                visible: titleHover.hovered && titleLabel.truncated
                text: titleLabel.text
                contentItem: Text {
                    text: titleTip.text
                    font: titleTip.font
                    color: titleTip.Material.foreground
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
            }
        }
    }

    // The scope and the body are named so the confirm button can find the
    // one and the content alias the other; naming them makes the deferred
    // content immediate, which a dialog built on use can afford.
    // qmllint disable deferred-property-id
    contentItem: FocusScope {
        id: scope

        readonly property bool isEnterScope: true
        property Item confirmButton: null

        focus: true
        Accessible.role: Accessible.Dialog
        Accessible.name: Translated.filled(dialog.accessibleTitle, dialog.accessibleTitle === dialog.title ? dialog.titleValue : "")
        implicitWidth: Math.max(body.implicitWidth, buttonRow.implicitWidth)
        implicitHeight: dialog.contentHidden ? hiddenLine.implicitHeight
                        : body.implicitHeight + (buttonRow.visible ? buttonRow.implicitHeight + 18 : 0)

        Keys.onPressed: (event) => {
            const button = scope.confirmButton;
            const armed = button !== null && button.enabled && button.visible;
            if (DialogKeys.confirmsOnKey(event.key, event.isAutoRepeat,
                                     DialogKeys.isMultiLineEditor(scope.Window.activeFocusItem), armed)) {
                event.accepted = true;
                button.clicked();
            }
        }

        // The content as high as it wants; beyond the dialog's height it
        // scrolls, and the control that takes the focus scrolls into view.
        PageScroller {
            id: scroller
            objectName: "dialogBody"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: buttonRow.visible ? buttonRow.top : parent.bottom
            anchors.bottomMargin: buttonRow.visible ? 18 : 0
            contentWidth: width
            contentHeight: body.height
            activeFocusOnTab: false
            // Hidden, the confirm button inside is not armed for Enter either.
            visible: !dialog.contentHidden
            // Only a body that scrolls has a bar, and it shows at once that
            // there is more below.
            ScrollBar.vertical: ScrollBar {
                id: bar
                objectName: "dialogScrollBar"
                visible: scroller.contentHeight > scroller.height
                policy: ScrollBar.AlwaysOn
            }

            Item {
                id: body
                // Clear of the bar, which would cover the content's right
                // edge. The room is kept whether the bar shows or not: a body
                // that narrowed when it showed would wrap its text longer and
                // decide the bar anew.
                width: scroller.width - bar.implicitWidth - 4
                height: body.implicitHeight
                implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
                implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0
            }
        }
        Row {
            id: buttonRow
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: buttonRow.children.length > 0 && !dialog.contentHidden
            spacing: 8
        }
        Label {
            id: hiddenLine
            objectName: "dialogHidden"
            width: parent.width
            visible: dialog.contentHidden
            text: qsTr("Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet.")
            wrapMode: Text.Wrap
            color: FlirtdexApp.theme.textMuted
        }
    }
}
