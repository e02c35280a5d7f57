#pragma once

#include "screens/pin/pin_dialog_state.h"

namespace flirtdex {

// Setting up a PIN, or replacing the one in place without asking for it.
class PinSetupState : public flirtdex::PinDialogState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recoveryCode READ recoveryCode NOTIFY recoveryCodeChanged)

public:
    explicit PinSetupState(QObject* parent = nullptr);
    explicit PinSetupState(AppDatabase& database, QObject* parent = nullptr);

    // "PIN speichern": when the first PIN has at least 4 characters and the
    // repetition is the same text, emits accepted and sets the lock
    // (AppSecurity::configurePin: the normal world is encrypted, or its key
    // re-wrapped), then reports "PIN-Sperre ist aktiviert.". Otherwise sets
    // the error line and stores nothing.
    Q_INVOKABLE void save(const QString& pin, const QString& repeated);

    // The recovery code of a world the lock just encrypted, to be shown this
    // once; empty otherwise, and again once the user confirmed noting it.
    [[nodiscard]] const QString& recoveryCode() const { return _recoveryCode; }
    Q_INVOKABLE void confirmRecoveryCodeNoted();

signals:
    void accepted();
    // The lock is set.
    void configured();
    void recoveryCodeChanged();

private:
    QString _recoveryCode;
};

} // namespace flirtdex
