// The backup page in the real window, with file dialogs that answer at once:
// the extension rule, a failing export, a damaged file, a cancelled restore
// and the CSV import's counts.
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "l10n/localized_text.h"
#include "l10n/sentence.h"
#include "screens/backup/backup_page_state.h"
#include "platform/file_dialogs.h"
#include "support/window/ui_window.h"
#include "support/window/answering_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

using test::AnsweringDialogs;

// Puts the answering dialogs in place of the real ones and gives the tests their steps on the
// page. A test first fills world, then calls openBackup(), sets dialogs.answer and clicks. The
// helpers that read page or state need openBackup() to have run.
class BackupWindow : public test::Window {
protected:
    // The instance is set for the whole program while the dialogs belong to one test, so
    // TearDown() takes them out before the member is destroyed.
    void SetUp() override { FileDialogs::setInstance(&dialogs); }
    void TearDown() override { FileDialogs::setInstance(nullptr); }

    // Not part of SetUp(), so that a test can store persons or write backups before the window
    // loads.
    void openBackup()
    {
        load();
        page = openPage(Page::Backup);
        ASSERT_NE(page, nullptr);
        state = page->findChild<BackupPageState*>();
        ASSERT_NE(state, nullptr);
        // The cards find their heights once the wrapped texts know their width.
        idle();
    }
    // Runs one action to its end and returns the message it showed.
    QString run(const char* button)
    {
        click(inPage(Page::Backup, button));
        // A restore or a CSV import stays busy while its dialog waits for an answer, so an open
        // dialog ends the wait as well. Otherwise such an action would use up the full 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->busy() || dialogOpen(); }, 20000));
        idle();
        return messageText();
    }
    // Knows the restore and the CSV import dialog only. For the export, contacts, profile, secret
    // and issues dialogs the tests use waitDialog().
    [[nodiscard]] bool dialogOpen()
    {
        for (const char* name : {"backup.restoreDialog", "backup.importDialog"}) {
            QObject* dialog = page->findChild<QObject*>(QString::fromLatin1(name));
            if (dialog && dialog->property("visible").toBool())
                return true;
        }
        return false;
    }
    [[nodiscard]] bool waitDialog(const char* name, bool open)
    {
        // A Qt Quick popup is "opened" once its enter transition is over, and stays "visible"
        // until its exit transition is over. Choosing the property by direction waits for the end
        // of the movement both ways. A dialog that is not found counts as not reached, also when
        // waiting for it to close.
        return QTest::qWaitFor([&] {
            QObject* dialog = page->findChild<QObject*>(QString::fromLatin1(name));
            return dialog && dialog->property(open ? "opened" : "visible").toBool() == open;
        }, 3000);
    }
    [[nodiscard]] QString messageText()
    {
        QQuickItem* message = item("backup.message");
        // A hidden message counts as none, so a text left over from an earlier action is not taken
        // for a new one.
        return message && message->isVisible() ? message->property("text").toString() : QString();
    }
    [[nodiscard]] int safetyBackups() const
    {
        // A folder that does not exist yet gives an empty list and so 0.
        return static_cast<int>(QDir(world.dataFolder() + u"/backups"_s)
                                    .entryList({u"kfx_*.kfxbackup"_s}, QDir::Files)
                                    .size());
    }

