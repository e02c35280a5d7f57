/*
 * Runs the page's long actions one at a time: writing and restoring backups, importing CSV and
 * vCard files, exporting open formats and a profile as PDF. Each action begins with start(), which
 * records its name in _running, and continues through file dialogs, questions and background work,
 * whose results arrive in whenDone() callbacks. The confirm and cancel methods check _running and
 * the data kept for the question before they act. Every way out goes through finish(), which drops
 * the secret and the progress, and the outcome is reported after that.
 */
#include "screens/backup/backup_page_state.h"

#include "controls/formats.h"
#include "l10n/sentence.h"
#include "states/when_done.h"
#include "states/privacy.h"
#include "data/store/clock.h"
#include "screens/person_detail/profile_pdf.h"
#include "platform/file_dialogs.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Must stay in lower case: withExtension() compares it with the lowered path.
const QString extension = u".kfxbackup"_s;
const QStringList csvFilter = {u"CSV (*.csv)"_s};
const QStringList zipFilter = {u"ZIP (*.zip)"_s};
const QStringList vcardFilter = {u"vCard (*.vcf *.vcard)"_s};
// What the store says when the secret does not open an encrypted backup.
const QString wrongSecret = u"PIN ist nicht korrekt."_s;

// The CSV import stores this many rows per transaction, and goes on with the
// next ones in the same turn of the event loop for at most this long.
constexpr qsizetype importRowsPerStep = 250;
constexpr qint64 importMillisecondsPerTurn = 8;

