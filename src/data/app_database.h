#pragma once

#include "data/crypto/world_key.h"
#include "data/store/clock.h"
#include "data/store/setting.h"
#include "data/store/store_types.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

struct sqlite3;

namespace flirtdex {

namespace backup {
struct ReadBackup;
struct Sealing;
}
namespace crypto {
class KeyFile;
class SecretKey;
}
namespace platform {
class SharedFileLock;
}
namespace vcard {
struct Contact;
}

// The records, rewards and analyses headers (data/records/records.h,
// data/rewards/rewards.h, data/analyses/analyses.h) declare the types the
// operations take and return. A file includes the ones it uses; this header
// only names them, so a change to an analysis rebuilds its callers alone.
struct PersonProfile;
struct EventDraft;
struct EventChange;
struct GoalDraft;
struct GoalEdit;
struct SavedFilterConfig;
struct DeletedRecord;
struct RewardSummary;
struct CompatibilityProfile;
struct InterviewRating;
class StoreReader;
struct NamedCount;
using Counts = QList<NamedCount>;

// The data store: owns the data folder and the one SQLite connection of the
// program. Every data operation is a member function defined in the src/data
// file of its concern; no SQL is written anywhere else.
//
// Operations are called on the thread that owns the object (the GUI thread in
// the program) and answer synchronously. Only the opening (openAsync) and
// read-only queries handed to readInBackground may run on a worker thread; an
// operation that finds the store closed opens it first, waiting for an opening
// that is in progress. Failures throw StoreError.
//
// The database file is in write-ahead-log mode: background reads use read-only
// connections of their own and see only committed states, while the GUI
// thread's connection writes beside them.
class AppDatabase : public QObject {
    Q_OBJECT
    Q_PROPERTY(int changes READ changes NOTIFY changesChanged)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY demoModeChanged)

public:
    // programFolder: the folder that holds (or stands in for) the program; the
    // data folder is "portable_data" inside it.
    explicit AppDatabase(QString programFolder, std::shared_ptr<const Clock> clock = systemClock(),
                         QObject* parent = nullptr);
    ~AppDatabase() override;

    // The program's store. The program creates it in main and registers it with
    // setInstance; it is never null after that.
    [[nodiscard]] static AppDatabase& instance();
    static void setInstance(AppDatabase* database);

    // ---- Opening and lifecycle ------------------------------------------------

    // Starts opening on a worker thread, or returns the opening in progress, or a
    // finished future when the store is open. Callers that ask while an opening
    // runs share it: legacy copy, creation, upgrade and seeding run once.
    [[nodiscard]] QFuture<void> openAsync();

    // The open connection; opens synchronously when the store is closed.
    // Inside a background read, that read's own read-only connection.
    // Throws StoreError when the database cannot be opened.
    [[nodiscard]] sqlite3* db();

    [[nodiscard]] bool isOpen() const;

    // Runs read(StoreReader) on a worker thread, for a query too slow for a
    // frame of the GUI thread. The reader offers only reads (see
    // data/store/store_reader.h); they use a read-only connection of their
    // own: read sees the last committed state, never a transaction of the GUI
    // thread that is still open or was rolled back, and the GUI thread writes
    // on meanwhile. Switching worlds and destroying the store wait for reads
    // in progress. The future carries read's result or failure.
    template <typename Read>
    [[nodiscard]] auto readInBackground(Read read) -> QFuture<std::invoke_result_t<Read&, StoreReader>>;

    // Runs write(*this) on a worker thread, for a write of many rows that the
    // user does not wait for and no page observes (raises no change). Inside
    // write, db() is a read-write connection of its own, opened for it and
    // closed after: its transaction holds the file's write lock, and a write
    // of the store's thread meanwhile waits for it (up to the busy timeout).
    // Switching worlds and destroying the store wait for it, as for a read.
    // The future carries write's result or failure.
    template <typename Write>
    [[nodiscard]] auto writeInBackground(Write write) -> QFuture<std::invoke_result_t<Write&, AppDatabase&>>
    {
        beginBackgroundRead();
        return QtConcurrent::run([this, write = std::move(write)]() mutable {
            const BackgroundRead writing(*this, BackgroundRead::Access::Write);
            return write(*this);
        });
    }

    // Switches between the normal and the demo database. The same value twice
    // does nothing. Raises the change counter after opening the other file.
    void useDemoMode(bool enabled);

    [[nodiscard]] int changes() const { return _changes; }
    [[nodiscard]] bool demoMode() const { return _demoMode; }

    // Raises the change counter by one and reports what the change touched
    // (changed), adding Rewards when the operation logged activity points. May
    // be called from any thread; observers are told on the store's own thread.
    void notifyChanged(ChangeTopics topics);