    // A backup of another encrypted journal (PIN "9876") that holds Lena.
    [[nodiscard]] QString encryptedBackupOfAnotherJournal()
    {
        // The other journal lives only inside this function; the backup is written to this test's
        // own world, so the file is still there after the return.
        test::World other;
        crypto::SecretKey key = crypto::SecretKey::random();
        const crypto::KeyFile keys =
            crypto::KeyFile::create(key, u"9876"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
        // The key file is made from the key first, because the key is moved away here. Lena is
        // saved after the unlocking.
        other.db().worldKey()->unlock(keys, std::move(key));
        other.db().savePerson({{u"name"_s, u"Lena"_s}});
        return other.db().exportBackup({false, world.path(u"locked.kfxbackup"_s)});
    }

    AnsweringDialogs dialogs;
    QQuickItem* page = nullptr;
    // Both pointers are null until openBackup() and point into the window, which owns the objects.
    BackupPageState* state = nullptr;
};

TEST(BackupPath, TheExtensionIsAddedOnlyWhenMissing)
{
    EXPECT_EQ(BackupPageState::withExtension(u"/x/mine"_s), u"/x/mine.kfxbackup"_s);
    EXPECT_EQ(BackupPageState::withExtension(u"/x/mine.kfxbackup"_s), u"/x/mine.kfxbackup"_s);
    EXPECT_EQ(BackupPageState::withExtension(u"/x/MINE.KFXBACKUP"_s), u"/x/MINE.KFXBACKUP"_s);
    // Only the whole extension counts, in any case: ".kfx" is taken as part of the name and gets
    // ".kfxbackup" after it.
    EXPECT_EQ(BackupPageState::withExtension(u"/x/mine.kfx"_s), u"/x/mine.kfx.kfxbackup"_s);
    EXPECT_EQ(BackupPageState::suggestedName(1714580000000), u"kavalor_flirtdex_backup_1714580000000.kfxbackup"_s);
}

TEST(BackupSummary, NamesDateCountsAndSchema)
{
    // createdAt is left unset for the first half, which gives the wording for an unknown date in
    // both languages.
    AppDatabase::BackupInfo info;
    info.schemaVersion = 13;
    info.recordCount = 120;
    info.mediaCount = 3;
    EXPECT_EQ(filledLine(BackupPageState::summaryPartsOf(info)),
              u"Geprüftes Backup vom unbekannten Datum\n\n120 gespeicherte Datensätze · 3 Mediendateien\n"
              u"Schema-Version 13\n\nVorher wird automatisch ein vollständiges Sicherheitsbackup erstellt. "
              u"Danach wird der aktuelle Speicherstand ersetzt."_s);
    // filledLine() takes the translation as a second argument; without it the text stays German.
    const auto italian = [](const QString& text) { return l10n::localizedText(text, l10n::languageItalian); };
    EXPECT_TRUE(filledLine(BackupPageState::summaryPartsOf(info), italian)
                    .startsWith(u"Backup verificato di data sconosciuta\n\n120 record salvati · 3 file multimediali\n"
                                u"Versione schema 13\n\n"_s))
        << filledLine(BackupPageState::summaryPartsOf(info), italian).toStdString();
    info.createdAt = test::fixedNow();
    EXPECT_TRUE(filledLine(BackupPageState::summaryPartsOf(info)).startsWith(u"Geprüftes Backup vom 2024-05-01\n"_s));
    // Only the start is compared, so the test does not fix how the Italian date is written.
    EXPECT_TRUE(filledLine(BackupPageState::summaryPartsOf(info), italian).startsWith(u"Backup verificato del "_s));
}

TEST_F(BackupWindow, SavingAddsTheExtensionAndSaysWhere)
{
    openBackup();
    dialogs.answer = world.path(u"mine"_s);
    EXPECT_EQ(run("backup.save"), u"Backup erstellt: "_s + world.path(u"mine.kfxbackup"_s));
    EXPECT_TRUE(QFileInfo::exists(world.path(u"mine.kfxbackup"_s)));
    EXPECT_EQ(dialogs.titles.last(), u"Vollständiges Backup speichern"_s);
    EXPECT_TRUE(dialogs.suggestedName.startsWith(u"kavalor_flirtdex_backup_"_s));

    idle();
    // An extension in capitals is kept as typed, and the second check makes sure that no file with
    // a doubled extension appeared.
    dialogs.answer = world.path(u"LOUD.KFXBACKUP"_s);
    EXPECT_EQ(run("backup.save"), u"Backup erstellt: "_s + world.path(u"LOUD.KFXBACKUP"_s));
    EXPECT_FALSE(QFileInfo::exists(world.path(u"LOUD.KFXBACKUP.kfxbackup"_s)));
}

// The export says first that its files are not encrypted; cancelling writes nothing.
TEST_F(BackupWindow, TheExportAsksFirstThenWritesTheZip)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    openBackup();
    // The answer is set before the first click, so a file dialog opened too early would get a path
    // at once and show up in dialogs.titles.
    dialogs.answer = world.path(u"daten"_s);
    click(inPage(Page::Backup, "backup.exportData"));
    ASSERT_TRUE(waitDialog("backup.exportDialog", true));
    EXPECT_TRUE(item("backup.exportText")->property("text").toString().contains(u"nicht verschlüsselt"_s));
    click(item("backup.exportCancel"));
    ASSERT_TRUE(waitDialog("backup.exportDialog", false));
    EXPECT_FALSE(state->busy());
    // No save dialog was asked for: either no file dialog opened at all, or the last one had
    // another title.
    EXPECT_TRUE(dialogs.titles.isEmpty() || dialogs.titles.last() != u"Daten exportieren"_s);

