pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Flirtdex

// The ranking profile of one person, on top of the main window: a read-only
// dossier in titled cards, current while it is open.
OverlayFrame {
    id: page

    required property AppShellState shell
    required property string personId
    property int days: 30

    objectName: "rankingProfile"
    title: "Ranking-Profil"

    RankingProfileState {
        id: profile
        objectName: "rankingProfileState"
        personId: page.personId
        days: page.days
        active: page.visible
        onProfileChanged: {
            // Built once and kept.
            if (profile.available && body.status === Loader.Null) {
                body.setSource("RankingProfileBody.qml",
                               { profile: profile, width: body.width, height: body.height });
            }
        }
    }

    BusyIndicator {
        objectName: "rankingProfile.busy"
        anchors.centerIn: parent
        running: profile.busy || body.status === Loader.Loading
        visible: running
        Accessible.name: qsTr("Wird geladen …")
    }
    EmptyView {
        objectName: "rankingProfile.gone"
        anchors.fill: parent
        visible: !profile.busy && !profile.available
        icon: "person_off_outlined"
        message: "Dieses Profil ist nicht mehr verfügbar."
    }

    // The cards are built over several frames, once the first read is in:
    // each text is laid out once, with the person's values, and no frame
    // waits for the whole page.
    Loader {
        id: body
        objectName: "rankingProfile.body"
        width: parent.width
        height: parent.height
        asynchronous: true
        visible: !profile.busy && profile.available && body.status === Loader.Ready
    }
}
