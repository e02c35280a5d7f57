// Writes the seed inputs of the fuzz targets with the program's own writers:
// backups by the export, update packages by the archive writer. The texts
// (CSV lists, listing pages, PIN lines) are small files in the formats the
// program reads. Usage: make_corpus FOLDER (fuzz/corpus of the source tree).
#include "core/app_security.h"
#include "data/app_database.h"
#include "data/backup/open_formats.h"
#include "data/backup/zip_archive.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/records/records.h"
#include "data/store/sqlite_wrap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

// Missing parent folders are made first, and a file already there is replaced. A folder that
// cannot be made shows up as a failed open. Any failed open or short write ends the whole run
// through qFatal, so callers check nothing.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// One journal is exported three times as it grows: empty, then with a person and pictures, then
// with the world's key unlocked. The order of the steps therefore decides what each backup holds.
void backups(const QString& folder)
{
    // Declared before the database so that it is destroyed after it: the folder goes only once the
    // database in it is closed.
    QTemporaryDir program;
    AppDatabase database(program.path(), std::make_shared<FixedClock>(TimePoint(std::chrono::seconds(1714581005))));
    (void)database.exportBackup({.automatic = false, .destinationPath = folder + u"/empty_journal.kfxbackup"_s});

    database.savePerson({{u"name"_s, u"Anna"_s}, {u"location"_s, u"Köln"_s}, {u"notes"_s, u"„Zitat“, \"quoted\"\n"_s}});
    const QString person = database.persons().first().value(u"id"_s).toString();
    // first() needs a rating row for the new person, though none is added here: the rows must
    // exist once the person is saved.
    database.saveRating(person, database.ratingsFor(person).first().value(u"id"_s).toString(), 8.5);
    EventDraft event;
    event.personId = person;
    event.title = u"Kino"_s;
    event.happenedAt = database.now();
    event.rating = 4;
    database.addEvent(event);
    // The length is given by hand: 4 signature bytes, a space and the 7 letters make 12.
    write(program.path() + u"/portable_data/media/anna.jpg"_s, QByteArray("\xff\xd8\xff\xe0 picture", 12));
    write(program.path() + u"/portable_data/media/sub/b.png"_s, "\x89PNG\r\n\x1a\n");
    database.update(u"persons"_s, person,
                    QVariantMap{{u"profile_image"_s, QString(program.path() + u"/portable_data/media/anna.jpg"_s)}});
    (void)database.exportBackup({.automatic = false, .destinationPath = folder + u"/journal_with_media.kfxbackup"_s});

    // The same journal as an encrypted world's backup: its key file first, the
    // rest encrypted (the pictures as an encrypted world stores them).
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile keys =
        crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
    for (const QString& picture : {u"anna.jpg"_s, u"sub/b.png"_s}) {
        const QString path = program.path() + u"/portable_data/media/"_s + picture;
        // Source and destination are the same path, so the plain pictures are gone afterwards.
        // This has to come after the plain export and before the encrypted one.
        crypto::filecipher::encryptFile(key, path, path);
    }
    // The key is moved away here, so everything that encrypts with it must already be done.
    database.worldKey()->unlock(keys, std::move(key));
    (void)database.exportBackup({.automatic = false, .destinationPath = folder + u"/encrypted_journal.kfxbackup"_s});
}

void keyFiles(const QString& folder)
{
    const crypto::SecretKey key = crypto::SecretKey::random();
    crypto::KeyFile keys =
        crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
    // The key is random, so both files differ from run to run; the second is the first without its
    // last 7 bytes.
    write(folder + u"/two_slots"_s, keys.toBytes());
    write(folder + u"/truncated"_s, keys.toBytes().chopped(7));
}

void packages(const QString& folder)
{
    // The archives do not go through write(), which makes the folders of other seeds.
    QDir().mkpath(folder);
    const auto package = [&](const QString& name, const QList<QPair<QString, QByteArray>>& entries) {
        zipfile::ZipWriter writer(folder + u'/' + name, 1714581005);
        for (const auto& [entry, bytes] : entries)
            writer.addBytes(entry, bytes);
        // A ZIP file ends with its central directory, which can be written only once all entries
        // are known.
        writer.close();
    };
    const QByteArray manifest = R"({"appVersion":"1.0.0","databaseSchemaVersion":13})";
    package(u"program.zip"_s, {{u"flirtdex"_s, "#!/bin/sh\necho new\n"},
                               {u"flirtdex-cli"_s, "#!/bin/sh\n"},
                               {u"assets/update_manifest.json"_s, manifest},
                               {u"assets/emblems/crown.png"_s, "\x89PNG\r\n\x1a\n"}});
    package(u"manifest_only.zip"_s, {{u"assets/update_manifest.json"_s, manifest}});
}