    click(inPage(Page::Backup, "backup.exportData"));
    ASSERT_TRUE(waitDialog("backup.exportDialog", true));
    click(item("backup.exportConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 5000));
    // The answer "daten" had no extension and came back as "daten.zip".
    EXPECT_EQ(messageText(), u"Export erstellt: "_s + world.path(u"daten.zip"_s));
    EXPECT_TRUE(dialogs.suggestedName.startsWith(u"kavalor_flirtdex_export_"_s));
    EXPECT_GT(QFileInfo(world.path(u"daten.zip"_s)).size(), 0);
}

// The cards are shown with their duplicates; a duplicate is added only when ticked.
TEST_F(BackupWindow, TheVCardImportShowsDuplicatesWithAChoice)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    test::writeFile(world.path(u"k.vcf"_s), "BEGIN:VCARD\nVERSION:3.0\nFN:Lena\nEND:VCARD\n"
                                            "BEGIN:VCARD\nVERSION:3.0\nFN:Mia\nEND:VCARD\n"
                                            "BEGIN:VCARD\nVERSION:3.0\nFN:lena\nEND:VCARD\n");
    openBackup();
    dialogs.answer = world.path(u"k.vcf"_s);
    click(inPage(Page::Backup, "backup.importVCard"));
    ASSERT_TRUE(waitDialog("backup.contactsDialog", true));
    // The journal holds Lena, so the cards "Lena" and "lena" both count as possible duplicates,
    // which means case is ignored; Mia is new.
    EXPECT_TRUE(item("backup.contactsSummary")->property("text").toString().startsWith(
        u"3 Karten, davon 2 mögliche Doppelte."_s));
    QQuickItem* first = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (first = item("backup.contactAdd.0")) != nullptr; }, 2000));
    EXPECT_TRUE(first->isVisible());
    click(first);
    EXPECT_TRUE(state->contactRows().at(0).toMap().value(u"addAnyway"_s).toBool());
    click(item("backup.contactsConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 5000));
    // The ticked Lena and the new Mia are stored and the unticked "lena" is skipped: 2 and 1. With
    // the Lena from the start the journal then holds 3 persons.
    EXPECT_EQ(messageText(), u"2 Profile importiert, 1 übersprungen."_s);
    EXPECT_EQ(world.db().persons().size(), 3);
}

// A file of many cards is stored on a worker: while it waits for the file's
// write lock, the window takes input and shows the progress line; then the
// bar moves and the people page gets the persons.
TEST_F(BackupWindow, ALargeVCardImportLeavesTheWindowFree)
{
    QByteArray cards;
    for (int i = 0; i < 1200; ++i)
        cards += "BEGIN:VCARD\nVERSION:4.0\nFN:Karte " + QByteArray::number(i) + "\nEND:VCARD\n";
    test::writeFile(world.path(u"viele.vcf"_s), cards);
    openBackup();
    dialogs.answer = world.path(u"viele.vcf"_s);
    click(inPage(Page::Backup, "backup.importVCard"));
    ASSERT_TRUE(waitDialog("backup.contactsDialog", true));
    EXPECT_TRUE(item("backup.contactsSummary")->property("text").toString().startsWith(u"1200 Karten, davon 0"_s));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(world.db().databasePath().toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. The import has
    // to wait for it, while reading stays possible, as the count of persons further down needs.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QList<double> shares;
    // Connected before the click, so the first value is caught too.
    QObject::connect(state, &BackupPageState::progressChanged, state, [&] { shares << state->progress(); });
    click(item("backup.contactsConfirm"));
    EXPECT_TRUE(state->busy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("backup.progress") && item("backup.progress")->isVisible(); }, 2000));
    EXPECT_EQ(item("backup.progressText")->property("text").toString(), u"Kontakte werden importiert …"_s);
    // The window goes on while the import waits.
    QQuickItem* people = openPage(Page::People);
    ASSERT_NE(people, nullptr);
    EXPECT_TRUE(state->busy());
    // Still 0 while the lock is held: none of the 1200 cards has been stored yet.
    EXPECT_EQ(world.db().persons().size(), 0);
    ASSERT_NE(openPage(Page::Backup), nullptr);
    // Gives the lock back; the import can finish only from here on. Nothing was written in this
    // transaction, so the commit changes no data.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 20000));
    EXPECT_EQ(messageText(), u"1200 Profile importiert, 0 übersprungen."_s);
    EXPECT_EQ(world.db().persons().size(), 1200);
    ASSERT_FALSE(shares.isEmpty());
    EXPECT_TRUE(std::any_of(shares.cbegin(), shares.cend(), [](double share) { return share > 0 && share < 1; }))
        << "the bar moves before the end";
    // The last value is left out because the progress may drop back once the import is done. The
    // check for an empty list above keeps cend() - 1 valid.
    EXPECT_TRUE(std::is_sorted(shares.cbegin(), shares.cend() - 1));
}

