#pragma once

#include "states/long_work.h"
#include "states/page_state.h"
#include "data/app_database.h"
#include "data/backup/person_import.h"
#include "data/backup/vcard.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace flirtdex {

// The backup page: writes a backup file where the user chooses, restores one
// after showing its verified summary, and imports an old person list from CSV.
//
// File choice goes through FileDialogs. Writing, verifying and restoring run
// on workers (see AppDatabase); while one action runs, starting it again is
// refused with a message, and the demo switch waits (LongWork). A result is
// reported (messageParts: pieces each translated on its own) only while the
// page is still shown. GUI thread only.
class BackupPageState : public flirtdex::PageState {
    Q_OBJECT
    QML_ELEMENT
    // "backup", "restore", "import", "export" while that action runs, else empty.
    Q_PROPERTY(QString running READ running NOTIFY runningChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY runningChanged FINAL)
    // The progress line is shown: an action runs and its file dialog has
    // been answered (a dialog left open is not work in progress).
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY runningChanged FINAL)
    // What the progress line says while an action runs.
    Q_PROPERTY(QString busyText READ busyText NOTIFY runningChanged FINAL)
    // The share of the running action done so far, 0 to 1, where it can be
    // counted (entries written, rows imported); -1 where it cannot.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    // The restore confirmation's text in pieces, while it is open.
    Q_PROPERTY(QVariantList summaryParts READ summaryParts NOTIFY summaryChanged FINAL)
    // Why the secret given for an encrypted backup did not open it; empty
    // before the first try.
    Q_PROPERTY(QString secretError READ secretError NOTIFY secretChanged FINAL)
    // The import confirmation's text in pieces, while it is open: what was
    // recognised (encoding, delimiter, columns) and the first rows.
    Q_PROPERTY(QVariantList importParts READ importParts NOTIFY summaryChanged FINAL)
    // The cards of the vCard file waiting for its confirmation, one map each:
    // text ("Zeile 4: Name · Ort"), duplicate (why it may be one, or empty),
    // canChoose (a duplicate that may be added anyway), addAnyway.
    Q_PROPERTY(QVariantList contactRows READ contactRows NOTIFY contactsChanged FINAL)
    // "%1 Karten, davon %2 mögliche Doppelte. …" as a sentence (Translated.line).
    Q_PROPERTY(QVariantList contactSummary READ contactSummary NOTIFY contactsChanged FINAL)
    // The persons offered for the printable profile, one map each: id, name
    // (as privacy mode shows it), by name.
    Q_PROPERTY(QVariantList profileChoices READ profileChoices NOTIFY profileChoiceRequested FINAL)