    [[nodiscard]] const QString& programFolder() const { return _programFolder; }
    // The open world's encryption: whether it is encrypted, and its data key
    // while unlocked. Whoever opens, unlocks or locks a world tells it; the
    // pictures and the backups ask it. Never null; safe on any thread.
    [[nodiscard]] const std::shared_ptr<crypto::WorldKey>& worldKey() const { return _worldKey; }
    // The data folder; runs the copy of the older data folder first (does not
    // create the data folder itself). Throws FileSystemError.
    [[nodiscard]] QString storageRoot() const;
    // The database file of the current world.
    [[nodiscard]] QString databasePath() const;
    // The file's user version, 0 when absent.
    [[nodiscard]] int databaseSchemaVersion();
    // What the user must know about the open file, one German sentence each,
    // or nothing: a file of a newer program version (its version is kept, and
    // backups hold the tables and columns this version knows), and a file that
    // could only be opened for reading (a full disk, a read-only folder).
    [[nodiscard]] QString newerSchemaNotice();
    [[nodiscard]] QString readOnlyNotice() const;
    [[nodiscard]] bool readOnly() const { return _readOnly; }
    // Moves the current world's database file (with its companion files) aside
    // as "<name>_beschaedigt_<milliseconds>.sqlite" in the data folder, so a
    // restore can start from a new file after the opening failed with
    // DamagedDatabaseError or LockedWorldError (an encrypted file keeps its
    // key file beside it, under the new name). Returns the new path. The
    // store must be closed.
    QString setDamagedFileAside();
    // Where this process set a damaged file aside (empty when it did not),
    // and the same as one sentence.
    [[nodiscard]] const QString& damagedFileAside() const { return _damagedFileAside; }
    [[nodiscard]] QString damagedFileNotice() const;
    // Copies the open world's database file, after a checkpoint so the file holds
    // every committed change, to the desktop folder (the current folder when
    // there is none) as "Kavalor_Flirtdex_vor_Update_<timestamp>.sqlite"; returns
    // the new file. Throws StoreError.
    QString copyDatabaseToDesktop();

    [[nodiscard]] const Clock& clock() const { return *_clock; }
    [[nodiscard]] TimePoint now() const { return _clock->now(); }
    [[nodiscard]] QString nowText() const { return timestamp(_clock->now()); }

    // ---- Encryption at rest (encryption.cpp) ----------------------------------
    // A world with a lock keeps its database, and its log, encrypted with a
    // random data key (data/store/page_cipher.h); the key file beside the
    // database (crypto::KeyFile) wraps that key for the lock's secret and the
    // recovery code. The demo world is always plain.

    // True when the normal world's database file is encrypted: not a plain
    // SQLite file, and its key file beside it. Reads the file's first bytes
    // only; the store may be closed.
    [[nodiscard]] bool isEncrypted() const;
    // The normal world's key file (beside its database).
    [[nodiscard]] QString keyFilePath() const;
    // Unlocks the encrypted normal world with its data key (from its key
    // file's slot): every connection to it uses the key from now on, and
    // worldKey() hands it to the pictures and the backups. Throws StoreError
    // when the key does not fit the key file.
    void useDataKey(crypto::SecretKey key);
    // The normal world's data key is known (the world is unlocked).
    [[nodiscard]] bool hasDataKey() const;
    // Locks the unlocked, encrypted normal world again (the window locks):
    // the data key is wiped and every connection to the file is closed, so
    // neither the key nor a page of the journal stays in memory until
    // useDataKey gives the key back. A background read or write still
    // running keeps its own connection and its hold on the key until it
    // ends; both go then. Changes raised meanwhile are told after the next
    // useDataKey, and operations throw LockedWorldError until then. Nothing
    // for a plain world, the demo world, or a world locked already.
    void lockWorld();
    // The encrypted normal world is the current one and has no key now.
    [[nodiscard]] bool worldLocked() const;
    // After the world was encrypted or unlocked: one sentence naming the
    // files of the backups folder that are no readable backup and so stayed
    // unencrypted; empty when there are none.
    [[nodiscard]] QString plainBackupsNotice() const;
    // Encrypts the open, plain normal world in place: a verified automatic
    // backup first, then an encrypted copy beside the file, flushed; the key
    // file with a slot for secret and one for recoveryCode; then the copy
    // renamed over the file. A kill at any moment leaves the plain world or
    // the encrypted one (the opening clears what a cut-short conversion left).
    // Then every picture of the media folder is encrypted with the data key
    // (the next unlock finishes it after a kill). Removes the stored PIN
    // check of older versions. Blocks for the backup and two key
    // derivations. Throws StoreError; the world stays plain then.
    void encryptWorld(const QString& secret, const QString& recoveryCode);
    // The same with the key and its key file made beforehand (the two
    // derivations off the store's thread).
    void encryptWorld(crypto::SecretKey key, const crypto::KeyFile& keyFile);
    // encryptWorld in two steps, for a caller that keeps the store's thread
    // free: the file (the safety backup, the encrypted copy, the rename) on
    // the store's thread, then the files beside it on any thread (every
    // picture, and the backups written before; returns plainBackupsNotice()).
    // No other program opens the world from the first step's start to the
    // second's end; nothing may use the store between the two except to read.
    void encryptWorldFile(crypto::SecretKey key, const crypto::KeyFile& keyFile);
    QString finishEncryption();
    // Wraps the data key of the open, encrypted normal world for a new
    // secret: only the key file is rewritten (atomically), never the
    // database. Blocks for one derivation. Throws StoreError.
    void rewrapSecret(const QString& secret);
    // Decrypts the open, encrypted normal world in place the same way: the
    // pictures first, then backup, plain copy, rename, and the key file
    // removed. Throws StoreError; the world stays encrypted then.
    void decryptWorld();