// Waits on the future only to have a stored exception thrown again here; the callers pass futures
// that have already finished, so nothing blocks. An empty text means success, and callers read
// result() only after that, since result() would throw the same exception.
QString errorText(QFuture<void> future)
{
    try {
        future.waitForFinished();
    } catch (const StoreError& failure) {
        return failure.message();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

// "12 Profile importiert, 1 übersprungen." as one sentence.
QVariant importedLine(const AppDatabase::CsvImportResult& result)
{
    return sentence(u"%1 Profile importiert, %2 übersprungen."_s,
                    {QString::number(result.imported), QString::number(result.skipped)});
}

} // namespace

BackupPageState::BackupPageState(QObject* parent)
    : BackupPageState(AppDatabase::instance(), parent)
{
}

// Passes an empty set of change topics: what this page holds changes through its own actions, not
// through reads repeated after a change in the journal.
BackupPageState::BackupPageState(AppDatabase& database, QObject* parent)
    : PageState(ChangeTopics(), parent, &database)
{
}

// Compares with the same texts the actions pass to start(). An action added there without a line
// here runs with an empty busy text.
QString BackupPageState::busyText() const
{
    if (_running == u"backup"_s)
        return u"Backup wird erstellt …"_s;
    if (_running == u"restore"_s)
        return u"Backup wird geprüft und wiederhergestellt …"_s;
    if (_running == u"import"_s)
        return u"CSV wird importiert …"_s;
    if (_running == u"export"_s)
        return u"Daten werden exportiert …"_s;
    if (_running == u"vcard"_s)
        return u"Kontakte werden importiert …"_s;
    if (_running == u"pdf"_s)
        return u"PDF wird geschrieben …"_s;
    return {};
}

QString BackupPageState::withExtension(const QString& path)
{
    // The comparison ignores case, so "a.KFXBACKUP" stays as it is, while "a" becomes
    // "a.kfxbackup" and "a.zip" becomes "a.zip.kfxbackup".
    return path.toLower().endsWith(extension) ? path : path + extension;
}

QString BackupPageState::suggestedName(qint64 msecsSinceEpoch)
{
    // The milliseconds keep the suggested names of successive backups apart: 1000 gives a name
    // ending in "_backup_1000.kfxbackup".
    return u"kavalor_flirtdex_backup_"_s + QString::number(msecsSinceEpoch) + extension;
}

// Returns the text in pieces to be shown one after the other, line breaks included. The list is
// never empty, which matters because confirmRestore() takes an empty summary as a sign that no
// file has been checked yet.
QVariantList BackupPageState::summaryPartsOf(const AppDatabase::BackupInfo& info)
{
    // Without a date the line is a sentence of its own: Italian words "of an
    // unknown date" differently from "of the 1st of May".
    const QVariant dated = info.createdAt
                               ? sentence(u"Geprüftes Backup vom %1"_s, {Formats::date(timestamp(*info.createdAt))})
                               : QVariant(u"Geprüftes Backup vom unbekannten Datum"_s);
    return {dated,
            u"\n\n"_s,
            sentence(u"%1 gespeicherte Datensätze · %2 Mediendateien"_s,
                     {QString::number(info.recordCount), QString::number(info.mediaCount)}),
            u"\n"_s,
            sentence(u"Schema-Version %1"_s, {QString::number(info.schemaVersion)}),
            u"\n\n"_s,
            u"Vorher wird automatisch ein vollständiges Sicherheitsbackup erstellt. Danach wird der aktuelle "
            u"Speicherstand ersetzt."_s};
}

QVariantList BackupPageState::importPartsOf(const PersonListFile& list)
{
    // Only the semicolon and the tab are tested; every other delimiter is shown as a comma.
    const QString delimiter = list.delimiter == u';' ? u"Semikolon"_s : list.delimiter == u'\t' ? u"Tabulator"_s
                                                                                               : u"Komma"_s;
    QStringList columns;
    // A negative index means that the file has no such column. The names are collected in this
    // fixed order, not in the order of the file.
    if (list.nameColumn >= 0)
        columns << u"Name"_s;
    if (list.aliasColumn >= 0)
        columns << u"Alias"_s;
    if (list.statusColumn >= 0)
        columns << u"Status"_s;
    if (list.placeColumn >= 0)
        columns << u"Ort"_s;
    // The warning the question always gave, then what the check found.
    const QString warning =
        u"CSV-Dateien sind nicht verschlüsselt. Prüfe bitte, dass die Datei aus einer vertrauenswürdigen Quelle stammt. Bestehende Namen werden nicht überschrieben."_s;
    QVariantList parts{warning,
                       u"\n\n"_s,
                       u"Erkannt: "_s,
                       encodingName(list.encoding),
                       u", "_s,
                       delimiter,
                       u" als Trennzeichen"_s,
                       u" · "_s,
                       sentence(u"%1 Datenzeilen"_s, {QString::number(list.dataRows)}),
                       u"\n"_s,
                       u"Spalten: "_s};
    // Separators go in as pieces of their own, so each column name remains a separate piece. Name
    // and Ort found give "Spalten: Name, Ort".
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            parts << u", "_s;
        parts << columns.at(i);
    }
    if (!list.preview.isEmpty())
        parts << u"\n\n"_s << u"Vorschau:"_s;
    for (const PersonListRow& row : list.preview) {
        parts << u"\n"_s;
        if (row.name.isEmpty())
            parts << sentence(u"Zeile %1: "_s, {QString::number(row.line)}) << u"(ohne Namen)"_s;
        else
            parts << sentence(u"Zeile %1: %2"_s, {QString::number(row.line), row.name.simplified()});
        // simplified() turns line breaks and runs of spaces inside a field into single spaces, so
        // a quoted field spanning several lines cannot break the preview's layout.
        if (!row.status.isEmpty())
            parts << u" · "_s << row.status.simplified();
        if (!row.place.isEmpty())
            parts << u" · "_s << row.place.simplified();
    }
    // Added whether or not there are preview rows, so a file with an unclosed quotation mark is
    // pointed out before the user agrees to the import.
    for (const qint64 line : list.openQuoteLines)
        parts << u"\n"_s << sentence(u"Zeile %1: "_s, {QString::number(line)})
              << u"Ein Anführungszeichen wird nicht geschlossen."_s;
    return parts;
}

QVariantList BackupPageState::issuePartsOf(const AppDatabase::CsvImportResult& result)
{
    QVariantList parts;
    for (const auto& issue : result.issues) {
        // The break goes before each issue except the first, so the text neither starts nor ends
        // with an empty line.
        if (!parts.isEmpty())
            parts << u"\n"_s;
        parts << sentence(u"Zeile %1: "_s, {QString::number(issue.line)}) << issue.reason;
    }
    return parts;
}

