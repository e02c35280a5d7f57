// Driver for bench/backup.sh: generates a journal and runs one backup
// operation per process, so the script can compare each with a reference tool
// and read the peak memory of exactly that operation.
//
//   bench_backup generate FOLDER PERSONS MEDIA_FILES MEDIA_MEGABYTES
//   bench_backup csv FILE LINES
//   bench_backup export FOLDER TARGET
//   bench_backup inspect FOLDER FILE
//   bench_backup import FOLDER CSV
//   bench_backup seal FOLDER             makes the world's backups encrypted:
//                                        a key file (PIN "4711"), every media
//                                        file encrypted in place
//   bench_backup restore FOLDER FILE [PIN]  PIN: opens an encrypted backup
//                                        of another world (one derivation)
//   bench_backup lock FOLDER             sets the lock on the plain world once
//                                        its key file is derived (before the
//                                        clock starts); store_thread_ms is the
//                                        part the window's GUI thread runs
//
// A sealed world is unlocked before the operation's clock and memory peak
// start, as the program has unlocked it at its opening; "peak_mb" is the
// peak resident memory of the operation alone.
//
// FOLDER is a program folder; its data lives in FOLDER/portable_data.
#include "data/app_database.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/store/sqlite_wrap.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <random>

using namespace flirtdex;
using namespace Qt::StringLiterals;

