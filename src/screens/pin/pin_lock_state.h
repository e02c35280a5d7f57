#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class AppDatabase;

// The PIN dialogs' decisions: the prompt at start, setting a PIN up and
// switching the lock off. The PIN is never stored or logged; only the salt and
// the derived key are kept as settings. Derivation runs off the GUI thread and
// its result is compared on it; busy is true meanwhile.
class PinLockState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool lockSet READ lockSet NOTIFY busyChanged)

public:
    explicit PinLockState(QObject* parent = nullptr);
    explicit PinLockState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const QString& error() const { return _error; }
    // Both pin_hash and pin_salt are present.
    [[nodiscard]] bool lockSet() const;

    // Prompt: checks the PIN exactly as typed; emits unlocked when it is right,
    // else sets the error line "PIN ist nicht korrekt.".
    Q_INVOKABLE void unlock(const QString& pin);

    // Set-up dialog: true when the first PIN has at least 4 characters and the
    // repetition is the same text; else sets the error line.
    Q_INVOKABLE bool acceptSetup(const QString& pin, const QString& repeated);
    // Stores a new salt, then the key derived from the PIN; reports
    // "PIN-Sperre ist aktiviert." as a message when done.
    Q_INVOKABLE void configure(const QString& pin);

    // Switching off: "Keine PIN-Sperre eingerichtet." when no lock is set
    // (returns false, the dialog does not open).
    Q_INVOKABLE bool beginDisable();
    // Checks the current PIN; deletes the lock when right. Reports the outcome
    // as a message; the dialog is closed already.
    Q_INVOKABLE void disable(const QString& pin);

    Q_INVOKABLE void clearError();

signals:
    void busyChanged();
    void errorChanged();
    void unlocked();
    void configured();
    void message(const QString& text);

private:
    void setBusy(bool busy);
    void setError(const QString& error);

    AppDatabase& _database;
    bool _busy = false;
    QString _error;
};

} // namespace flirtdex
