// The start sequence of the main window: its steps in their fixed order, and
// the answers of the dialogs some of them wait for.
#include "shell/app_start_sequence.h"

#include "shell/app_shell_state.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "controls/flirtdex_app.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

AppStartSequence::AppStartSequence(AppDatabase& database, AppShellState& shell)
    : _database(database)
    , _shell(shell)
{
    // Step names pass through unchanged; the end of the sequence is handled here first.
    connect(&_sequence, &StartSequence::stepStarted, this, &AppStartSequence::stepStarted);
    // The promise is dropped before finished goes out, so a dialog answer that arrives after the
    // end finds nothing pending and is ignored.
    connect(&_sequence, &StartSequence::finished, this, [this](bool completed) {
        _pending.reset();
        emit finished(completed);
    });
    // The unlock step comes ahead of each step that opens another dialog, so notices, welcome and
    // migration goals wait until the lock is decided and the PIN entered.
    _sequence.add(u"theme"_s, [this] { return themeStep(); });
    _sequence.add(u"unlock"_s, [this] { return unlockStep(); });
    _sequence.add(u"notice"_s, [this] { return noticeStep(); });
    _sequence.add(u"welcome"_s, [this] { return welcomeStep(); });
    _sequence.add(u"migration"_s, [this] { return migrationStep(); });
    _sequence.add(u"backup"_s, [this] { return backupStep(); });
    _sequence.add(u"update"_s, [this] { return updateStep(); });
}

void AppStartSequence::start()
{
    _sequence.start();
}

QFuture<void> AppStartSequence::waitForAnswer()
{
    // One promise serves whichever step is waiting. It must be started before its future is handed
    // out, because the future stays unfinished until answer or failAnswer ends it.
    _pending = std::make_shared<QPromise<void>>();
    _pending->start();
    return _pending->future();
}

void AppStartSequence::answer()
{
    // The member is emptied before the promise finishes, since finishing may let the next step
    // store a promise of its own. A second answer to the same dialog, or one while no step waits,
    // does nothing.
    if (const auto pending = std::exchange(_pending, nullptr))
        pending->finish();
}

void AppStartSequence::failAnswer(const QString& text)
{
    // The step's future ends with a StoreError carrying the text. Setting the exception alone does
    // not finish the promise, so finish must follow.
    if (const auto pending = std::exchange(_pending, nullptr)) {
        pending->setException(std::make_exception_ptr(StoreError(text)));
        pending->finish();
    }
}

QFuture<void> AppStartSequence::themeStep()
{
    // Without an application instance the theme is left alone and the step still counts as done.
    if (FlirtdexApp* app = FlirtdexApp::instance())
        app->setThemeMode(_database.valueOf(config::themeMode));
    return doneFuture();
}

QFuture<void> AppStartSequence::unlockStep()
{
    _shell.decideLock();
    if (!_shell.locked())
        return doneFuture();
    // The promise is made before the signal is emitted. A handler that answered at once would
    // otherwise find nothing pending, and the step would wait forever. The other dialog steps keep
    // the same order.
    auto future = waitForAnswer();
    emit pinPromptRequested();
    return future;
}

void AppStartSequence::unlocked()
{
    // The window unlocks before the answer is given, because the answer lets the later steps run,
    // and they read the database.
    _shell.unlock();
    answer();
}

QFuture<void> AppStartSequence::noticeStep()
{
    QList<QStringList> notices;
    // The file's location is a piece of its own, so the words around it can be translated without
    // it.
    if (!_database.damagedFileAside().isEmpty())
        notices << QStringList{u"Die beschädigte Datenbank liegt jetzt unter „"_s, _database.damagedFileAside(), u"“."_s};
    for (const QString& notice : {_database.newerSchemaNotice(), _database.readOnlyNotice()}) {
        if (!notice.isEmpty())
            notices << QStringList{notice};
    }
    if (notices.isEmpty())
        return doneFuture();
    // The break goes in front of each notice but the first. A damaged file plus a read-only notice
    // gives five pieces: the three of the first, the break, the second text.
    QStringList parts;
    for (const QStringList& notice : notices)
        parts << (parts.isEmpty() ? QStringList{} : QStringList{u"\n\n"_s}) << notice;
    auto future = waitForAnswer();
    emit noticeRequested(parts);
    return future;
}

void AppStartSequence::noticeAnswered()
{
    answer();
}

QFuture<void> AppStartSequence::welcomeStep()
{
    if (_database.flag(keys::onboardingComplete))
        return doneFuture();
    auto future = waitForAnswer();
    emit welcomeRequested();
    return future;
}

void AppStartSequence::welcomeAnswered(bool yes)
{
    try {
        // The flag is stored for a yes and a no alike, so the welcome does not return at the next
        // start. If storing fails, the step fails and the page stays as it was.
        _database.setSetting(keys::onboardingComplete, keys::flagTrue);
    } catch (const StoreError& failure) {
        failAnswer(failure.message());
        return;
    }
    if (yes)
        _shell.setPage(Page::People);
    answer();
}

QFuture<void> AppStartSequence::migrationStep()
{
    if (_database.flag(keys::flirtdexProgressMigrationDone))
        return doneFuture();
    const QVariantList goals = toVariantList(_database.legacyFlirtdexProgress());
    // With nothing to migrate, no dialog opens; the flag is set here so that later starts skip the
    // lookup.
    if (goals.isEmpty()) {
        _database.setSetting(keys::flirtdexProgressMigrationDone, keys::flagTrue);
        return doneFuture();
    }
    auto future = waitForAnswer();
    emit migrationRequested(goals);
    return future;
}

void AppStartSequence::migrationAnswered(const QStringList& selectedIds)
{
    try {
        // The ids become a set, so an id listed twice counts once.
        _database.migrateLegacyFlirtdexProgress(QSet<QString>(selectedIds.begin(), selectedIds.end()));
    } catch (const StoreError& failure) {
        failAnswer(failure.message());
        return;
    }
    answer();
}

QFuture<void> AppStartSequence::backupStep()
{
    // A file that can only be read has no room for a backup beside it.
    if (!_database.valueOf(config::automaticBackups) || _database.readOnly())
        return doneFuture();
    // The step lasts as long as the export, as its future is the export's own with the result type
    // dropped.
    return QFuture<void>(_database.exportBackupAsync({.automatic = true, .destinationPath = {}}));
}

QFuture<void> AppStartSequence::updateStep()
{
    // The check runs without blocking the window until it has something to
    // show; the sequence ends here.
    if (!_database.valueOf(config::updatePopupsDisabled))
        emit startupUpdateCheck();
    return doneFuture();
}

} // namespace flirtdex