// Claims the page for one action. A caller that gets false must return at once and must not call
// finish(), which would end the action already running; after true, each way out has to reach
// finish().
bool BackupPageState::start(const QString& action)
{
    if (busy()) {
        emit messageParts({u"Bitte warte, bis die laufende Sicherung abgeschlossen ist."_s});
        return false;
    }
    _running = action;
    // Stays true until chosenPath() has the dialog's answer. cancelExport(), confirmExport() and
    // cancelProfile() use it to tell the choosing phase from the writing that follows.
    _choosing = true;
    // Held for the whole action, through dialogs and questions too, and released in finish().
    _work = std::make_unique<LongWork>();
    emit runningChanged();
    return true;
}

// Call it exactly at the point where a file dialog has answered, since it also ends the choosing
// phase. An empty path stands for a dialog closed without a choice; the count is checked first
// because result() needs a result to be there.
QString BackupPageState::chosenPath(const QFuture<QString>& chosen)
{
    _choosing = false;
    emit runningChanged();
    return chosen.isValid() && chosen.resultCount() > 0 ? chosen.result() : QString();
}

// Resets what all actions share. The data kept for a question (_chosen, _summaryParts,
// _importParts, _list, the contacts, the profile choices) is not touched here, so a path that has
// filled it clears it itself.
void BackupPageState::finish()
{
    // The secret goes first, so neither the end of a restore nor its cancellation leaves a PIN or
    // recovery code in the page.
    _secret.reset();
    if (!_secretError.isEmpty()) {
        _secretError.clear();
        emit secretChanged();
    }
    _running.clear();
    _work.reset();
    // -1 lies outside the range 0 to 1 of a running action and stands for no progress at all.
    setProgress(-1);
    // Signalled last, so that listeners find the name, the work and the progress already reset.
    emit runningChanged();
}

void BackupPageState::setProgress(double progress)
{
    // qFuzzyCompare() is unreliable when one value is 0, and progress runs from -1 to 1. Adding 2
    // moves both sides into 1 to 3: -1 against 0 is compared as 1 against 2, and equal values send
    // no signal.
    if (qFuzzyCompare(progress + 2, _progress + 2))
        return;
    _progress = progress;
    emit progressChanged();
}

void BackupPageState::report(const QVariantList& parts)
{
    // Only while the page is shown; a result of a page left meanwhile is dropped.
    if (active())
        emit messageParts(parts);
}

void BackupPageState::backup()
{
    if (!start(u"backup"_s))
        return;
    const QString name = suggestedName(QDateTime::currentMSecsSinceEpoch());
    whenDone(FileDialogs::instance().saveFile(u"Vollständiges Backup speichern"_s, FileDialogs::backupFilters(), name), this,
             [this](const QFuture<QString>& chosen) {
                 const QString path = chosenPath(chosen);
                 if (path.isEmpty()) {
                     finish();
                     return;
                 }
                 AppDatabase::BackupTarget target;
                 target.destinationPath = withExtension(path);
                 QFuture<QString> written = database().exportBackupAsync(target);
                 setProgress(0);
                 auto* watcher = new QFutureWatcher<QString>(this);
                 // A progress signal can still be queued when the action has ended; without the
                 // check of _running it would bring the progress back after finish() has set it to
                 // -1.
                 connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int value) {
                     if (_running == u"backup"_s)
                         setProgress(double(value) / AppDatabase::progressSteps);
                 });
                 connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
                 // Set after the connections, because a future that is already finished could
                 // otherwise report before anyone listens.
                 watcher->setFuture(written);
                 whenDone(written, this, [this](const QFuture<QString>& done) {
                     // Read before finish() and result(): only an empty text allows done.result(),
                     // which gives the path that was written.
                     const QString failure = errorText(QFuture<void>(done));
                     finish();
                     // The file is not there when writing failed: that is said,
                     // not passed over in silence.
                     if (!failure.isEmpty())
                         report({QString(u"Backup fehlgeschlagen: "_s + failure)});
                     else
                         report({QString(u"Backup erstellt: "_s + done.result())});
                 });
             });
}

void BackupPageState::restore()
{
    if (!start(u"restore"_s))
        return;
    whenDone(FileDialogs::instance().openFile(u".kfxbackup auswählen"_s, FileDialogs::backupFilters()), this,
             [this](const QFuture<QString>& chosen) {
                 const QString path = chosenPath(chosen);
                 if (path.isEmpty()) {
                     finish();
                     return;
                 }
                 // Remembered in a member because the path has to survive the question for the
                 // secret and the confirmation. From here on, a non-empty _chosen also tells
                 // giveSecret() and cancelRestore() that there is a file to act on.
                 _chosen = path;
                 _secret.reset();
                 // An encrypted file stops here with the action still running; giveSecret() or
                 // cancelSecret() takes it on. Other files go straight to the check, with no
                 // secret set.
                 if (database().backupNeedsSecret(path)) {
                     emit secretRequested();
                     return;
                 }
                 inspectChosen();
             });
}

