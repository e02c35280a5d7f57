// Driver for bench/backup.sh: generates a journal and runs one backup
// operation per process, so the script can compare each with a reference tool
// and read the peak memory of exactly that operation.
//
//   bench_backup generate FOLDER PERSONS MEDIA_FILES MEDIA_MEGABYTES
//   bench_backup csv FILE LINES
//   bench_backup export FOLDER TARGET
//   bench_backup inspect FOLDER FILE
//   bench_backup import FOLDER CSV
//
// FOLDER is a program folder; its data lives in FOLDER/portable_data.
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <QCoreApplication>
#include <QDir>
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

} // namespace

// Exit codes tell the script what happened: 0 for success, 1 for a StoreError, 2 for wrong usage.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    if (args.size() < 3) {
        std::fputs("usage: see the comment at the top of bench_backup.cpp\n", stderr);
        return 2;
    }
    try {
        const QString& command = args.at(0);
        if (command == u"generate"_s && args.size() == 5) {
            generate(args.at(1), args.at(2).toInt(), args.at(3).toInt(), args.at(4).toLongLong());
            return 0;
        }
        // Handled before the database is opened, because here the first operand is a file and not
        // a program folder.
        if (command == u"csv"_s) {
            writeCsv(args.at(1), args.at(2).toInt());
            return 0;
        }
        AppDatabase database(args.at(1));
        (void)database.db();
        // Started after the db() call above, so opening the store stays out of the measured time.
        QElapsedTimer timer;
        timer.start();
        if (command == u"export"_s) {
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
        // Nanoseconds to fractional milliseconds: 2,500,000 prints as 2.5. A failed operation
        // jumps to the handler and prints no time.
        out << "operation_ms " << timer.nsecsElapsed() / 1e6 << '\n';
        return 0;
    } catch (const StoreError& error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
}
