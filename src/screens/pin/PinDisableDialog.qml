pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// Switches the PIN lock off after the current PIN. Call start(), not open():
// without a lock it only reports that none is set.
PinDialog {
    id: dialog
    objectName: "pinDisableDialog"

    function start(): void {
        switchOff.begin();
    }

    title: "PIN-Sperre deaktivieren"
    preferredWidth: 420
    confirmLabel: "Deaktivieren"
    onConfirmed: {
        dialog.close();
        switchOff.disable(current.text);
    }

    onOpened: {
        current.text = "";
        current.forceActiveFocus();
    }

    PinDisableState {
        id: switchOff
        onOpenRequested: dialog.open()
        onMessage: (text) => dialog.message(text)
    }

    form: LabeledField {
        id: current
        objectName: "pinCurrent"
        Layout.fillWidth: true
        label: "Aktuelle PIN"
        echoMode: TextInput.Password
    }
}