// Checks the chosen file with the current secret, if there is one, and ends in one of three ways:
// asking for the secret again, giving up on the file, or showing the summary for confirmation.
void BackupPageState::inspectChosen()
{
    whenDone(database().inspectBackupAsync(_chosen, _secret), this,
             [this](const QFuture<AppDatabase::BackupInfo>& inspected) {
                 const QString failure = errorText(QFuture<void>(inspected));
                 // A wrong secret is recognised by the message alone, so wrongSecret must equal
                 // the store's text exactly; if they drift apart, a mistyped PIN ends the restore
                 // as an invalid file. _chosen and _running stay set here, so giveSecret() can try
                 // again.
                 if (!failure.isEmpty() && _secret && failure == wrongSecret) {
                     _secretError = failure;
                     emit secretChanged();
                     emit secretRequested();
                     return;
                 }
                 if (!failure.isEmpty()) {
                     _chosen.clear();
                     finish();
                     report({QString(u"Diese Backup-Datei ist nicht gültig: "_s + failure)});
                     return;
                 }
                 // The secret that opened the file stays in _secret, because confirmRestore()
                 // needs it again for the restore itself.
                 _summaryParts = summaryPartsOf(inspected.result());
                 emit summaryChanged();
                 emit restoreConfirmationRequested();
             });
}

void BackupPageState::giveSecret(const QString& secret, bool recoveryCode)
{
    if (_running != u"restore"_s || _chosen.isEmpty())
        return;
    // Replaces the secret of an earlier attempt. The slot tells the store whether the text is a
    // recovery code or the usual secret.
    _secret = AppDatabase::BackupSecret{recoveryCode ? crypto::Slot::RecoveryCode : crypto::Slot::Secret, secret};
    inspectChosen();
}

void BackupPageState::cancelSecret()
{
    cancelRestore();
}

void BackupPageState::cancelRestore()
{
    // After confirmRestore() has taken the path out of _chosen, this returns without effect, so a
    // restore under way is not ended from here.
    if (_running != u"restore"_s || _chosen.isEmpty())
        return;
    _chosen.clear();
    _summaryParts.clear();
    emit summaryChanged();
    finish();
}

void BackupPageState::confirmRestore()
{
    // Only once the file is verified and its summary shown.
    if (_running != u"restore"_s || _chosen.isEmpty() || _summaryParts.isEmpty())
        return;
    // Taking the path out makes a second confirmation fail the check above while the restore runs.
    // The secret is taken out in the same way below and passed on to the store.
    const QString path = std::exchange(_chosen, QString());
    _summaryParts.clear();
    emit summaryChanged();
    whenDone(database().restoreBackupAsync(path, std::exchange(_secret, std::nullopt)), this, [this](const QFuture<void>& done) {
        const QString failure = errorText(done);
        finish();
        if (!failure.isEmpty())
            report({QString(u"Restore fehlgeschlagen: "_s + failure)});
        else
            report({u"Backup wurde erfolgreich wiederhergestellt."_s});
    });
}

void BackupPageState::importCsv()
{
    if (!start(u"import"_s))
        return;
    whenDone(FileDialogs::instance().openFile(u"CSV-Datei auswählen"_s, csvFilter), this,
             [this](const QFuture<QString>& chosen) {
                 const QString path = chosenPath(chosen);
                 if (path.isEmpty()) {
                     finish();
                     return;
                 }
                 // The file is checked on a worker before anything is asked:
                 // the question shows what was recognised and the first rows.
                 whenDone(QtConcurrent::run([path] { return readPersonList(path); }), this,
                          [this](const QFuture<PersonListFile>& read) {
                              const QString failure = errorText(QFuture<void>(read));
                              if (!failure.isEmpty()) {
                                  endImport({QString(u"Import fehlgeschlagen: "_s + failure)});
                                  return;
                              }
                              // Kept until the user answers; confirmImport() and cancelImport() do
                              // nothing while _list is empty.
                              _list = read.result();
                              _importParts = importPartsOf(*_list);
                              emit summaryChanged();
                              emit importConfirmationRequested();
                          });
             });
}