// "Profil als PDF exportieren" offers the persons by name, says that the file
// is not encrypted and writes the chosen person's printable profile; with no
// person it says so.
TEST_F(BackupWindow, TheExportWritesAChosenPersonsProfileAsPdf)
{
    // Mia is saved before Lena, so the list shows Lena first only if it is sorted by name; index 1
    // is then Mia.
    world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"location"_s, u"Köln"_s}});
    world.db().savePerson({{u"name"_s, u"Lena"_s}, {u"location"_s, u"Bonn"_s}});
    openBackup();
    click(inPage(Page::Backup, "backup.exportPdf"));
    ASSERT_TRUE(waitDialog("backup.profileDialog", true));
    EXPECT_TRUE(item("backup.profileText")->property("text").toString().contains(u"nicht verschlüsselt"_s));
    QQuickItem* choice = item("backup.profilePersonInput");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->property("displayText").toString(), u"Lena"_s) << "by name";
    choice->setProperty("currentIndex", 1);
    EXPECT_EQ(choice->property("displayText").toString(), u"Mia"_s);
    dialogs.answer = world.path(u"profil"_s);
    click(item("backup.profileConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 20000));
    // The suggestion comes from the person's name, while the file goes to the answered path
    // "profil" with ".pdf" added.
    EXPECT_EQ(dialogs.suggestedName, u"Mia.pdf"_s);
    const QString pdf = world.path(u"profil.pdf"_s);
    EXPECT_EQ(messageText(), u"PDF gespeichert: "_s + pdf);
    QProcess text;
    // Needs the pdftotext program; "-" sends its text to standard output. If it cannot be started,
    // waitForFinished() returns false and the test stops here.
    text.start(u"pdftotext"_s, {pdf, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(u"Ort: Köln"_s)) << printed.toStdString();
    // The other person's name must not slip into a file meant for one profile.
    EXPECT_FALSE(printed.contains(u"Lena"_s));

    // Cancelled, it writes nothing and the page is free again. (The message
    // lies over the button now.)
    ASSERT_TRUE(waitDialog("backup.profileDialog", false));
    state->exportProfile();
    ASSERT_TRUE(waitDialog("backup.profileDialog", true));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog("backup.profileDialog", false));
    EXPECT_FALSE(state->busy());

    // Persons in the trash are not offered.
    for (const Row& person : world.db().persons())
        world.db().softDeletePerson(person.value(u"id"_s).toString());
    // With all persons in the trash there is nobody to choose, so the message comes in place of
    // the dialog and the page does not stay busy.
    state->exportProfile();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return messageText() == u"Es gibt noch keine Person, deren Profil exportiert werden kann."_s; }, 2000));
    EXPECT_FALSE(state->busy());
}

