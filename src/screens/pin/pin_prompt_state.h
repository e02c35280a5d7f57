#pragma once

#include "screens/pin/pin_dialog_state.h"

#include <QTimer>

namespace flirtdex {

class UnlockAttempts;

// The PIN prompt at start and after a lock: checks the PIN exactly as typed
// (not trimmed). After UnlockAttempts::freeAttempts wrong PINs in a row the
// next try waits (waiting, with the time left as countdown), also across
// restarts and alike for the command line.
class PinPromptState : public flirtdex::PinDialogState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recoveryCode READ recoveryCode NOTIFY recoveryCodeChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitChanged)
    // The time left while waiting: "0:30"; empty otherwise.
    Q_PROPERTY(QString countdown READ countdown NOTIFY waitChanged)

public:
    explicit PinPromptState(QObject* parent = nullptr);
    explicit PinPromptState(AppDatabase& database, QObject* parent = nullptr);
    ~PinPromptState() override;

    [[nodiscard]] bool waiting() const { return !_countdown.isEmpty(); }
    [[nodiscard]] const QString& countdown() const { return _countdown; }

    // Emits unlocked when the PIN is right; else sets the error line
    // "PIN ist nicht korrekt.". Ignored while a check runs or while waiting.
    // The lock of an older version (the PIN's check stored in the clear) is
    // turned into the encryption first: the new recovery code shows
    // (recoveryCode), and unlocked follows once it was noted.
    Q_INVOKABLE void unlock(const QString& pin);
    // Reads the wait anew (the prompt opens; the clock moved). While a wait
    // runs, a timer calls it every second.
    Q_INVOKABLE void refreshWait();

    [[nodiscard]] const QString& recoveryCode() const { return _recoveryCode; }
    // The user noted the recovery code: it is forgotten, and unlocked follows.
    Q_INVOKABLE void confirmRecoveryCodeNoted();

signals:
    void unlocked();
    void recoveryCodeChanged();
    void waitChanged();

private:
    void migrate(const QString& pin);
    [[nodiscard]] UnlockAttempts attempts() const;

    QString _recoveryCode;
    QTimer _tick;
    QString _countdown;
};

} // namespace flirtdex
