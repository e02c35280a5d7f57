#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

template <typename T>
class QFuture;

namespace flirtdex {

class AppDatabase;

// What the three PIN dialogs' states share: the open world, busy while a key is
// derived off the GUI thread, and the error line under the dialog's field. The
// PIN itself is never stored or logged; only the salt and the derived key are
// kept as settings.
class PinDialogState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const QString& error() const { return _error; }

    // Empties the error line (the dialog opens afresh).
    Q_INVOKABLE void clearError() { setError({}); }

signals:
    void busyChanged();
    void errorChanged();
    // A short message at the bottom of the window (4 seconds).
    void message(const QString& text);

protected:
    explicit PinDialogState(AppDatabase& database, QObject* parent);

    void setBusy(bool busy);
    void setError(const QString& error);
    // The value of a finished future; nothing when it failed or was cancelled.
    [[nodiscard]] static std::optional<bool> resultOf(QFuture<bool>& future);

    static const QString wrongPin;  // "PIN ist nicht korrekt."

    AppDatabase& _database;

private:
    bool _busy = false;
    QString _error;
};

} // namespace flirtdex