void texts(const QString& corpus)
{
    // Cards as phones and address books write them, and as the export does.
    write(corpus + u"/vcard/folded_quoted_printable.vcf"_s,
          "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;\r\n"
          "NOTE;ENCODING=QUOTED-PRINTABLE:erste Zeile=0D=0Azweite =\r\nZeile\r\n"
          "item1.ADR;TYPE=HOME:;;Hauptstr. 1;K\xc3\xb6ln;;50667;DE\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\\, die Erste\r\nCATEGORIES:Tanz,Kino\\,Film\r\n"
          "NOTE:lang\r\n  gefaltet\\nmit Umbruch\r\nPHOTO;ENCODING=b;TYPE=GIF:R0lGODlhAQABAAAAACw=\r\n"
          "AGENT:BEGIN:VCARD\\nFN:innen\\nEND:VCARD\r\nEND:VCARD\r\n");
    // The one category holds a comma, which must not split it in two. The note is 12 lines of 13
    // UTF-8 bytes, 156 in all, well past the 75 bytes at which vCard lines are folded.
    formats::Card card{u"1"_s, u"Zoë; \"Z\""_s, u"Genève"_s, QString(u"Notiz äöü\n"_s).repeated(12),
                       {u"Tanz, Salsa"_s}, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'p'), u"image/png"_s};
    write(corpus + u"/vcard/export.vcf"_s, formats::vcardFile({card}));
    write(corpus + u"/csv/people.csv"_s, "Name,Status,Ort\nAnna,Single,Köln\n\"Bea, die Zweite\",,\"Ber\"\"lin\"\n");
    // The literal is split after the byte order mark because the "A" of "Alias" would otherwise be
    // read as another hex digit of \xbf. The last two lines, one blank and one of commas only,
    // hold no filled cell; fuzz_csv aborts if such a line becomes a row.
    write(corpus + u"/csv/alias_crlf_bom.csv"_s, "\xef\xbb\xbf" "Alias;x,ort\r\nCleo,\"mehr\r\nzeilig\"\r\n\r\n,,\r\n");
    // Four quotes are a cell holding a single quote; the last cell opens a quote that the file
    // never closes.
    write(corpus + u"/csv/quotes.csv"_s, "name\n\"\"\"\",a\"b\"c\nx,\"\n");

    const QByteArray listing =
        "<!DOCTYPE HTML>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Directory listing for /update/</title>\n</head>\n<body>\n"
        "<h1>Directory listing for /update/</h1>\n<hr>\n<ul>\n"
        "<li><a href=\"Kavalor_Flirtdex_0.9.3.zip\">Kavalor_Flirtdex_0.9.3.zip</a></li>\n"
        "<li><a href=\"Kavalor_Flirtdex_1.0.0.zip\">Kavalor_Flirtdex_1.0.0.zip</a></li>\n"
        "<li><a href=\"Kavalor_Flirtdex_1.0.0.zip.sig\">Kavalor_Flirtdex_1.0.0.zip.sig</a></li>\n"
        "</ul>\n<hr>\n</body>\n</html>\n";
    write(corpus + u"/update_listing/python_listing.html"_s, listing);
    // Upper-case spellings, a query after the name, and versions that order differently as text
    // and as numbers: 12.0.1 is above 2.10.3.
    write(corpus + u"/update_listing/links.html"_s,
          "<a HREF=\"https://other.example/update/v2.10.3/pkg.ZIP\">x</a><a href=\"../old/1.2.3.zip?x\">"
          "<a href=\"sub/Kavalor_Flirtdex_12.0.1.zip\">");

    // A PIN for the lock of "1234", and a stored lock with its PIN.
    write(corpus + u"/pin/right"_s, "P1234");
    // The carriage return stays part of the PIN, as fuzz_pin removes only the leading "P".
    write(corpus + u"/pin/wrong_umlaut"_s, "Pp\xc3\xa4ss 1\r");
    const QByteArray salt(AppSecurity::saltBytes, '\x17');
    // Salt, hash and PIN stand on the three lines fuzz_pin splits. The first character must not be
    // "P", which would select the known lock; a first byte of 0x17 gives "F" in Base64.
    write(corpus + u"/pin/stored_lock"_s, AppSecurity::encodeBase64Url(salt).toUtf8() + '\n'
                                             + AppSecurity::deriveNow(u"4711"_s, salt).toUtf8() + "\n4711");
    // "+" and "/" belong to plain Base64, not to its URL alphabet.
    write(corpus + u"/pin/damaged_salt"_s, "c2Fsd+/=\nx\n0000");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make_corpus CORPUS_FOLDER\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    backups(corpus + u"/backup"_s);
    keyFiles(corpus + u"/keyfile"_s);
    packages(corpus + u"/updater_unpack"_s);
    // Takes the corpus root, unlike the calls above, because its files go into the folders of
    // several targets.
    texts(corpus);
    return 0;
}
