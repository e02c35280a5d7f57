/*
 * Leads an update from the check to the installation, standing between AppUpdater and the view. A
 * found package is kept in _check by offer(), and the answer "install" resets the progress and
 * asks the view for the download. startDownload() then gives the updater two callbacks, one for
 * progress and one that asks for confirmation and returns a future. That future is settled through
 * _confirmation when answerConfirmation() cancels, fails or, after a countdown, finishes it. The
 * texts for the view are built on demand from the state these steps leave behind.
 */
#include "screens/update/update_flow_state.h"

#include "l10n/sentence.h"

#include "controls/formats.h"
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "states/when_done.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

UpdateFlowState::UpdateFlowState(QObject* parent)
    : UpdateFlowState(AppDatabase::instance(), AppUpdater::programSettings(AppDatabase::instance()), parent)
{
}

// The database is held by reference, also for updaters built later, so it must outlive this
// object.
UpdateFlowState::UpdateFlowState(AppDatabase& database, AppUpdater::Settings settings, QObject* parent)
    : QObject(parent)
    , _database(database)
    , _updater(std::make_unique<AppUpdater>(database, std::move(settings)))
{
}

void UpdateFlowState::setUpdaterSettings(AppUpdater::Settings settings)
{
    // An offer already in _check stays, so a download started afterwards hands that check to the
    // new updater.
    _updater = std::make_unique<AppUpdater>(_database, std::move(settings));
}

void UpdateFlowState::checkAtStart()
{
    if (_database.valueOf(config::updatePopupsDisabled))
        return;
    whenDone(_updater->check(), this, [this](QFuture<UpdateCheck> done) {
        try {
            const UpdateCheck check = done.result();
            // One identifier is remembered as skipped, so a package with a different one is
            // offered again.
            if (check.available && _database.setting(keys::skippedUpdateId).value_or(QString()) != check.identifier())
                offer(check, true);
        } catch (...) {
            // At start every failure of the check is silent.
        }
    });
}

void UpdateFlowState::checkNow()
{
    emit message(u"Prüfe auf Updates …"_s);
    whenDone(_updater->check(), this, [this](QFuture<UpdateCheck> done) {
        try {
            // result() rethrows what the check threw, which is why it stands inside the try.
            // Neither the skipped package nor the pop-up setting is looked at here, because the
            // user asked for this check.
            const UpdateCheck check = done.result();
            if (check.available)
                offer(check, false);
            else
                emit message(check.message);
        } catch (const StoreError& failure) {
            emit message(failure.message());
        }
    });
}

void UpdateFlowState::offer(const UpdateCheck& check, bool automatic)
{
    _check = check;
    _automatic = automatic;
    // Cleared with each offer, so startDownload() works again even for the same package. All three
    // fields are set before the signals, whose receivers read them.
    _started = false;
    emit offerChanged();
    emit offerRequested();
}

QString UpdateFlowState::offerTitle() const
{
    if (!_check || !_check->version)
        return u"Update verfügbar"_s;
    return u"Version %1 verfügbar"_s;
}

QString UpdateFlowState::offerVersion() const
{
    return _check && _check->version ? *_check->version : QString();
}

QVariantList UpdateFlowState::offerParts() const
{
    if (!_check)
        return {};
    // An unknown size goes in as an empty QVariant, so the download line is there in either case.
    QVariantList parts{_check->message, u"\n\n"_s,
                       sentence(u"Download: %1"_s, {Formats::fileSize(_check->size ? QVariant(*_check->size) : QVariant())})};
    if (_check->publishedAt)
        parts << u"\n"_s << sentence(u"Veröffentlicht: %1"_s, {Formats::date(_check->publishedAt->toString(Qt::ISODate))});
    parts << u"\n\n"_s << u"Deine Daten in portable_data bleiben beim Update erhalten."_s;
    return parts;
}

QVariantList UpdateFlowState::statusParts() const
{
    // The error comes first because _status still holds the last progress message when a failure
    // arrives.
    if (failed())
        return {u"Update fehlgeschlagen: "_s, _error};
    return {_status.part()};
}

// "later" matches no branch and stores nothing, so the package can be offered again at the next
// start.
void UpdateFlowState::answerOffer(const QString& answer)
{
    if (!_check)
        return;
    if (answer == u"disable"_s) {
        _database.store(config::updatePopupsDisabled, true);
    } else if (answer == u"skip"_s) {
        _database.setSetting(keys::skippedUpdateId, _check->identifier());
    } else if (answer == u"install"_s) {
        // Everything is reset before the signals, so a second try does not open with the error or
        // byte count of the first. The size from the check serves until a progress report brings
        // its own total.
        _status = {u"Download wird vorbereitet …"_s};
        _error.clear();
        _received = 0;
        _expected = _check->size;
        emit downloadChanged();
        emit downloadRequested();
    }
}