// A backup that could not be written is reported, never passed off as made.
TEST_F(BackupWindow, AFailedExportSaysSo)
{
    openBackup();
    test::writeFile(world.path(u"plain.txt"_s), "a file, not a folder");
    // A path below a plain file cannot be created by any user, so the export fails even when the
    // tests run with full rights.
    dialogs.answer = world.path(u"plain.txt/inside"_s);
    const QString message = run("backup.save");
    EXPECT_TRUE(message.startsWith(u"Backup fehlgeschlagen: "_s)) << message.toStdString();
    // Longer than the bare prefix, so a reason follows it.
    EXPECT_GT(message.size(), QStringLiteral("Backup fehlgeschlagen: ").size());
    EXPECT_FALSE(state->busy());
}

TEST_F(BackupWindow, ADamagedFileNeverReachesTheConfirmation)
{
    openBackup();
    // The first four bytes are those of a real zip file, so a look at the start alone would not
    // turn it down.
    test::writeFile(world.path(u"broken.kfxbackup"_s), "PK\x03\x04 not really a zip archive");
    dialogs.answer = world.path(u"broken.kfxbackup"_s);
    const QString message = run("backup.restore");
    EXPECT_TRUE(message.startsWith(u"Diese Backup-Datei ist nicht gültig: "_s)) << message.toStdString();
    EXPECT_FALSE(dialogOpen());
    EXPECT_FALSE(state->busy());
    // A refused file ends the restore before a safety backup is made.
    EXPECT_EQ(safetyBackups(), 0);
}

TEST_F(BackupWindow, CancellingTheConfirmationWritesNoSafetyBackup)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    const QString file = world.path(u"good.kfxbackup"_s);
    // The backup is made while Lena is the only person; the last check of this test relies on
    // that.
    AppDatabase::BackupTarget target;
    target.destinationPath = file;
    world.db().exportBackup(target);
    openBackup();
    dialogs.answer = file;
    click(inPage(Page::Backup, "backup.restore"));
    ASSERT_TRUE(waitDialog("backup.restoreDialog", true));
    // Read anew on each call, because the text changes with the language while the dialog is open.
    const auto summary = [&] { return item("backup.summary")->property("text").toString(); };
    EXPECT_TRUE(summary().startsWith(u"Geprüftes Backup vom 2024-05-01\n\n"_s)) << summary().toStdString();
    EXPECT_TRUE(summary().contains(u" gespeicherte Datensätze · 0 Mediendateien\nSchema-Version "_s))
        << summary().toStdString();
    // The counts are one sentence each, translated whole and then filled.
    app.setLanguage(u"it"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return summary().startsWith(u"Backup verificato del "_s); }, 2000))
        << summary().toStdString();
    EXPECT_TRUE(summary().contains(u" record salvati · 0 file multimediali\nVersione schema "_s)) << summary().toStdString();
    // Back to German, since the message after the restore is compared in German.
    app.setLanguage(u"de"_s);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog("backup.restoreDialog", false));
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(safetyBackups(), 0);

    // Confirmed, it restores after a safety backup.
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    // dialogs.answer still names the same file, so no new path is needed.
    click(inPage(Page::Backup, "backup.restore"));
    ASSERT_TRUE(waitDialog("backup.restoreDialog", true));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 20000));
    EXPECT_EQ(messageText(), u"Backup wurde erfolgreich wiederhergestellt."_s);
    // Exactly one: the confirmed restore made it, the cancelled one before it made none.
    EXPECT_EQ(safetyBackups(), 1);
    // Mia was saved after the backup, so the restore takes her away and leaves Lena.
    EXPECT_EQ(world.db().persons().size(), 1);
}