    // ---- Generic rows and settings -------------------------------------------

    // All columns of all rows of a table of the program's schema. Throws for a
    // name the schema does not have.
    [[nodiscard]] Rows table(const QString& name);
    // Updates the given columns of the row "id=?" of a table of the schema, then
    // raises the change counter. Unknown table or column names are refused.
    void update(const QString& table, const QString& id, const QVariantMap& values);

    [[nodiscard]] std::optional<QString> setting(const QString& key);
    // True only when the stored value is exactly "true".
    [[nodiscard]] bool flag(const QString& key);
    // A described setting (data/store/setting.h): its stored value, or its
    // fallback when nothing readable is stored.
    [[nodiscard]] bool valueOf(const FlagSetting& setting);
    [[nodiscard]] int valueOf(const NumberSetting& setting);
    [[nodiscard]] QString valueOf(const ChoiceSetting& setting);
    // Stores a described setting and raises the change counter with its
    // topic. A value the description does not allow is refused (StoreError).
    void store(const FlagSetting& setting, bool on);
    void store(const NumberSetting& setting, int value);
    void store(const ChoiceSetting& setting, const QString& value);
    // The three writers raise the change counter, except when every key
    // written is one of the marks the program keeps for itself (the welcome
    // answered, the body count level seen, the goal migration done): no view
    // shows them, and the first start writes two of them while the window
    // fades in, where a reload of every page that reads settings would take
    // the processor from the fade.
    void setSetting(const QString& key, const QString& value);
    // Writes the keys in the given order in one transaction, then raises the
    // change counter once. A failure leaves every key as it was.
    void setSettings(const QList<QPair<QString, QString>>& values);
    void deleteSetting(const QString& key);

    // Row counts of every table of the schema, in schema order.
    [[nodiscard]] QList<QPair<QString, qint64>> tableCounts();

    // ---- Persons (persons.cpp) ------------------------------------------------
    // A person row holds every column of persons plus status_name, score and,
    // from persons() only, completed_flirtdex_count; contact_ended reads 0
    // unless negative events are switched on.

    // Active persons whose name or notes contain the trimmed query (LIKE, so
    // "%" and "_" act as wildcards), in ranking order or newest change first.
    [[nodiscard]] Rows persons(const QString& query = {}, bool rankingOrder = false);
    // The number of active persons (not in the trash): the body count.
    [[nodiscard]] qint64 activePersonCount();
    // The active person of that id, or nothing (also for a trashed person).
    [[nodiscard]] std::optional<Row> personById(const QString& id);
    // Inserts (no or NULL "id") or updates a person from column values; only
    // columns of persons are accepted, anything else is refused before writing.
    // Applies the alias rule, records person_added or person_edited.
    void savePerson(const QVariantMap& values);
    // Throws "Dieses Profil wurde nicht gefunden oder ist gelöscht." when no
    // active person has that id; records person_edited otherwise.
    void updatePersonProfile(const QString& id, const PersonProfile& profile);
    void softDeletePerson(const QString& id);
    void restorePerson(const QString& id);
    // Deletes the row; its dependent rows go with it, its goals lose the link.
    void purgePerson(const QString& id);
    // Trashed persons with status_name, newest deletion first.
    [[nodiscard]] Rows trash();
    void toggleFavorite(const QString& id, bool favorite);
    void togglePersonTag(const QString& personId, const QString& tagId, bool selected);
    [[nodiscard]] Rows tagsForPerson(const QString& personId);
    // Copies the picture into the media folder as "<person id><extension>" and
    // stores its path; returns that path. A failed copy changes nothing. In an
    // encrypted world the copy is encrypted with the data key as it is written
    // (StoreError while the world is locked).
    QString copyAvatar(const QString& pictureFile, const QString& personId);
    // The full-text search (search_index.cpp): every record one of whose texts
    // holds words beginning with each word of text, accents and umlauts
    // folded ("Aerger" and "Arger" find "Ärger"). One hit per record, at its
    // first matching text: kind ("Person", "Flirtdex", "Timeline", "Insider",
    // "Negatives Ereignis", "Interview"; insiders and negative events only
    // while switched on), id, title, detail, person_id (the active person it
    // opens, or NULL), field (where it was found: "Name", "Titel", …),
    // snippet (a part of that text around the words) and marked (the same as
    // rich text, the words in bold). Kinds in that order, then by title.
    [[nodiscard]] Rows searchAll(const QString& text);

