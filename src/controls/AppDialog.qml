pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Every modal dialog of the program. Its content sits in a keyboard scope that
// presses the dialog's confirm button on Enter (see DialogConfirmButton);
// barrierDismissible false makes a dialog that must be answered: no click
// outside and no Escape closes it.
Dialog {
    id: dialog

    property bool barrierDismissible: true
    property string icon
    property string emoji
    default property alias content: scope.data
    readonly property alias confirmButton: scope.confirmButton

    modal: true
    focus: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(implicitWidth, parent ? parent.width - 32 : implicitWidth)
    closePolicy: barrierDismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose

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
            objectName: "dialogTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: dialog.icon === "" && dialog.emoji === "" ? 24 : 0
            visible: dialog.title !== ""
            horizontalAlignment: dialog.icon === "" && dialog.emoji === "" ? Text.AlignLeft : Text.AlignHCenter
            text: qsTr(dialog.title)
            wrapMode: Text.Wrap
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
    }

    // The scope is named so the confirm button can find it; naming it makes
    // the deferred content immediate, which a dialog built on use can afford.
    // qmllint disable deferred-property-id
    contentItem: FocusScope {
        id: scope

        readonly property bool isEnterScope: true
        property Item confirmButton: null

        focus: true
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr(dialog.title)
        implicitWidth: scope.children.length > 0 ? scope.children[0].implicitWidth : 0
        implicitHeight: scope.children.length > 0 ? scope.children[0].implicitHeight : 0

        Keys.onPressed: (event) => {
            const button = scope.confirmButton;
            const armed = button !== null && button.enabled && button.visible;
            if (Common.confirmsOnKey(event.key, event.isAutoRepeat,
                                     Common.isMultiLineEditor(scope.Window.activeFocusItem), armed)) {
                event.accepted = true;
                button.clicked();
            }
        }
    }
}