// A backup of another encrypted journal asks for its PIN, says when it is
// wrong and asks again, and restores with the right one.
TEST_F(BackupWindow, AnotherJournalsEncryptedBackupAsksForItsPin)
{
    const QString file = encryptedBackupOfAnotherJournal();
    // Two persons of its own, so that a single Lena at the end can only come from the backup.
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    world.db().savePerson({{u"name"_s, u"Bea"_s}});

    openBackup();
    dialogs.answer = file;
    click(inPage(Page::Backup, "backup.restore"));
    ASSERT_TRUE(waitDialog("backup.secretDialog", true));
    // Typed without a click: the dialog must give its field the focus when it opens.
    type("1234");
    key(Qt::Key_Return);
    // The error text shows that the first attempt has been checked; the second PIN is typed only
    // after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->secretError() == u"PIN ist nicht korrekt."_s; }, 5000));
    ASSERT_TRUE(waitDialog("backup.secretDialog", true));
    EXPECT_FALSE(dialogOpen());

    // This works only if the refused "1234" no longer stands in the field; otherwise the two
    // entries would run together.
    type("9876");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitDialog("backup.restoreDialog", true));
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 20000));
    EXPECT_EQ(messageText(), u"Backup wurde erfolgreich wiederhergestellt."_s);
    ASSERT_EQ(world.db().persons().size(), 1);
    EXPECT_EQ(world.db().persons().first().value(u"name"_s).toString(), u"Lena"_s);
    // The error from the first attempt must not outlive the restore that succeeded.
    EXPECT_EQ(state->secretError(), QString());
}

// Cancelled at its secret, the restore ends and writes nothing.
TEST_F(BackupWindow, CancellingTheSecretEndsTheRestore)
{
    const QString file = encryptedBackupOfAnotherJournal();
    openBackup();
    dialogs.answer = file;
    click(inPage(Page::Backup, "backup.restore"));
    ASSERT_TRUE(waitDialog("backup.secretDialog", true));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog("backup.secretDialog", false));
    // Waited for on its own, since the state may end its work shortly after the dialog has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 3000));
    EXPECT_EQ(safetyBackups(), 0);
}