    // ---- Timeline and goals (timeline.cpp, goal_migration.cpp) ---------------

    // Events with person_name, contact_ended, type_name and tag_names, newest
    // first; all events, or those of one person (trashed persons included).
    [[nodiscard]] Rows events(const std::optional<QString>& personId = std::nullopt);
    // The first count rows of events(), read without the rest.
    [[nodiscard]] Rows newestEvents(int count);
    // How many of the rows of events() fall in each year (the first four
    // characters of happened_at).
    [[nodiscard]] QHash<QString, qsizetype> eventsPerYear();
    // The person_id, title, rating, happened_at, person_name and contact_ended
    // of every event, in the order of events(): the columns the statistics
    // and the dashboard read, without the tags' lookup per event.
    [[nodiscard]] Rows eventFacts();
    // Inserts the event, then its tag links one by one, then its points: one
    // transaction.
    void addEvent(const EventDraft& event);
    void updateEvent(const QString& id, const EventChange& change);
    // Deletes the event with its tag links and records timeline_changed;
    // returns what undoDeletion needs to put it back.
    DeletedRecord deleteEvent(const QString& id);
    // Goal entries with category_name, person_name and tag_names, newest first.
    [[nodiscard]] Rows flirtdex();
    // One person's goal entries, as flirtdex() without person_name.
    [[nodiscard]] Rows flirtdexForPerson(const QString& personId);
    // Inserts a goal entry with status "Idee", then its tag links.
    void addFlirtdex(const GoalDraft& goal);
    // As deleteEvent, for a goal entry and its tag links (flirtdex_changed).
    DeletedRecord deleteFlirtdex(const QString& id);
    // Saves an edited goal entry: the row through update(), then its tag links
    // replaced; raises the counter for both steps and records nothing.
    void saveFlirtdexEdit(const QString& id, const GoalEdit& edit);
    // Settles goals of the old percentage model that need no decision and
    // returns those that do (0 < progress < 100). Raises the counter (Goals)
    // when it touched a goal.
    [[nodiscard]] Rows legacyFlirtdexProgress();
    // Applies the user's decision: ticked goals are reached, the others active.
    void migrateLegacyFlirtdexProgress(const QSet<QString>& reachedIds);

    // ---- Profile details (details.cpp, interview_answers.cpp) ---------------

    // Active rating categories with the person's value (or NULL) as "value".
    [[nodiscard]] Rows ratingsFor(const QString& personId);
    // Replaces the person's rating in that category; records rating_saved.
    void saveRating(const QString& personId, const QString& categoryId, double value);
    [[nodiscard]] Rows customFields();
    // Field id to value text ("" for NULL).
    [[nodiscard]] QMap<QString, QString> customValues(const QString& personId);
    void addCustomField(const QString& name, const QString& fieldType);
    void saveCustomValue(const QString& fieldId, const QString& personId, const QString& value);
    [[nodiscard]] Rows savedFilters();
    void saveFilter(const QString& name, const SavedFilterConfig& config);
    void deleteSavedFilter(const QString& id);
    // Empty unless negative events are switched on.
    [[nodiscard]] Rows negativeEventsForPerson(const QString& personId);
    // A new entry without id; an existing id replaces that entry.
    void saveNegativeEvent(const QString& content, const std::optional<QString>& id, const QString& personId,
                           const QString& title);
    DeletedRecord deleteNegativeEvent(const QString& id);
    [[nodiscard]] Rows personalInsidersForPerson(const QString& personId);
    void savePersonalInsider(const QString& content, const std::optional<QString>& id, const QString& personId,
                             const QString& title);
    DeletedRecord deletePersonalInsider(const QString& id);
    // Puts a deleted record back as it was: every row with its id and
    // columns, in one transaction, and removes the activity row of its
    // deletion, so the balance is what it was before. Throws a StoreError
    // (and changes nothing) when a row cannot go back, such as an entry whose
    // person was deleted for good since. An empty record does nothing.
    void undoDeletion(const DeletedRecord& record);
    [[nodiscard]] Rows interviewQuestions();
    // One row per active question with the person's answer, rating and
    // updated_at (NULL when unanswered).
    [[nodiscard]] Rows interviewAnswersForPerson(const QString& personId);
    // Stores the trimmed answer, or removes it when it is blank without stars;
    // records interview_saved in both cases.
    void saveInterviewAnswer(const QString& personId, const QString& questionId, const QString& answer,
                             std::optional<int> rating);
    // Appends a row to "statuses", "event_types", "flirtdex_categories" or
    // "rating_categories" at position = row count; other tables are refused.
    void insertCategory(const QString& table, const QString& name);

