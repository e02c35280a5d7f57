#pragma once

#include "screens/pin/pin_dialog_state.h"

namespace flirtdex {

// Setting up a PIN, or replacing the one in place without asking for it.
class PinSetupState : public flirtdex::PinDialogState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PinSetupState(QObject* parent = nullptr);
    explicit PinSetupState(AppDatabase& database, QObject* parent = nullptr);

    // "PIN speichern": when the first PIN has at least 4 characters and the
    // repetition is the same text, emits accepted (the dialog closes) and
    // stores a new salt and the key derived from the PIN, then reports
    // "PIN-Sperre ist aktiviert.". Otherwise sets the error line and stores
    // nothing.
    Q_INVOKABLE void save(const QString& pin, const QString& repeated);

signals:
    void accepted();
    // The salt and the key are stored.
    void configured();
};

} // namespace flirtdex
