pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Flirtdex

// The overview of the person page: picture, info rows, tags, notes and the
// custom fields.
PageFrame {
    id: tab

    required property PersonDetailState detail

    objectName: "personDetail.overview"
    title: tab.detail.title
    subtitle: "Privates Profil"

    CustomFieldsState {
        id: customFields
        personId: tab.detail.personId
        active: tab.visible
        onMessage: (text) => tab.detail.message(text)
    }

    PageScroller {
        id: scroller
        // Sized by bindings, not anchors: anchors apply only once the
        // scroller is complete, after its content has laid out its texts.
        width: parent.width
        height: parent.height
        contentHeight: column.implicitHeight + 24

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 16, 860)
            spacing: 14

            // The picture, cut to a circle by a ring in the page's colour.
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 84
                implicitHeight: 84
                Rectangle {
                    anchors.fill: parent
                    radius: 42
                    color: FlirtdexApp.theme.primaryContainer
                }
                Image {
                    id: picture
                    objectName: "personDetail.picture"
                    anchors.fill: parent
                    source: tab.detail.pictureSource
                    visible: tab.detail.pictureSource !== ""
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 168
                    sourceSize.height: 168
                    asynchronous: true
                    cache: false
                    // A screen reader hears of the picture once it is shown.
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("Profilbild")
                    Accessible.ignored: picture.status !== Image.Ready
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 84 + 40
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 20
                    border.color: FlirtdexApp.theme.window
                }
                Label {
                    objectName: "personDetail.pictureText"
                    anchors.centerIn: parent
                    text: tab.detail.pictureText
                    font.pixelSize: 36
                    font.weight: Font.DemiBold
                    color: FlirtdexApp.theme.onPrimaryContainer
                }
            }
            IconTextButton {
                objectName: "personDetail.pickPicture"
                Layout.alignment: Qt.AlignHCenter
                label: "Profilbild auswählen"
                iconName: "photo_camera_back_outlined"
                onClicked: tab.detail.pickPicture()
            }
            Repeater {
                model: tab.detail.infoRows
                InfoRow {
                    required property var modelData
                    objectName: "personDetail.info." + modelData.key
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.value
                    filler: modelData.filler
                    tint: modelData.color
                }
            }

            DetailCard {
                objectName: "personDetail.tagsCard"
                Layout.fillWidth: true
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Tags")
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    IconTextButton {
                        objectName: "personDetail.editTags"
                        label: "Bearbeiten"
                        iconName: "edit"
                        onClicked: (tagDialogLoader.made() as TagDialog).open()
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    visible: tab.detail.tags.length > 0
                    Repeater {
                        model: tab.detail.tags
                        Rectangle {
                            id: chip
                            required property string modelData
                            implicitWidth: chipText.implicitWidth + 24
                            implicitHeight: 30
                            radius: 15
                            color: FlirtdexApp.theme.primaryContainer
                            Label {
                                id: chipText
                                anchors.centerIn: parent
                                text: qsTr(chip.modelData)
                                color: FlirtdexApp.theme.onPrimaryContainer
                            }
                        }
                    }
                }
                Label {
                    visible: tab.detail.tags.length === 0
                    text: qsTr("Noch keine Tags zugeordnet.")
                    color: FlirtdexApp.theme.textMuted
                }
            }

            DetailCard {
                objectName: "personDetail.notesCard"
                Layout.fillWidth: true
                Label {
                    text: qsTr("Notizen")
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "personDetail.notes"
                    Layout.fillWidth: true
                    text: qsTr(tab.detail.notes)
                    wrapMode: Text.Wrap
                    lineHeight: 1.45
                    color: tab.detail.hasNotes ? FlirtdexApp.theme.text : FlirtdexApp.theme.textMuted
                }
            }

            DetailCard {
                objectName: "personDetail.customFieldsCard"
                Layout.fillWidth: true
                visible: customFields.fields.count > 0
                Label {
                    text: qsTr("Eigene Felder")
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: customFields.fields
                    CustomFieldEditor {
                        Layout.fillWidth: true
                        fields: customFields
                    }
                }
            }
        }
    }

    DialogLoader {
        id: tagDialogLoader
        file: "TagDialog.qml"
        initial: ({ personId: tab.detail.personId })
    }
    Connections {
        target: tagDialogLoader.item as TagDialog
        function onMessage(text: string): void {
            tab.detail.message(text);
        }
    }
}