    // ---- Rewards and store (rewards.cpp, shop.cpp) -------------------------

    [[nodiscard]] RewardSummary rewardSummary();
    // Buys an emblem or a design in one transaction. Throws with the store's
    // message when the item is unknown, owned or too dear.
    void buyEmblem(const QString& itemId);
    // Wears an owned emblem, or none with nothing.
    void equipEmblem(const std::optional<QString>& emblemId);
    // Activates an owned design, or none with nothing. The caller sets the accent.
    void equipDesign(const std::optional<QString>& designId);
    // Store test mode: on saves purchases and worn items, off restores them.
    void setStoreCheat(bool enabled);

    // ---- Backup, restore and CSV import -----------------------------------------
    //
    // A backup file is a ZIP archive: "backup.json" (every table but the ranking
    // history), one "media/…" entry per file of the media folder, and
    // "manifest.json" with the SHA-256 checksums that a restore verifies before
    // it changes anything. The synchronous forms run on the calling thread; the
    // asynchronous forms read the database on the calling thread and build,
    // hash, verify and unpack archives on a worker. While one of them runs the
    // caller must not change stored data (the backup screen is modal then).

    // The summary of a verified backup file.
    struct BackupInfo {
        std::optional<TimePoint> createdAt;  // absent when missing or unreadable
        int schemaVersion = 0;
        qint64 recordCount = 0;  // rows over all tables of the file
        qint64 mediaCount = 0;
    };

    // What opens a backup of an encrypted world: the secret of its lock or
    // its recovery code, as the user typed it.
    struct BackupSecret {
        crypto::Slot slot = crypto::Slot::Secret;
        QString text;
    };

    struct BackupTarget {
        bool automatic = false;   // "auto_…" name in the backups folder, retention applies
        QString destinationPath;  // the file to write; empty: generated name in the backups folder
    };

    struct CsvImportResult {
        int imported = 0;
        int skipped = 0;
        // A row that was skipped, or imported with a doubt: its line in the
        // file (from 1, where the row begins) and the reason, one German
        // sentence. The first maxIssues of them, in file order.
        struct Issue {
            qint64 line = 0;
            QString reason;
            bool skipped = true;
        };
        QList<Issue> issues;
        static constexpr qsizetype maxIssues = 500;
    };

    // Writes a backup file and returns its path. The archive is written to a
    // temporary file beside the target and renamed over it only when complete;
    // a failure leaves the target as it was. After an automatic backup only the
    // ten newest "auto_" backups remain. Records no activity, raises no change.
    QString exportBackup(const BackupTarget& target);
    QString exportBackup();  // the safety backup: "kfx_…" in the backups folder
    // The file is written on a worker; the future's progress runs from 0 to
    // progressSteps as the archive is written.
    [[nodiscard]] QFuture<QString> exportBackupAsync(const BackupTarget& target);
    static constexpr int progressSteps = 1000;

    // Number of ".kfxbackup" files directly in the backups folder.
    [[nodiscard]] int backupCount() const;

    // Verifies a backup file completely (structure, sizes, checksums, tables
    // and their rows as the restore inserts them, entry names) without
    // changing anything. Throws StoreError with the German message of the
    // first check that fails. Safe on any thread.
    // An encrypted backup of this world while it is unlocked opens with its
    // key; any other needs its secret (StoreError "PIN ist nicht korrekt."
    // for a wrong one). A plain backup ignores it.
    [[nodiscard]] BackupInfo inspectBackup(const QString& path, const std::optional<BackupSecret>& secret = {}) const;
    [[nodiscard]] QFuture<BackupInfo> inspectBackupAsync(const QString& path,
                                                         const std::optional<BackupSecret>& secret = {}) const;
    // Whether the file is a backup of an encrypted world. Throws StoreError
    // for a file that is no readable archive.
    [[nodiscard]] static bool isEncryptedBackup(const QString& path);
    // Whether its secret must be asked for: an encrypted backup whose key
    // file does not wrap the open world's key. False for a file that is no
    // readable archive or whose key entry is damaged (the inspection says
    // why). Reads only the archive's directory and the key entry.
    [[nodiscard]] bool backupNeedsSecret(const QString& path) const;