void BackupPageState::cancelImport()
{
    if (_running != u"import"_s || !_list)
        return;
    _list.reset();
    _importParts.clear();
    emit summaryChanged();
    finish();
}

void BackupPageState::confirmImport()
{
    if (_running != u"import"_s || !_list)
        return;
    // Moves the list out of the member, so a second confirmation and a late cancelImport() both
    // stop at their checks while rows are being stored.
    const PersonListFile list = *std::exchange(_list, std::nullopt);
    _importParts.clear();
    emit summaryChanged();
    // The rows are stored through the store's one connection, which belongs
    // to this thread, a few at a time between frames.
    try {
        _import = std::make_unique<PersonListImport>(database(), list);
    } catch (const StoreError& error) {
        endImport({QString(u"Import fehlgeschlagen: "_s + error.message())});
        return;
    }
    setProgress(0);
    // The first turn runs inside this call, so a short list can be stored and reported before
    // confirmImport() returns.
    storeImportStep();
}

QString BackupPageState::suggestedExportName(qint64 msecsSinceEpoch)
{
    return u"kavalor_flirtdex_export_"_s + QString::number(msecsSinceEpoch) + u".zip"_s;
}

void BackupPageState::exportData()
{
    // The action is claimed before the question appears, because confirmExport() and
    // cancelExport() accept an answer only while "export" is running.
    if (!start(u"export"_s))
        return;
    emit exportConfirmationRequested();
}

void BackupPageState::cancelExport()
{
    // Once a path has been chosen, _choosing is false and cancelling has no effect; the writing
    // then runs to its end.
    if (_running == u"export"_s && _choosing)
        finish();
}

void BackupPageState::confirmExport()
{
    if (_running != u"export"_s || !_choosing)
        return;
    const QString name = suggestedExportName(QDateTime::currentMSecsSinceEpoch());
    whenDone(FileDialogs::instance().saveFile(u"Daten exportieren"_s, zipFilter, name), this,
             [this](const QFuture<QString>& chosen) {
                 QString path = chosenPath(chosen);
                 if (path.isEmpty()) {
                     finish();
                     return;
                 }
                 if (!path.toLower().endsWith(u".zip"_s))
                     path += u".zip"_s;
                 // Only reads: a background read, so the window goes on drawing.
                 auto written = database().readInBackground(
                     [path](StoreReader store) { return store.exportOpenFormats(path); });
                 whenDone(written, this, [this, path](const QFuture<QStringList>& done) {
                     const QString failure = errorText(QFuture<void>(done));
                     finish();
                     if (!failure.isEmpty())
                         report({QString(u"Export fehlgeschlagen: "_s + failure)});
                     else
                         report({QString(u"Export erstellt: "_s + path)});
                 });
             });
}

void BackupPageState::exportProfile()
{
    if (!start(u"pdf"_s))
        return;
    Rows persons;
    try {
        // Read directly on this thread, unlike the exports that go through a background read, so a
        // failure arrives as an exception here and not through a future.
        persons = database().persons();
    } catch (const StoreError& failure) {
        finish();
        report({QString(u"Export fehlgeschlagen: "_s + failure.message())});
        return;
    }
    if (persons.isEmpty()) {
        finish();
        report({u"Es gibt noch keine Person, deren Profil exportiert werden kann."_s});
        return;
    }
    QList<std::pair<QString, QString>> named;
    for (const Row& person : std::as_const(persons)) {
        const QString name = person.value(u"name").toString().trimmed();
        named.append({name.isEmpty() ? u"Ohne Namen"_s : name, person.value(u"id").toString()});
    }
    // Sorted by the real names, before the privacy setting can change how they are shown. The
    // stable sort keeps persons with equal names in the order in which the store gave them.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    _profileChoices.clear();
    // The id travels with the shown name, so confirmProfile() finds the right person by position
    // even when several entries look the same.
    for (const auto& [name, id] : std::as_const(named))
        _profileChoices << QVariantMap{{u"id"_s, id}, {u"name"_s, Privacy::instance()->shownText(Privacy::Content::Name, name)}};
    emit profileChoiceRequested();
}

void BackupPageState::cancelProfile()
{
    if (_running == u"pdf"_s && _choosing) {
        _profileChoices.clear();
        finish();
    }
}

