/*
 * Drives the start-up from the closed store to the ready program as a chain of futures, each
 * continued on this object through whenDone. start either opens the store at once or waits for
 * unlock; after the opening the stored look is read. That branch and the minimum wait meet in
 * finishWhenDone, which lets the later of the two announce ready. Failures of the steps go through
 * failed, which fills the error fields, and a restored backup leads back to start.
 */
#include "shell/startup_state.h"

#include "core/app_security.h"
#include "core/unlock_attempts.h"
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "platform/file_dialogs.h"
#include "states/when_done.h"

#include <QCoreApplication>
#include <QFuture>
#include <QQuickWindow>

namespace flirtdex {

using namespace Qt::StringLiterals;

StartupState::StartupState(AppDatabase& database, FlirtdexApp& app, int minimumMs, QObject* parent)
    : QObject(parent)
    , _database(database)
    , _app(app)
    , _minimumMs(minimumMs)
{
    _minimumWait.setSingleShot(true);
    // A coarse timer may be off by about five percent, 150 ms of a 3000 ms wait; the progress bar
    // has to end together with it.
    _minimumWait.setTimerType(Qt::PreciseTimer);
    connect(&_minimumWait, &QTimer::timeout, this, [this] {
        _waited = true;
        finishWhenDone();
    });
}

const QStringList& StartupState::messages()
{
    static const QStringList texts{
        u"Leute werden zurechtgeschoben …"_s,
        u"Das Flirtdex wird entstaubt …"_s,
        u"Rankings werden nochmal sehr genau geprüft …"_s,
        u"Der Interviewer sucht seine besten Fragen raus …"_s,
        u"Die Notizen werden vor peinlichen Lücken gerettet …"_s,
        u"Sterne werden poliert und in Position gebracht …"_s,
    };
    return texts;
}

// Waiting costs nothing here, because the continuations pass futures that have already finished;
// the call serves to rethrow a stored exception. On success the error fields stay untouched.
template <typename T>
bool StartupState::failed(QFuture<T> step)
{
    try {
        step.waitForFinished();  // rethrows the step's failure
        return false;
    } catch (const StoreError& failure) {
        _errorText = failure.message();
        _errorDetail = failure.detail();
        // The catch is by reference, so the exception keeps its real type and the cast can tell a
        // damaged database from other store errors. Only the former offers a restore.
        _canRestore = dynamic_cast<const DamagedDatabaseError*>(&failure) != nullptr;
    } catch (...) {
        _errorText = u"Die Datenbank konnte nicht geöffnet werden."_s;
    }
    emit errorChanged();
    return true;
}

void StartupState::start()
{
    if (AppSecurity::isEncryptedLock(_database)) {
        _locked = true;
        emit lockedChanged();
        return;
    }
    open();
}

void StartupState::open()
{
    whenDone(_database.openAsync(), this, [this](const QFuture<void>& opening) {
        if (!failed(opening))
            readStoredLook();
    });
}

void StartupState::unlock(const QString& secret, bool recoveryCode)
{
    if (!_locked || _unlocking)
        return;
    // The same count of wrong tries as every other prompt of the journal.
    UnlockAttempts attempts(UnlockAttempts::fileBeside(_database.databasePath()), _database.clock());
    // A try during the waiting time ends here, before recordFailure, so it is neither checked nor
    // counted.
    if (const std::chrono::seconds wait = attempts.remaining(); wait > std::chrono::seconds{0}) {
        _unlockError = u"Zu viele Fehlversuche. Nächster Versuch in %1."_s.arg(unlockCountdown(wait));
        emit lockedChanged();
        return;
    }
    _unlocking = true;
    emit lockedChanged();
    // Counted as wrong before the check, so a program closed while the key
    // is derived still counts the try.
    attempts.recordFailure();
    QFuture<bool> trying;
    try {
        trying = recoveryCode ? AppSecurity::unlockWithRecoveryCode(_database, secret, this)
                              : AppSecurity::checkPin(_database, secret, this);
    } catch (const StoreError& failure) {
        // A key file that is missing or damaged: no secret can help.
        trying = QtFuture::makeExceptionalFuture<bool>(failure);
    }
    whenDone(trying, this, [this, recoveryCode](QFuture<bool> done) {
        _unlocking = false;
        // The check itself broke down, which is different from a wrong secret: the cause goes to
        // errorText, and the world stays locked.
        if (failed(done)) {
            emit lockedChanged();
            return;
        }
        if (!done.result()) {
            _unlockError = recoveryCode ? u"Der Wiederherstellungscode ist nicht korrekt."_s : u"PIN ist nicht korrekt."_s;
            emit lockedChanged();
            return;
        }
        UnlockAttempts(UnlockAttempts::fileBeside(_database.databasePath()), _database.clock()).recordSuccess();
        _locked = false;
        _unlockError.clear();
        emit lockedChanged();
        open();
    });
}

void StartupState::countFromFirstFrameOf(QQuickWindow* window)
{
    // Once counting has begun, no further connection is made. The single-shot flag drops this one
    // after its first frame, so later frames queue no more calls.
    if (!window || _counting)
        return;
    // frameSwapped comes from the render thread: count on this one.
    connect(window, &QQuickWindow::frameSwapped, this, &StartupState::beginCounting,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void StartupState::beginCounting()
{
    if (_counting)
        return;
    _counting = true;
    _minimumWait.start(_minimumMs);
    emit countingChanged();
}

void StartupState::readStoredLook()
{
    // Even two small reads stay off the GUI thread: the start-up screen keeps
    // drawing while the store answers.
    whenDone(_database.readInBackground(&FlirtdexApp::readStoredLook), this, [this](const QFuture<FlirtdexApp::StoredLook>& reading) {
        if (failed(reading))
            return;
        _look = reading.result();
        // opened is announced before finishWhenDone runs, so it always precedes ready, even when
        // the minimum wait is long over.
        _opened = true;
        emit openedChanged();
        finishWhenDone();
    });
}

// Called by both the timer and the finished read. If the look arrives after 800 ms of a 3000 ms
// wait, the first call returns at _waited and the timer's call goes through; with a slow store it
// is the other way round.
void StartupState::finishWhenDone()
{
    if (!_opened || !_waited || _ready)
        return;
    // Applied before readyChanged, so whoever reacts to the signal already finds the stored look
    // in place.
    _app.applyStoredLook(_look);
    _ready = true;
    emit readyChanged();
}

void StartupState::nextMessage()
{
    // With six messages, index 5 gives 6 % 6 = 0, so the index stays valid for message().
    _messageIndex = (_messageIndex + 1) % static_cast<int>(messages().size());
    emit messageIndexChanged();
}

void StartupState::quit()
{
    QCoreApplication::exit(1);
}

// canRestore depends on _restoring but notifies through errorChanged, so both signals are needed.
// Callers set the error fields first and call this last, which also publishes texts changed after
// failed() had emitted.
void StartupState::setRestoring(bool restoring)
{
    _restoring = restoring;
    emit restoringChanged();
    emit errorChanged();
}

void StartupState::restoreBackup()
{
    if (!_canRestore || _restoring)
        return;
    setRestoring(true);
    whenDone(FileDialogs::instance().openFile(u".kfxbackup auswählen"_s, FileDialogs::backupFilters()),
             this, [this](const QFuture<QString>& chosen) {
                 // A dialog closed without a choice may leave a future with no result, and
                 // result() must not be read then. An empty path counts as cancelled and makes the
                 // restore available again.
                 const QString path = chosen.isValid() && chosen.resultCount() > 0 ? chosen.result() : QString();
                 if (path.isEmpty())
                     setRestoring(false);
                 else
                     restoreFrom(path);
             });
}

void StartupState::restoreFrom(const QString& path)
{
    // The damaged file goes aside only once the backup passed every check.
    whenDone(_database.inspectBackupAsync(path), this, [this, path](const QFuture<AppDatabase::BackupInfo>& inspected) {
        if (failed(inspected)) {
            _errorText = u"Diese Backup-Datei ist nicht gültig: "_s + _errorText;
            // failed() has just cleared this flag unless the error was a damaged database; it is
            // set again so that another backup can be chosen.
            _canRestore = true;
            setRestoring(false);
            return;
        }
        QString aside;
        try {
            // Done before the restore starts; if it throws, the restore is not attempted and the
            // message is shown.
            aside = _database.setDamagedFileAside();
        } catch (const StoreError& failure) {
            _errorText = failure.message();
            _errorDetail.clear();
            setRestoring(false);
            return;
        }
        whenDone(_database.restoreBackupAsync(path), this, [this, aside](const QFuture<void>& restored) {
            if (failed(restored)) {
                _errorText = u"Restore fehlgeschlagen: "_s + _errorText;
                _canRestore = true;
                setRestoring(false);
                return;
            }
            _errorText.clear();
            _errorDetail.clear();
            _canRestore = false;
            setRestoring(false);
            // Goes through start rather than open, so the restored world is checked for an
            // encrypted lock too. The errors are cleared beforehand, so the screen no longer
            // reports a failure.
            start();
        });
    });
}

} // namespace flirtdex