    // Replaces all stored data and the media folder with the backup's content.
    // Verifies the file as inspectBackup does and unpacks its media into a
    // temporary folder first, then writes a safety backup, replaces every
    // table in one transaction and swaps the media folders after the commit.
    // Any failure before the commit leaves database and media folder as they
    // were; a swap that fails or is cut short after it is finished by the
    // next opening. Raises the change counter.
    // The restored media take the world's form: encrypted with its key in an
    // encrypted world (a plain backup's on the way in), plain in a plain one;
    // nothing decrypted is written in an encrypted world.
    void restoreBackup(const QString& path, const std::optional<BackupSecret>& secret = {});
    // All of it runs on a worker, through a read-write connection of its own
    // and with world switches held off. Meanwhile the store's thread reads
    // the state before the commit, and its writes wait for the commit.
    [[nodiscard]] QFuture<void> restoreBackupAsync(const QString& path, const std::optional<BackupSecret>& secret = {});

    // Creates one person per data row of a CSV list (columns "name"/"alias",
    // "status", "ort") unless an active person of that name exists. Rows stored
    // before a failing row stay stored. Raises the change counter when at least
    // one person was created.
    CsvImportResult importPersonsCsv(const QString& path);

    // One card of a vCard file as the contact import shows it: its line, name
    // and place, and why it may be a duplicate ("Gleicher Name", "Gleicher
    // Name und Ort": an active person or an earlier card; empty when none).
    struct ContactPreview {
        qint64 line = 0;
        QString name;
        QString place;
        QString duplicate;
    };
    // The preview of the cards read by vcard::readFile (contact_import.cpp).
    [[nodiscard]] QList<ContactPreview> previewContacts(const QList<vcard::Contact>& contacts);
    // Adds a person per card with its place, notes, categories as tags and
    // picture, each with the points of a new person; a card without a name
    // is skipped, and so is a duplicate of the preview unless its position
    // is in addAnyway. The cards are stored a batch at a time, each batch in
    // one transaction and announced to the pages (Persons, Details, Rewards)
    // after its commit; stored, when given, is told how many cards are done
    // after each batch. Throws StoreError naming how many persons were
    // imported; the batches before the failing one stay.
    CsvImportResult importContacts(const QList<vcard::Contact>& contacts, const QSet<qsizetype>& addAnyway,
                                   const std::function<void(qsizetype)>& stored = {});
    // importContacts on a worker, through a read-write connection of its own
    // (as writeInBackground), so that a file of thousands of cards never
    // holds up the window. The future's progress runs from 0 to the number of
    // cards; pages reload batch by batch. World switches wait for it.
    [[nodiscard]] QFuture<CsvImportResult> importContactsAsync(QList<vcard::Contact> contacts,
                                                               QSet<qsizetype> addAnyway);

    // Writes the journal in open formats (data_export.cpp): the active
    // persons, their ratings and custom fields, the timeline and the goals as
    // CSV files (personen.csv, bewertungen.csv, eigene_felder.csv,
    // timeline.csv, ziele.csv; UTF-8 with a byte order mark and a header row)
    // and the persons as vCards 4.0 with their pictures (personen.vcf). Into
    // a ZIP archive when target ends with ".zip", else into the folder target
    // (made when missing). Only reads the store: may run as a background read.
    // Returns the files written. Throws StoreError. The files are not encrypted.
    QStringList exportOpenFormats(const QString& target);

private:
    // One settings row written; writeDescribed then raises the described topic.
    void putSetting(const QString& key, const QString& value);
    void writeDescribed(const QString& key, const QString& value, ChangeTopic topic);
    // The "backup.json" text of the current database, written at createdAt.
    [[nodiscard]] QByteArray backupJson(TimePoint createdAt);
    struct PreparedRestore;
    // Verifies the file and unpacks its media into a temporary folder beside
    // the media folder. Touches no database, so it runs on any thread.
    [[nodiscard]] static std::shared_ptr<PreparedRestore> prepareRestore(
        const QString& path, const QString& dataFolder, const std::optional<BackupSecret>& secret,
        const std::shared_ptr<const crypto::SecretKey>& worldKey, bool worldEncrypted);
    // What encrypts this world's backups; nullptr for a plain world. Throws
    // StoreError while an encrypted world is locked.
    [[nodiscard]] std::unique_ptr<backup::Sealing> backupSealing() const;
    // The transaction, the questionnaire and the swap of the media folders.
    void commitRestore(PreparedRestore& prepared);
    // Loads the backup's tables into a new database in memory with the
    // program's schema: every row the restore's transaction would refuse is
    // refused here, and nothing is written. Runs on any thread.
    static void verifyRecords(const backup::ReadBackup& backup);

public:
    // ---- Analyses (ranking.cpp, compatibility.cpp, interview_analysis.cpp,
    //      dashboard.cpp, achievements.cpp) --------------------------------
    // All of them only read, except rankingWithChanges, which writes today's
    // ranking snapshot; none raises the change counter.

