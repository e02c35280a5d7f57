// The start sequence of the main window: its steps in their fixed order, and
// the answers of the dialogs some of them wait for.
#include "shell/app_shell_state.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "shell/flirtdex_app.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

// Hands each step over as a callable that returns a future: a finished one when there is nothing
// to do, a pending one while a dialog is open or the export runs. The order of these calls is the
// order of the steps.
void AppShellState::buildSequence()
{
    _sequence.add(u"theme"_s, [this] { return themeStep(); });
    _sequence.add(u"unlock"_s, [this] { return unlockStep(); });
    _sequence.add(u"welcome"_s, [this] { return welcomeStep(); });
    _sequence.add(u"migration"_s, [this] { return migrationStep(); });
    _sequence.add(u"backup"_s, [this] { return backupStep(); });
    _sequence.add(u"update"_s, [this] { return updateStep(); });
}

QFuture<void> AppShellState::waitForAnswer()
{
    _pending = std::make_shared<QPromise<void>>();
    _pending->start();
    return _pending->future();
}

void AppShellState::answer()
{
    // Taking the promise out of the member first means that a second answer finds nothing and has
    // no effect.
    if (const auto pending = std::exchange(_pending, nullptr))
        pending->finish();
}

void AppShellState::failAnswer(const QString& text)
{
    if (const auto pending = std::exchange(_pending, nullptr)) {
        // The exception has to be set before finish(), because a finished future no longer accepts
        // one.
        pending->setException(std::make_exception_ptr(StoreError(text)));
        pending->finish();
    }
}

QFuture<void> AppShellState::themeStep()
{
    if (FlirtdexApp* app = FlirtdexApp::instance())
        app->setThemeMode(FlirtdexApp::themeModeFor(_database.setting(keys::themeMode).value_or(QString())));
    return doneFuture();
}

QFuture<void> AppShellState::unlockStep()
{
    // Decides the lock afresh, so the step waits only if a PIN is set at this moment.
    decideLock();
    if (!_locked)
        return doneFuture();
    // The promise must exist before the signal goes out: a receiver that answers at once would
    // otherwise find none, and the step would wait without end.
    auto future = waitForAnswer();
    emit pinPromptRequested();
    return future;
}

void AppShellState::unlocked()
{
    if (_locked) {
        _locked = false;
        emit lockedChanged();
    }
    answer();
}

QFuture<void> AppShellState::welcomeStep()
{
    if (_database.flag(keys::onboardingComplete))
        return doneFuture();
    auto future = waitForAnswer();
    emit welcomeRequested();
    return future;
}

void AppShellState::welcomeAnswered(bool yes)
{
    try {
        // Either answer stores the flag, so the welcome does not come back at the next start. If
        // storing fails, the step fails and the page stays as it is.
        _database.setSetting(keys::onboardingComplete, keys::flagTrue);
    } catch (const StoreError& failure) {
        failAnswer(failure.message());
        return;
    }
    if (yes)
        setPage(Page::People);
    answer();
}

QFuture<void> AppShellState::migrationStep()
{
    if (_database.flag(keys::flirtdexProgressMigrationDone))
        return doneFuture();
    const QVariantList goals = toVariantList(_database.legacyFlirtdexProgress());
    // Without old goals there is nothing to ask; setting the flag here spares later starts the
    // lookup.
    if (goals.isEmpty()) {
        _database.setSetting(keys::flirtdexProgressMigrationDone, keys::flagTrue);
        return doneFuture();
    }
    auto future = waitForAnswer();
    emit migrationRequested(goals);
    return future;
}

void AppShellState::migrationAnswered(const QStringList& selectedIds)
{
    try {
        _database.migrateLegacyFlirtdexProgress(QSet<QString>(selectedIds.begin(), selectedIds.end()));
    } catch (const StoreError& failure) {
        failAnswer(failure.message());
        return;
    }
    answer();
}

QFuture<void> AppShellState::backupStep()
{
    if (!_database.flag(keys::automaticBackups))
        return doneFuture();
    // The conversion to a void future drops the result, but the step still lasts until the export
    // has finished.
    return QFuture<void>(_database.exportBackupAsync({.automatic = true, .destinationPath = {}}));
}

QFuture<void> AppShellState::updateStep()
{
    // The check runs without blocking the window until it has something to
    // show; the sequence ends here.
    if (!_database.flag(keys::updatePopupsDisabled))
        emit startupUpdateCheck();
    return doneFuture();
}

} // namespace flirtdex
