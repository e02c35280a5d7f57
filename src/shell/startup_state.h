#pragma once

#include "controls/flirtdex_app.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QQuickWindow>

namespace flirtdex {

class AppDatabase;

// The start-up gate: opens the store off the GUI thread while a minimum wait
// runs, applies the stored language, then reports ready. The start-up screen's
// rotating message lives here too.
//
// The minimum wait counts from the start-up screen's first frame, not from the
// start of the opening: what the user sees lasts the full time, and the
// progress bar, which starts with the same frame, ends as the fade begins.
//
// opened turns true once the store is open and the stored language and accent
// are read (both off the GUI thread): from then on the window may build the
// application in the background while the start-up screen still shows.
//
// An encrypted world opens only after its secret: locked is true until
// unlock() was given the lock's PIN or the recovery code, and the opening
// starts then.
//
// When the store cannot be opened, failed turns true, errorText holds the
// German sentence and errorDetail the technical cause (possibly empty); ready
// stays false: the screen shows them with a way to quit instead of waiting
// forever. A damaged database can also be replaced by a backup from there
// (canRestore): the damaged file is kept aside, the backup restored, and the
// start goes on with the restored world.
class StartupState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the program")
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged FINAL)
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY errorChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged FINAL)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool restoring READ restoring NOTIFY restoringChanged FINAL)
    Q_PROPERTY(bool counting READ counting NOTIFY countingChanged FINAL)
    Q_PROPERTY(int messageIndex READ messageIndex NOTIFY messageIndexChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageIndexChanged FINAL)
    Q_PROPERTY(int minimumMs READ minimumMs CONSTANT FINAL)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged FINAL)
    Q_PROPERTY(bool unlocking READ unlocking NOTIFY lockedChanged FINAL)
    Q_PROPERTY(QString unlockError READ unlockError NOTIFY lockedChanged FINAL)

public:
    StartupState(AppDatabase& database, FlirtdexApp& app, int minimumMs = 3000, QObject* parent = nullptr);

    // Starts opening (_prepareApp). The minimum wait begins with the first frame.
    void start();
    // Begins the minimum wait at the window's first frame after this call.
    Q_INVOKABLE void countFromFirstFrameOf(QQuickWindow* window);
    // Begins the minimum wait now; only the first call counts.
    void beginCounting();

    [[nodiscard]] bool ready() const { return _ready; }
    [[nodiscard]] bool opened() const { return _opened; }
    [[nodiscard]] bool failed() const { return !_errorText.isEmpty(); }
    [[nodiscard]] const QString& errorText() const { return _errorText; }
    [[nodiscard]] const QString& errorDetail() const { return _errorDetail; }
    [[nodiscard]] bool canRestore() const { return _canRestore && !_restoring; }
    [[nodiscard]] bool restoring() const { return _restoring; }
    [[nodiscard]] bool counting() const { return _counting; }
    [[nodiscard]] int messageIndex() const { return _messageIndex; }
    [[nodiscard]] QString message() const { return messages().at(_messageIndex); }
    [[nodiscard]] int minimumMs() const { return _minimumMs; }
    [[nodiscard]] static const QStringList& messages();

    // The message timer's tick: the next of the six messages, wrapping around.
    Q_INVOKABLE void nextMessage();
    // The way out after a failed opening.
    Q_INVOKABLE void quit();
    // After a damaged database: asks for a backup file and restores it.
    Q_INVOKABLE void restoreBackup();

    [[nodiscard]] bool locked() const { return _locked; }
    [[nodiscard]] bool unlocking() const { return _unlocking; }
    [[nodiscard]] const QString& unlockError() const { return _unlockError; }
    // Tries the secret (the PIN, or with recoveryCode the recovery code) on
    // the encrypted world's key file off the GUI thread; the right one starts
    // the opening, a wrong one sets unlockError. Ignored while a try runs.
    Q_INVOKABLE void unlock(const QString& secret, bool recoveryCode);

signals:
    void readyChanged();
    void openedChanged();
    void errorChanged();
    void countingChanged();
    void messageIndexChanged();
    void restoringChanged();
    void lockedChanged();

private:
    void open();
    void readStoredLook();
    // Shows the failure of a finished step; false when it succeeded.
    template <typename T>
    bool failed(QFuture<T> step);
    void finishWhenDone();
    void restoreFrom(const QString& path);
    void setRestoring(bool restoring);

    AppDatabase& _database;
    FlirtdexApp& _app;
    int _minimumMs;
    QTimer _minimumWait;
    FlirtdexApp::StoredLook _look;
    bool _opened = false;
    bool _waited = false;
    bool _ready = false;
    bool _counting = false;
    QString _errorText;
    QString _errorDetail;
    bool _canRestore = false;
    bool _restoring = false;
    int _messageIndex = 0;
    bool _locked = false;
    bool _unlocking = false;
    QString _unlockError;
};

} // namespace flirtdex