    // The scored persons in ranking order (place = position), each a copy with
    // previous_rank (place in the newest snapshot on or before now minus
    // days × 24 h, or NULL) and history_date (that snapshot's day, or NULL).
    // First replaces today's snapshot rows of the ranked persons in one batch.
    [[nodiscard]] Rows rankingWithChanges(int days);
    // The person's current place, or nothing when not ranked.
    [[nodiscard]] std::optional<int> rankForPerson(const QString& personId);
    // One profile per active person, best score first.
    [[nodiscard]] QList<CompatibilityProfile> compatibilityAnalysis();
    // Negative events of the person; 0 while the feature is switched off.
    [[nodiscard]] int negativeEventCount(const QString& personId);
    // One row per starred answer of an active person, by stored name and
    // question position.
    [[nodiscard]] QList<InterviewRating> interviewRatingsAnalysis();
    // persons, events, favorites and goals (reached goal entries).
    [[nodiscard]] Counts dashboard();
    // The 14 achievement metrics, in board order.
    [[nodiscard]] Counts achievements();
    // Person id to the time of the person's first timeline entry.
    [[nodiscard]] QHash<QString, QString> firstEncounters();
    // The filled values of the custom date fields marked as yearly
    // (keys::yearlyCustomFields): person_id, field_name, value.
    [[nodiscard]] Rows yearlyDateValues();
    // Whether the custom field comes back every year, and marking it so.
    [[nodiscard]] bool isYearlyField(const QString& fieldId);
    void setYearlyField(const QString& fieldId, bool yearly);

signals:
    void changesChanged();
    // Emitted with every raise of the counter, just before changesChanged.
    void changed(flirtdex::ChangeTopics topics);
    void demoModeChanged();

private:
    // Holds off a world switch while a background read runs, counts it, and
    // lends it a read-only connection for its thread. A writing one (the
    // restore's commit) gets a read-write connection of its own, opened for
    // it and closed after; the store's thread may read meanwhile and sees the
    // last committed state, and its writes wait for the commit.
    class BackgroundRead {
    public:
        enum class Access { Read, Write };
        explicit BackgroundRead(AppDatabase& database, Access access = Access::Read);
        ~BackgroundRead();
        BackgroundRead(const BackgroundRead&) = delete;
        BackgroundRead& operator=(const BackgroundRead&) = delete;

    private:
        AppDatabase& _database;
        Access _access;
        sqlite3* _connection = nullptr;
        unsigned _epoch = 0;
        const AppDatabase* _outerOwner = nullptr;  // a read this one runs inside, on the same thread
        sqlite3* _outerConnection = nullptr;
    };
    void beginBackgroundRead();
    void waitForBackgroundReads();
    // A read-only connection to the current world's file: an idle one, or a
    // new one. Opens the store first when it is closed.
    sqlite3* takeReadConnection();
    // Keeps the connection for the next read, or closes it when the world
    // was locked since it was taken (epoch).
    void returnReadConnection(sqlite3* connection, unsigned epoch);

    void openNow();
    // Waits for an opening that runs on a worker, whatever its outcome.
    void waitForOpening();
    sqlite3* openFile(const QString& path);
    void closeHandle();
    // Closes the pooled read connections; the caller holds _readConnectionsLock.
    void closeIdleReadConnections();

    // Schema (schema.cpp)
    static void createSchema(sqlite3* db);
    static void upgradeSchema(sqlite3* db, int oldVersion);
    static void createNegativeEvents(sqlite3* db);

