#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// Enter-to-confirm in the dialogs: which key press confirms. Reached from
// QML as the singleton DialogKeys.
class DialogKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Enter-to-confirm: only a key-down of Enter or keypad Enter (no auto
    // repeat) outside a multi-line editor, and only with a confirm action.
    Q_INVOKABLE static bool confirmsOnKey(int key, bool autoRepeat, bool focusInMultiLineEditor, bool hasConfirm);
    // True for a text editor that takes more than one line (TextEdit, TextArea).
    Q_INVOKABLE static bool isMultiLineEditor(QObject* item);
};

} // namespace flirtdex