void BackupPageState::confirmProfile(int position)
{
    // The list is emptied as soon as a choice is accepted, so a second call finds no valid
    // position and returns here. Positions count from 0: with three choices, 0 to 2 are accepted.
    if (_running != u"pdf"_s || position < 0 || position >= _profileChoices.size())
        return;
    // Copied before the list is cleared, since the entry is gone after that.
    const QString id = _profileChoices.at(position).toMap().value(u"id"_s).toString();
    _profileChoices.clear();
    QString name;
    try {
        // A person that no longer exists gives an empty name, just as a failed read does; the
        // dialog opens in both cases.
        const std::optional<Row> person = database().personById(id);
        name = person ? person->value(u"name").toString() : QString();
    } catch (const StoreError&) {
        // Only the suggested file name needs it.
    }
    whenDone(FileDialogs::instance().saveFile(u"Profil als PDF speichern"_s, profilePdfFilters(), profilePdfName(name)), this,
             [this, id](const QFuture<QString>& chosen) {
                 QString path = chosenPath(chosen);
                 if (path.isEmpty()) {
                     finish();
                     return;
                 }
                 if (!path.toLower().endsWith(u".pdf"_s))
                     path += u".pdf"_s;
                 try {
                     // Runs within this callback and returns when it is done, so finish() and the
                     // message can follow directly, without another future.
                     writeProfilePdf(database(), id, path);
                 } catch (const StoreError& failure) {
                     finish();
                     report({QString(u"Export fehlgeschlagen: "_s + failure.message())});
                     return;
                 }
                 finish();
                 report({QString(u"PDF gespeichert: "_s + path)});
             });
}

QVariantList BackupPageState::contactRows() const
{
    QVariantList rows;
    // The position i identifies the row in _addAnyway and in setAddAnyway(), so rows must be
    // listed in the order of _contactPreview, without skipping any.
    for (qsizetype i = 0; i < _contactPreview.size(); ++i) {
        const AppDatabase::ContactPreview& row = _contactPreview.at(i);
        // "Zeile 4: Lena · Wien", the name and the place as values.
        const QString name = row.name.isEmpty() ? u"(ohne Namen)"_s : row.name;
        const QVariant text = row.place.isEmpty()
                                  ? sentence(u"Zeile %1: %2"_s, {QString::number(row.line), name})
                                  : sentence(u"Zeile %1: %2 · %3"_s, {QString::number(row.line), name, row.place});
        // Only a possible duplicate that has a name offers a choice: the others are either no
        // duplicate, where there is nothing to override, or have no name.
        rows << QVariantMap{{u"text"_s, text},
                            {u"duplicate"_s, row.duplicate},
                            {u"canChoose"_s, !row.duplicate.isEmpty() && !row.name.isEmpty()},
                            {u"addAnyway"_s, _addAnyway.contains(i)}};
    }
    return rows;
}

QVariantList BackupPageState::contactSummary() const
{
    // A card counts as a duplicate when its duplicate text is not empty. With 12 cards, 3 of them
    // with such a text, the line names 12 and 3, whatever the user has ticked.
    const auto duplicates = std::count_if(_contactPreview.cbegin(), _contactPreview.cend(),
                                          [](const auto& row) { return !row.duplicate.isEmpty(); });
    return {sentence(u"%1 Karten, davon %2 mögliche Doppelte. Doppelte werden übersprungen, außer du wählst sie aus."_s,
                     {QString::number(_contactPreview.size()), QString::number(duplicates)})};
}

void BackupPageState::importVCard()
{
    if (!start(u"vcard"_s))
        return;
    whenDone(FileDialogs::instance().openFile(u"vCard-Datei auswählen"_s, vcardFilter), this,
             [this](const QFuture<QString>& chosen) {
                 const QString path = chosenPath(chosen);
                 if (path.isEmpty()) {
                     finish();
                     return;
                 }
                 // Read and compared with the journal on a worker: a file of
                 // thousands of cards takes longer than a frame.
                 auto read = database().readInBackground([path](StoreReader store) {
                     // The function captures only the path and returns both lists as a pair, so
                     // the worker does not touch the page's members.
                     QList<vcard::Contact> contacts = vcard::readFile(path);
                     QList<AppDatabase::ContactPreview> preview = store.previewContacts(contacts);
                     return std::pair{std::move(contacts), std::move(preview)};
                 });
                 using Read = std::pair<QList<vcard::Contact>, QList<AppDatabase::ContactPreview>>;
                 whenDone(read, this, [this](const QFuture<Read>& done) {
                     const QString failure = errorText(QFuture<void>(done));
                     if (!failure.isEmpty()) {
                         finish();
                         report({QString(u"Import fehlgeschlagen: "_s + failure)});
                         return;
                     }
                     std::tie(_contacts, _contactPreview) = done.result();
                     // Positions ticked for an earlier file mean nothing in the new preview.
                     _addAnyway.clear();
                     emit contactsChanged();
                     emit contactsConfirmationRequested();
                 });
             });
}