namespace {

// Pictures are written to disk first and the rows after them, so the paths stored in profile_image
// point at files already there. A picture that cannot be opened or written in full throws
// StoreError before any row is inserted.
void generate(const QString& folder, int persons, int mediaFiles, qint64 megabytes)
{
    AppDatabase database(folder);
    sqlite3* db = database.db();
    const QString media = folder + u"/portable_data/media"_s;
    QDir().mkpath(media);
    // The fixed seed makes the sizes and contents of the pictures repeat from run to run, so
    // timings on journals made with equal arguments stay comparable.
    std::mt19937_64 random(42);
    // Bytes per picture: 10 megabytes over 4 files gives 2,621,440. Zero files yield 0 instead of
    // a division by zero, and the loop also requires a positive average because it is the divisor
    // of the remainder that picks each size.
    const qint64 average = mediaFiles > 0 ? megabytes * 1024 * 1024 / mediaFiles : 0;
    for (int i = 0; i < mediaFiles && average > 0; ++i) {
        // Pictures do not compress: random bytes stand in for them. Sizes vary
        // between half and one and a half times the average.
        const qint64 size = average / 2 + qint64(random() % quint64(average));
        QByteArray bytes(size, Qt::Uninitialized);
        // Copies whole 8-byte words only, so the copy never runs past the buffer: a size of 20
        // gets words at 0 and 8.
        for (qint64 at = 0; at + 8 <= size; at += 8) {
            const quint64 word = random();
            std::memcpy(bytes.data() + at, &word, 8);
        }
        QFile file(media + u"/picture_"_s + QString::number(i) + u".jpg"_s);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
            throw StoreError(u"cannot write media"_s);
    }
    // One transaction spans all inserts; otherwise SQLite would commit each row on its own, which
    // dominates the time on large journals.
    sql::Transaction transaction(db);
    sql::Statement person(db, "INSERT INTO persons(id,alias,name,profile_image,location,notes,created_at,updated_at) "
                              "VALUES(?,?,?,?,?,?,?,?)");
    sql::Statement event(db, "INSERT INTO events(id,person_id,happened_at,title,description,rating,created_at) "
                             "VALUES(?,?,?,?,?,?,?)");
    const QString now = database.nowText();
    for (int i = 0; i < persons; ++i) {
        const QString id = newId();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes before bindAll.
        person.reset();
        // Persons share the pictures in turn: with 3 files, persons 0 to 3 get pictures 0, 1, 2
        // and 0. The max keeps the remainder defined when there are no files.
        person.bindAll({id, QString(u"_anonymous_"_s + id), QString(u"Person "_s + QString::number(i)),
                        QString(media + u"/picture_"_s + QString::number(i % std::max(mediaFiles, 1)) + u".jpg"_s),
                        u"Berlin"_s, QString(u"Notizen über eine Begegnung, "_s.repeated(8)), now, now})
            .run();
        for (int e = 0; e < 10; ++e) {
            event.reset();
            // Ratings run from 1 to 5 twice over the ten events.
            event.bindAll({newId(), id, now, u"Treffen"_s, u"Ein Abend in der Stadt."_s, 1 + e % 5, now}).run();
        }
    }
    transaction.commit();
}

void writeCsv(const QString& path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(u"cannot write csv"_s);
    QByteArray text = "Name,Ort,Status\n";
    const char* statuses[] = {"Dating", "Kontakt", "Kennenlernen", "unbekannt"};
    for (int i = 0; i < lines; ++i)
        text += "Person " + QByteArray::number(i) + ",Stadt " + QByteArray::number(i % 50) + ',' + statuses[i % 4] + '\n';
    file.write(text);
}

const QString benchPin = u"4711"_s;

QString keyFilePath(AppDatabase& database)
{
    return crypto::KeyFile::pathFor(database.databasePath());
}

void seal(AppDatabase& database)
{
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile file = crypto::KeyFile::create(key, benchPin, crypto::recoverycode::generate());
    QDirIterator it(database.storageRoot() + u"/media"_s, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        crypto::filecipher::encryptFile(key, path, path);
    }
    file.write(keyFilePath(database));
}

void unlockWhenSealed(AppDatabase& database)
{
    if (!QFile::exists(keyFilePath(database)))
        return;
    const crypto::KeyFile file = crypto::KeyFile::read(keyFilePath(database));
    std::optional<crypto::SecretKey> key = file.unlock(crypto::Slot::Secret, benchPin);
    if (!key)
        throw StoreError(u"cannot unlock"_s);
    database.worldKey()->unlock(file, std::move(*key));
}

// The peak resident memory since the last reset (Linux: VmHWM), in MB.
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMegabytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    if (args.size() < 2 || (args.size() < 3 && args.at(0) != u"seal"_s && args.at(0) != u"lock"_s)) {
        std::fputs("usage: see the comment at the top of bench_backup.cpp\n", stderr);
        return 2;
    }
    try {
        const QString& command = args.at(0);
        if (command == u"generate"_s && args.size() == 5) {
            generate(args.at(1), args.at(2).toInt(), args.at(3).toInt(), args.at(4).toLongLong());
            return 0;
        }
        if (command == u"csv"_s) {
            writeCsv(args.at(1), args.at(2).toInt());
            return 0;
        }
        AppDatabase database(args.at(1));
        (void)database.db();
        if (command == u"seal"_s) {
            seal(database);
            return 0;
        }
        unlockWhenSealed(database);
        std::optional<crypto::SecretKey> lockKey;
        std::optional<crypto::KeyFile> lockFile;
        if (command == u"lock"_s) {
            lockKey = crypto::SecretKey::random();
            lockFile = crypto::KeyFile::create(*lockKey, benchPin, crypto::recoverycode::generate());
        }
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        if (command == u"lock"_s) {
            database.encryptWorldFile(std::move(*lockKey), *lockFile);
            out << "store_thread_ms " << timer.nsecsElapsed() / 1e6 << '\n';
            (void)database.finishEncryption();
        } else if (command == u"restore"_s) {
            std::optional<AppDatabase::BackupSecret> secret;
            if (args.size() > 3)
                secret = AppDatabase::BackupSecret{crypto::Slot::Secret, args.at(3)};
            database.restoreBackup(args.at(2), secret);
        } else if (command == u"export"_s) {
            (void)database.exportBackup({.automatic = false, .destinationPath = args.at(2)});
        } else if (command == u"inspect"_s) {
            const AppDatabase::BackupInfo info = database.inspectBackup(args.at(2));
            out << "records " << info.recordCount << " media " << info.mediaCount << '\n';
        } else if (command == u"import"_s) {
            const AppDatabase::CsvImportResult result = database.importPersonsCsv(args.at(2));
            out << "imported " << result.imported << " skipped " << result.skipped << '\n';
        } else {
            std::fputs("unknown command\n", stderr);
            return 2;
        }
        out << "operation_ms " << timer.nsecsElapsed() / 1e6 << '\n';
        out << "peak_mb " << peakMegabytes() << '\n';
        return 0;
    } catch (const StoreError& error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
}