    // Gives a new connection to the current world its key, when the world is
    // the encrypted normal one (encryption.cpp). Throws StoreError.
    void keyConnection(sqlite3* handle) const;
    // Clears what a conversion cut short left beside a plain normal world: the
    // copy in progress and a key file that no longer belongs to the file.
    void clearUnfinishedConversion() const;
    // The normal world's media folder.
    [[nodiscard]] QString mediaFolderPath() const;
    // Encrypts the pictures that are still plain, while the world is
    // unlocked; a conversion cut short by a kill is finished by the next
    // unlock. Throws StoreError.
    void encryptPictures() const;
    // Encrypts every backup of the backups folder that is still plain, while
    // the world is unlocked (backup::sealPlainBackups); returns the names of
    // the files that are no readable backup and stayed as they were.
    [[nodiscard]] QStringList encryptBackups() const;
    // Writes a verified backup, then the current world into a copy
    // (encrypted with key, or plain), and renames it over the file; the store
    // is closed then. afterBackup runs after the backup, beforeSwap between
    // the copy's flush and the rename.
    void convertWorld(const crypto::SecretKey* key, const std::function<void()>& afterBackup,
                      const std::function<void()>& beforeSwap);
    // Holds the normal world's lock between programs alone while it lives, so
    // no other program has the file open while it is replaced; throws
    // StoreError when another program has the journal open (encryption.cpp).
    class JournalAlone;
    // Shares that lock once the normal world is first opened, and keeps it;
    // throws StoreError while another program replaces the file.
    void shareJournal();

    // Default and demo data (seed.cpp)
    void seed(sqlite3* db);
    static void seedInterviewQuestions(sqlite3* db);
    void seedDemo(sqlite3* db);

    // Records and rewards
    // Appends one activity_log row for the action and returns its id; raises
    // nothing.
    QString reward(sqlite3* db, QStringView action);
    // A change that earns points: runs statements, then records the action,
    // both in one transaction; raises the change counter with the topics
    // (and Rewards) after the commit only. A failure rolls both back and
    // raises nothing.
    // Returns the id of the activity row.
    QString writeEarning(QStringView action, ChangeTopics topics, const std::function<void(sqlite3*)>& statements);
    // copyAvatar without raising the change counter, for a caller that
    // announces many pictures at once.
    QString placeAvatar(const QString& pictureFile, const QString& personId);
    // The rows a deletion removes, read before it: the record's row in table
    // and each link table's rows whose column points to it.
    [[nodiscard]] DeletedRecord readForUndo(sqlite3* db, const char* table, const QString& id,
                                            std::initializer_list<std::pair<const char*, const char*>> links);
    // The one-time start bonus for a journal from before reward points.
    void backfillRewardPoints(sqlite3* db);
    // Shared steps of the negative events and the personal insiders.
    void saveNote(const char* table, const QString& content, const std::optional<QString>& id,
                  const QString& personId, const QString& title, QStringView addedAction, QStringView editedAction);
    DeletedRecord deleteNote(const char* table, const QString& id);
    // Shared steps of equipEmblem and equipDesign.
    void equipItem(const QString& key, const std::optional<QString>& itemId, QStringView notBought);

    friend class SchemaTestAccess;

    QString _programFolder;
    std::shared_ptr<const Clock> _clock;
    std::shared_ptr<crypto::WorldKey> _worldKey = std::make_shared<crypto::WorldKey>();

    mutable QMutex _openLock;  // guards _db and _opening
    sqlite3* _db = nullptr;
    QFuture<void> _opening;
    QReadWriteLock _switchLock;  // read: a background read runs; write: the world changes
    QMutex _readConnectionsLock;  // guards _idleReadConnections
    QList<sqlite3*> _idleReadConnections;  // of the current world; closed with its connection
    QMutex _readsLock;           // guards _backgroundReads
    QWaitCondition _readsDone;
    int _backgroundReads = 0;    // handed over, not yet finished
    std::atomic<unsigned> _lockEpoch{0};  // raised by every lockWorld
    bool _changesHeld = false;            // raised while the world was locked
    ChangeTopics _heldTopics;             // and what they touched

    int _changes = 0;
    std::atomic<unsigned> _rewarded{0};  // activity points logged since the last raise
    bool _demoMode = false;
    std::atomic<bool> _readOnly{false};  // the file is open for reading only
    QString _damagedFileAside;           // set by setDamagedFileAside
    QStringList _plainBackupsLeft;       // plain files of the backups folder encryption could not read
    // The normal world's lock between programs; shared from its first opening.
    std::unique_ptr<platform::SharedFileLock> _journalLock;
    // Held alone from encryptWorldFile to finishEncryption.
    std::shared_ptr<JournalAlone> _conversionAlone;
    mutable QMutex _keyLock;  // a key is used by one thread at a time
};

} // namespace flirtdex

#include "data/store/store_reader.h"  // IWYU pragma: export