void BackupPageState::setAddAnyway(int row, bool add)
{
    if (row < 0 || row >= _contactPreview.size())
        return;
    // _addAnyway is a set, so ticking a row twice leaves one entry and unticking a row that is not
    // in it changes nothing.
    if (add)
        _addAnyway.insert(row);
    else
        _addAnyway.remove(row);
    emit contactsChanged();
}

void BackupPageState::cancelVCard()
{
    if (_running != u"vcard"_s)
        return;
    _contacts.clear();
    _contactPreview.clear();
    emit contactsChanged();
    finish();
}

void BackupPageState::confirmVCard()
{
    // A file without cards cannot be confirmed; the action then stays open until cancelVCard().
    // The preview is emptied below, so a second confirmation stops here as well.
    if (_running != u"vcard"_s || _contactPreview.isEmpty())
        return;
    QList<vcard::Contact> contacts = std::exchange(_contacts, {});
    // These positions were ticked in the preview but go to the store together with the contacts,
    // so neither list may be reordered in between.
    QSet<qsizetype> chosen = std::exchange(_addAnyway, {});
    _contactPreview.clear();
    emit contactsChanged();
    // Counted before the list is moved into the store's call, because a moved-from list no longer
    // tells its size. It serves as the divisor for the progress: 30 of 120 cards give 0.25.
    const auto cards = double(contacts.size());
    QFuture<AppDatabase::CsvImportResult> stored = database().importContactsAsync(std::move(contacts), std::move(chosen));
    setProgress(0);
    auto* watcher = new QFutureWatcher<AppDatabase::CsvImportResult>(this);
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this, cards](int value) {
        if (_running == u"vcard"_s)
            setProgress(double(value) / cards);
    });
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(stored);
    whenDone(stored, this, [this](const QFuture<AppDatabase::CsvImportResult>& done) {
        const QString failure = errorText(QFuture<void>(done));
        finish();
        if (!failure.isEmpty()) {
            report({QString(u"Import fehlgeschlagen: "_s + failure)});
            return;
        }
        report({importedLine(done.result())});
    });
}

// Stores rows for one short turn of the event loop and queues itself until the import is finished,
// so the window can draw and react in between. _import must be set; confirmImport() creates it and
// endImport() removes it.
void BackupPageState::storeImportStep()
{
    QElapsedTimer turn;
    turn.start();
    try {
        // The time is checked only between steps, so a turn can run over by one step. If 250 rows
        // take 3 ms, steps begin at 0, 3 and 6 ms and the turn ends at 9 ms with 750 rows stored.
        while (!_import->finished() && turn.elapsed() < importMillisecondsPerTurn)
            _import->storeNext(importRowsPerStep);
    } catch (const StoreError& failure) {
        endImport({QString(u"Import fehlgeschlagen: "_s + failure.message())});
        return;
    }
    if (!_import->finished()) {
        setProgress(_import->progress());
        // A delay of 0 puts the next turn behind the events already waiting. With the page as
        // context object, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, &BackupPageState::storeImportStep);
        return;
    }
    // Copied before endImport(), which destroys the import the result comes from.
    const AppDatabase::CsvImportResult result = _import->result();
    endImport({importedLine(result)});
    if (!result.issues.isEmpty() && active())
        emit importIssues(issuePartsOf(result));
}

// The common end of the CSV import, for success and failure alike. It also serves failures before
// any row was stored, when _import is still empty and resetting it does nothing.
void BackupPageState::endImport(const QVariantList& parts)
{
    _import.reset();
    finish();
    report(parts);
}

} // namespace flirtdex
