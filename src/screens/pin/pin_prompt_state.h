#pragma once

#include "screens/pin/pin_dialog_state.h"

namespace flirtdex {

// The PIN prompt at start: checks the PIN exactly as typed (not trimmed).
class PinPromptState : public flirtdex::PinDialogState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recoveryCode READ recoveryCode NOTIFY recoveryCodeChanged)

public:
    explicit PinPromptState(QObject* parent = nullptr);
    explicit PinPromptState(AppDatabase& database, QObject* parent = nullptr);

    // Emits unlocked when the PIN is right; else sets the error line
    // "PIN ist nicht korrekt.". Ignored while a check runs. The lock of an
    // older version (the PIN's check stored in the clear) is turned into the
    // encryption first: the new recovery code shows (recoveryCode), and
    // unlocked follows once it was noted.
    Q_INVOKABLE void unlock(const QString& pin);

    [[nodiscard]] const QString& recoveryCode() const { return _recoveryCode; }
    // The user noted the recovery code: it is forgotten, and unlocked follows.
    Q_INVOKABLE void confirmRecoveryCodeNoted();

signals:
    void unlocked();
    void recoveryCodeChanged();

private:
    void migrate(const QString& pin);

    QString _recoveryCode;
};

} // namespace flirtdex
