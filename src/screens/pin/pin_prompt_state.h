#pragma once

#include "screens/pin/pin_dialog_state.h"

namespace flirtdex {

// The PIN prompt at start: checks the PIN exactly as typed (not trimmed).
class PinPromptState : public flirtdex::PinDialogState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PinPromptState(QObject* parent = nullptr);
    explicit PinPromptState(AppDatabase& database, QObject* parent = nullptr);

    // Emits unlocked when the PIN is right; else sets the error line
    // "PIN ist nicht korrekt.". Ignored while a check runs.
    Q_INVOKABLE void unlock(const QString& pin);

signals:
    void unlocked();
};

} // namespace flirtdex
