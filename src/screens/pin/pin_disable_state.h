#pragma once

#include "screens/pin/pin_dialog_state.h"

namespace flirtdex {

// Switching the PIN lock off after the current PIN.
class PinDisableState : public flirtdex::PinDialogState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PinDisableState(QObject* parent = nullptr);
    explicit PinDisableState(AppDatabase& database, QObject* parent = nullptr);

    // The settings row: emits openRequested when a lock is set, else only
    // reports "Keine PIN-Sperre eingerichtet.".
    Q_INVOKABLE void begin();
    // "Deaktivieren", after the dialog closed: checks the current PIN and
    // deletes the lock when it is right. Reports the outcome as a message.
    // Wrong PINs count as at the prompt; while their wait runs, nothing is
    // checked.
    Q_INVOKABLE void disable(const QString& pin);

signals:
    void openRequested();
};

} // namespace flirtdex