TEST_F(BackupWindow, TheCsvImportShowsItsCounts)
{
    world.db().savePerson({{u"name"_s, u"Lena"_s}});
    // A German spreadsheet's export: semicolons, Windows-1252.
    test::writeFile(world.path(u"old.csv"_s), "name;ort\r\nLena;Wien\r\nMia;Graz\r\nNora;Link\xF6ping\r\n");
    openBackup();
    dialogs.answer = world.path(u"old.csv"_s);
    click(inPage(Page::Backup, "backup.importCsv"));
    ASSERT_TRUE(waitDialog("backup.importDialog", true));
    // The preview before anything is stored.
    const QString preview = item("backup.importText")->property("text").toString();
    EXPECT_TRUE(preview.contains(u"Erkannt: Windows-1252, Semikolon als Trennzeichen · 3 Datenzeilen\nSpalten: Name, Ort"_s))
        << preview.toStdString();
    EXPECT_TRUE(preview.contains(u"Zeile 4: Nora · Linköping"_s)) << preview.toStdString();
    EXPECT_EQ(world.db().persons().size(), 1);
    click(item("backup.importConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 5000));
    // Lena exists already and is skipped; Mia and Nora are added, which makes 3 persons with the
    // one from the start.
    EXPECT_EQ(messageText(), u"2 Profile importiert, 1 übersprungen."_s);
    EXPECT_EQ(world.db().persons().size(), 3);
    // A skipped row opens a second dialog after the import, which names the line and the reason.
    ASSERT_TRUE(waitDialog("backup.issuesDialog", true));
    EXPECT_EQ(item("backup.issuesText")->property("text").toString(),
              u"Zeile 2: Ein aktives Profil mit diesem Namen gibt es schon."_s);
}

// A long list is stored a few rows at a time: the bar counts the rows up, the
// window goes on drawing meanwhile, and the counts come out as one run's.
TEST_F(BackupWindow, ALongImportCountsItsRowsWhileTheWindowDraws)
{
    QByteArray file = "name\n";
    for (int i = 0; i < 20000; ++i)
        file += "Person " + QByteArray::number(i) + '\n';
    test::writeFile(world.path(u"long.csv"_s), file);
    openBackup();
    dialogs.answer = world.path(u"long.csv"_s);
    click(inPage(Page::Backup, "backup.importCsv"));
    ASSERT_TRUE(waitDialog("backup.importDialog", true));

    QList<double> shares;
    const QMetaObject::Connection counting =
        QObject::connect(state, &BackupPageState::progressChanged, state, [&] { shares << state->progress(); });
    int frames = 0;
    // Qt emits afterAnimating on the window's own thread, so the plain counter needs no lock.
    // Frames outside the import are not counted.
    const QMetaObject::Connection drawing =
        QObject::connect(window, &QQuickWindow::afterAnimating, state, [&] { frames += state->busy() ? 1 : 0; });
    click(item("backup.importConfirm"));
    // The result is kept and checked only after both connections are cut. The lambdas write to
    // local variables, and a failed assertion would leave the test while the import might still
    // send progress.
    const bool ended = QTest::qWaitFor([&] { return !state->busy(); }, 60000);
    QObject::disconnect(counting);
    QObject::disconnect(drawing);
    ASSERT_TRUE(ended);
    EXPECT_EQ(messageText(), u"20000 Profile importiert, 0 übersprungen."_s);

    // Counted up in steps, never back; -1 again once done.
    ASSERT_GE(shares.size(), 4);
    EXPECT_EQ(shares.first(), 0.0);
    EXPECT_EQ(shares.last(), -1.0);
    // The closing -1 is smaller than the values before it, so it is left out of the order check.
    EXPECT_TRUE(std::is_sorted(shares.cbegin(), shares.cend() - 1));
    EXPECT_TRUE(std::any_of(shares.cbegin(), shares.cend(), [](double share) { return share > 0 && share < 1; }));
    // More than one frame while busy: the import let the window draw between its steps.
    EXPECT_GT(frames, 1);
}

// A second start while one runs is refused; the first goes on.
TEST_F(BackupWindow, ASecondStartWaitsForTheFirst)
{
    test::writeFile(world.path(u"old.csv"_s), "name\nMia\n");
    openBackup();
    dialogs.answer = world.path(u"old.csv"_s);
    click(inPage(Page::Backup, "backup.importCsv"));
    ASSERT_TRUE(waitDialog("backup.importDialog", true));
    EXPECT_TRUE(state->busy());
    // Called on the state directly, because the open preview lies over the page's buttons. The
    // first import counts as running from its preview on, before a row is stored.
    state->importCsv();
    EXPECT_EQ(messageText(), u"Bitte warte, bis die laufende Sicherung abgeschlossen ist."_s);
    click(item("backup.importConfirm"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->busy(); }, 5000));
    // The count belongs to the first import, so the refused start neither replaced nor ended it.
    EXPECT_EQ(messageText(), u"1 Profile importiert, 0 übersprungen."_s);
}

} // namespace
} // namespace flirtdex
