import QtQuick
import QtQuick.Controls
import Flirtdex

// The scrolling body of a page. Beyond the mouse wheel and dragging it
// answers the keyboard: Tab reaches it, the arrows, Page Up, Page Down, Home
// and End scroll it, and an item inside it that gets the keyboard focus is
// scrolled into view.
Flickable {
    id: scroller

    // The room left above and below an item scrolled into view.
    readonly property real revealMargin: 16

    // Scrolls by dy pixels, within the content.
    function scrollBy(dy: real): void {
        Scrolling.by(scroller, dy);
    }

    // Scrolls just enough that the item, somewhere inside the content,
    // is in view.
    function reveal(target: Item): void {
        let inside = false;
        for (let parentItem = target ? target.parent : null; parentItem; parentItem = parentItem.parent) {
            if (parentItem === scroller.contentItem) {
                inside = true;
                break;
            }
        }
        if (!inside)
            return;
        const top = target.mapToItem(scroller.contentItem, 0, 0).y;
        if (top - scroller.revealMargin < scroller.contentY)
            scroller.scrollBy(top - scroller.revealMargin - scroller.contentY);
        else if (top + target.height + scroller.revealMargin > scroller.contentY + scroller.height)
            scroller.scrollBy(top + target.height + scroller.revealMargin - scroller.contentY - scroller.height);
    }

    activeFocusOnTab: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Keys.onPressed: (event) => { event.accepted = Scrolling.byKey(scroller, event.key); }

    // The focus was last in a popup (a dialog, a sheet).
    property bool focusInPopup: false

    // The item lies in a popup (a dialog, a sheet) of the window.
    function inPopup(target: Item): bool {
        for (let parentItem = target; parentItem; parentItem = parentItem.parent) {
            if (parentItem === scroller.Overlay.overlay)
                return true;
        }
        return false;
    }

    Connections {
        target: scroller.Window.window
        function onActiveFocusItemChanged() {
            const focused = scroller.Window.activeFocusItem;
            const inPopup = focused !== null && scroller.inPopup(focused);
            // A closing dialog gives the focus back to the row that had it
            // before (through the window, in steps), which may lie far from
            // where the page was scrolled to meanwhile: the page stays where
            // it is.
            if (scroller.focusInPopup && !inPopup)
                returning.restart();
            scroller.focusInPopup = inPopup;
            if (!returning.running)
                scroller.reveal(focused);
        }
    }
    Timer {
        id: returning
        interval: 250
    }
}
