pragma ComponentBehavior: Bound
import QtQuick
import Flirtdex

// The store of emblems and designs, opened from the reward header.
OverlayFrame {
    required property AppShellState shell

    objectName: "rewardsPage"
    title: "Belohnungen & Emblem-Store"
}
