pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// A page whose screen is not there yet: its heading and subtitle in the page frame.
PageFrame {
    required property AppShellState shell
    required property int page

    title: shell.headings[page]
    subtitle: shell.subtitles[page]
}