public:
    explicit BackupPageState(QObject* parent = nullptr);
    explicit BackupPageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& running() const { return _running; }
    [[nodiscard]] bool busy() const { return !_running.isEmpty(); }
    [[nodiscard]] bool showsProgress() const { return busy() && !_choosing; }
    [[nodiscard]] QString busyText() const;
    [[nodiscard]] double progress() const { return _progress; }
    [[nodiscard]] const QVariantList& summaryParts() const { return _summaryParts; }
    [[nodiscard]] const QString& secretError() const { return _secretError; }
    [[nodiscard]] const QVariantList& importParts() const { return _importParts; }
    [[nodiscard]] QVariantList contactRows() const;
    [[nodiscard]] const QVariantList& profileChoices() const { return _profileChoices; }
    [[nodiscard]] QVariantList contactSummary() const;

    // The chosen path with ".kfxbackup" appended unless it ends so in any case.
    [[nodiscard]] static QString withExtension(const QString& path);
    // "kavalor_flirtdex_backup_" + milliseconds since 1970 + ".kfxbackup".
    [[nodiscard]] static QString suggestedName(qint64 msecsSinceEpoch);
    // The confirmation text of a verified backup, as parts of Translated.line.
    [[nodiscard]] static QVariantList summaryPartsOf(const AppDatabase::BackupInfo& info);
    // The import confirmation of a checked person list, as parts of Translated.line.
    [[nodiscard]] static QVariantList importPartsOf(const PersonListFile& list);
    // Every skipped or doubtful row of an import, one line each ("Zeile 4: …").
    [[nodiscard]] static QVariantList issuePartsOf(const AppDatabase::CsvImportResult& result);

    // "Backup-Datei speichern": save dialog, then the backup is written on a worker.
    Q_INVOKABLE void backup();
    // ".kfxbackup auswählen und wiederherstellen": open dialog, then the file
    // is verified on a worker; a valid one asks (restoreConfirmationRequested).
    // A backup of another encrypted world first asks for its secret
    // (secretRequested), again after a wrong one.
    Q_INVOKABLE void restore();
    // The secret for the chosen encrypted backup: its PIN, or its recovery
    // code when recoveryCode is true. The file is verified with it on a worker.
    Q_INVOKABLE void giveSecret(const QString& secret, bool recoveryCode);
    Q_INVOKABLE void cancelSecret();
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void cancelRestore();
    // "Alte Personenliste aus CSV importieren": open dialog, then the file is
    // checked on a worker and it asks with a preview (importConfirmationRequested).
    Q_INVOKABLE void importCsv();
    Q_INVOKABLE void confirmImport();
    Q_INVOKABLE void cancelImport();
    // "Daten exportieren (CSV, vCard)": asks first (exportConfirmationRequested:
    // the files are not encrypted), then the save dialog, then the ZIP is
    // written on a worker.
    Q_INVOKABLE void exportData();
    Q_INVOKABLE void confirmExport();
    Q_INVOKABLE void cancelExport();
    // "Kontakte aus vCard importieren": open dialog, then the file is read on
    // a worker and the cards are shown with their duplicates
    // (contactsConfirmationRequested); duplicates are skipped unless chosen.
    Q_INVOKABLE void importVCard();
    Q_INVOKABLE void setAddAnyway(int row, bool add);
    Q_INVOKABLE void confirmVCard();
    Q_INVOKABLE void cancelVCard();
    // "Profil als PDF exportieren": the active persons to choose from
    // (profileChoiceRequested, profileChoices), then the save dialog, then
    // the chosen person's printable profile (writeProfilePdf).
    Q_INVOKABLE void exportProfile();
    // The person at that position of profileChoices was chosen.
    Q_INVOKABLE void confirmProfile(int position);
    Q_INVOKABLE void cancelProfile();
    // "kavalor_flirtdex_export_" + milliseconds since 1970 + ".zip".
    [[nodiscard]] static QString suggestedExportName(qint64 msecsSinceEpoch);

signals:
    void runningChanged();
    void progressChanged();
    void summaryChanged();
    void messageParts(const QVariantList& parts);
    void restoreConfirmationRequested();
    void secretRequested();
    void secretChanged();
    void importConfirmationRequested();
    void exportConfirmationRequested();
    void contactsConfirmationRequested();
    void contactsChanged();
    void profileChoiceRequested();
    // The rows an import skipped or doubted, after its end (issuePartsOf).
    void importIssues(const QVariantList& parts);

private:
    // False, with a message, while an action runs.
    bool start(const QString& action);
    // The file dialog of the running action has answered: its path, or empty.
    QString chosenPath(const QFuture<QString>& chosen);
    void finish();
    void report(const QVariantList& parts);
    // Verifies the chosen file (with the secret given, if any) and asks for
    // the confirmation, or for the secret again after a wrong one.
    void inspectChosen();
    void setProgress(double progress);
    // Stores the next rows of the CSV import for a few milliseconds, then
    // lets the window draw and comes back.
    void storeImportStep();
    // Ends the CSV import (the rows stored so far stay) and says how it went.
    void endImport(const QVariantList& parts);

    QString _running;
    bool _choosing = false;
    std::unique_ptr<LongWork> _work;
    QString _chosen;  // the file waiting for its confirmation
    QVariantList _summaryParts;
    std::optional<AppDatabase::BackupSecret> _secret;  // for the chosen file, until it is restored
    QString _secretError;
    QVariantList _importParts;
    std::optional<PersonListFile> _list;  // the checked file waiting for its confirmation
    QList<vcard::Contact> _contacts;     // the cards waiting for their confirmation
    QList<AppDatabase::ContactPreview> _contactPreview;
    QVariantList _profileChoices;  // {id, name} of the persons offered for the PDF
    QSet<qsizetype> _addAnyway;
    double _progress = -1;
    std::unique_ptr<PersonListImport> _import;
};

} // namespace flirtdex