void UpdateFlowState::startDownload()
{
    if (!_check || _started)
        return;
    // Stays set after a failure or a cancellation; a new offer() is what clears it.
    _started = true;
    // The callbacks are handed to the updater and may be called after this object is gone. The
    // guarded pointer then reads null, and confirm answers with a cancellation instead of a future
    // that never finishes.
    QPointer<UpdateFlowState> self(this);
    auto confirm = [self](const UpdateInstallInfo& info) -> QFuture<void> {
        // A QPromise can only be moved; shared ownership lets it wait in _confirmation and later
        // travel through the countdown's timer callbacks.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        if (!self) {
            promise->setException(std::make_exception_ptr(UpdateInstallCancelled()));
            promise->finish();
            return promise->future();
        }
        // Promise and info are in place before the signal, so a view that answers right inside it
        // finds both.
        self->_confirmation = promise;
        self->setInstallInfo(info);
        emit self->confirmationRequested();
        return promise->future();
    };
    auto progress = [self](const UpdateDownloadProgress& report) {
        if (self)
            self->reportProgress(report);
    };
    whenDone(_updater->downloadAndInstall(*_check, confirm, progress), this, [this](QFuture<void> done) {
        try {
            // Rethrows what ended the download. The first matching catch wins, so the cancellation
            // stands ahead of the general ones: it closes the dialog and shows no error.
            done.waitForFinished();
        } catch (const UpdateInstallCancelled&) {
            emit downloadClosed();
        } catch (const StoreError& failure) {
            reportFailure(failure.message());
        } catch (const std::exception& failure) {
            reportFailure(QString::fromUtf8(failure.what()));
        }
    });
}

void UpdateFlowState::reportProgress(const UpdateDownloadProgress& report)
{
    _status = {report.message};
    _received = report.received;
    // A report without a total keeps the last known size, so the bar does not fall back to the
    // running form.
    if (report.total)
        _expected = report.total;
    emit downloadChanged();
}

void UpdateFlowState::reportFailure(const QString& description)
{
    _error = description;
    emit downloadChanged();
}

double UpdateFlowState::progress() const
{
    if (!_error.isEmpty())
        return 0.0;
    // Zero is treated like an unknown size, which also avoids the division by it. Otherwise 30 of
    // 120 bytes give 0.25, and 130 of 120 are held at 1.0.
    if (!_expected || *_expected == 0)
        return -1.0;
    return std::clamp(static_cast<double>(_received) / static_cast<double>(*_expected), 0.0, 1.0);
}

QString UpdateFlowState::sizesLine() const
{
    if (!_expected)
        return Formats::fileSize(_received) + u" geladen"_s;
    return Formats::fileSize(_received) + u" von "_s + Formats::fileSize(*_expected);
}

void UpdateFlowState::setInstallInfo(const UpdateInstallInfo& info)
{
    _info = info;
    // Each new confirmation starts with the copy switched on, whatever was chosen before.
    _desktopCopy = true;
    emit confirmationChanged();
}

bool UpdateFlowState::schemaRises() const
{
    // Rising from 7 to 8 is true, 8 to 8 is false. Without a version in the package it is false
    // too, and answerConfirmation() then makes no copy.
    return _info.databaseSchemaVersion && *_info.databaseSchemaVersion > _info.currentSchemaVersion;
}

QString UpdateFlowState::schemaSentence() const
{
    if (!_info.databaseSchemaVersion)
        return u"Für dieses Update liegen keine Datenbankinformationen vor. Deine portable_data bleibt vom Updater unverändert."_s;
    const QString current = QString::number(_info.currentSchemaVersion);
    if (!schemaRises())
        return u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version "_s + current + u"."_s;
    return u"Datenbankanpassung erkannt: Version "_s + current + u" wird auf Version "_s
           + QString::number(*_info.databaseSchemaVersion) + u" erweitert. Bestehende Einträge bleiben erhalten."_s;
}

void UpdateFlowState::setDesktopCopy(bool on)
{
    // Signalling real changes alone keeps a two-way binding from calling back endlessly.
    if (on != _desktopCopy) {
        _desktopCopy = on;
        emit confirmationChanged();
    }
}

void UpdateFlowState::answerConfirmation(bool install)
{
    // Taking the promise out makes a second answer find null and do nothing, so no promise is
    // settled twice.
    const auto promise = std::exchange(_confirmation, nullptr);
    if (!promise)
        return;
    if (!install) {
        promise->setException(std::make_exception_ptr(UpdateInstallCancelled()));
        promise->finish();
        return;
    }
    // The copy comes before the countdown. If it fails, the future carries an UpdateError and the
    // installation is not released.
    if (schemaRises() && _desktopCopy) {
        try {
            _database.copyDatabaseToDesktop();
        } catch (const StoreError& failure) {
            promise->setException(std::make_exception_ptr(UpdateError(failure.message())));
            promise->finish();
            return;
        }
    }
    // The countdown runs before the hand-off continues.
    countdownThen(5, promise);
}

void UpdateFlowState::countdownThen(int seconds, std::shared_ptr<QPromise<void>> promise)
{
    // Called with 5, it shows 5, 4, 3, 2, 1 a second apart and finishes the promise after five
    // seconds. The timer is bound to this object and does not fire once it is destroyed.
    if (seconds == 0) {
        promise->finish();
        return;
    }
    _status = {u"Installation startet in %1 Sekunden …"_s, {QString::number(seconds)}};
    emit downloadChanged();
    QTimer::singleShot(1000, this, [this, seconds, promise] { countdownThen(seconds - 1, promise); });
}

} // namespace flirtdex
