pragma Singleton
import QtQuick

// Keyboard scrolling shared by the scrolling page bodies and the lists that
// are a page: the arrows by 48 pixels, Page Up and Page Down by a view less
// 48, Home and End to either end, always within the content (a list's header
// lies above its origin).
QtObject {
    // Scrolls the view by dy pixels, within its content.
    function by(view: Flickable, dy: real): void {
        view.contentY = Math.max(view.originY, Math.min(view.originY + view.contentHeight - view.height,
                                                        view.contentY + dy));
    }

    // Scrolls the view as the key asks; false for a key that does not scroll.
    function byKey(view: Flickable, key: int): bool {
        const page = Math.max(40, view.height - 48);
        switch (key) {
        case Qt.Key_Down: by(view, 48); return true;
        case Qt.Key_Up: by(view, -48); return true;
        case Qt.Key_PageDown: by(view, page); return true;
        case Qt.Key_PageUp: by(view, -page); return true;
        case Qt.Key_End: by(view, view.contentHeight); return true;
        case Qt.Key_Home: by(view, -view.contentHeight); return true;
        default: return false;
        }
    }
}
