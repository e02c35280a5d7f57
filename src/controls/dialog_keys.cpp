/*
 * Stateless checks for confirming a dialog by key.
 */
#include "controls/dialog_keys.h"

namespace flirtdex {

bool DialogKeys::confirmsOnKey(int key, bool autoRepeat, bool focusInMultiLineEditor, bool hasConfirm)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    return !autoRepeat && !focusInMultiLineEditor && hasConfirm;
}

bool DialogKeys::isMultiLineEditor(QObject* item)
{
    // Compares by class name, so types derived from QQuickTextEdit count too.
    return item != nullptr && item->inherits("QQuickTextEdit");
}

} // namespace flirtdex
