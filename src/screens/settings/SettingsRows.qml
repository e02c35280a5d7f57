pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The rows of one settings section, as the page's state describes them: a
// switch stores its setting, a choice opens the page's choice dialog, any
// other row with an arrow asks the page to open what it names (activated).
Repeater {
    id: rows

    required property SettingsPageState settings
    required property string section

    signal activated(string kind, string target, string argument)
    signal choiceRequested(string name, string title, string current)

    model: rows.settings.rows(rows.section)

    SettingsRow {
        id: row

        required property string name
        required property string kind
        required property string symbol
        required property string current
        required property string target
        required property string argument
        required property string detailText
        required property string detailValue
        required property bool checked

        objectName: "settings." + row.name
        iconName: row.symbol
        detail: row.detailText
        detailFilled: row.detailValue
        arrow: row.kind !== "switch" && row.kind !== "demo" && row.kind !== "info"
        toggle: row.kind === "switch" || row.kind === "demo"
        on: row.checked
        onSwitched: (on) => rows.settings.setSwitch(row.name, on)
        onClicked: {
            if (row.kind === "choice")
                rows.choiceRequested(row.name, row.argument, row.current);
            else if (row.arrow)
                rows.activated(row.kind, row.target, row.argument);
        }
    }
}
