/*
 * Gives a test its own program folder with a store and a clock that stands still, plus small
 * helpers for files, random bytes and memory use. The folder and the clock live as long as the
 * World, while the store can be replaced on top of them by reopen().
 */
#include "support/world.h"

#include "data/store/sqlite_wrap.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <random>

namespace flirtdex::test {

using namespace Qt::StringLiterals;

TimePoint localTime(int year, int month, int day, int hour, int minute, int second, int micro)
{
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
    // Qt counts in milliseconds, so the microseconds are added separately: 250000 adds a quarter
    // of a second.
    return TimePoint(std::chrono::microseconds(local.toMSecsSinceEpoch() * 1000 + micro));
}

TimePoint fixedNow()
{
    return localTime(2024, 5, 1, 18, 30, 5, 250000);
}

World::World()
    : _clock(std::make_shared<FixedClock>(fixedNow()))
{
    EXPECT_TRUE(_folder.isValid());
    _database = std::make_unique<AppDatabase>(_folder.path(), _clock);
}

QString World::dataFolder() const
{
    return _folder.path() + u"/portable_data"_s;
}

QString World::path(const QString& relative) const
{
    return _folder.path() + u'/' + relative;
}

void World::reopen()
{
    // The old store is closed first. Assigning alone would build the new one while the old one
    // still had the folder open.
    _database.reset();
    _database = std::make_unique<AppDatabase>(_folder.path(), _clock);
}

qint64 count(AppDatabase& db, const char* query)
{
    return sql::scalarInt(db.db(), query);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray incompressible(qsizetype size, unsigned seed)
{
    // The same seed gives the same bytes on every run.
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

qint64 resetPeakMemory()
{
    QFile reset(u"/proc/self/clear_refs"_s);
    // Writing 5 to this file makes Linux set the peak back to the current resident size.
    return reset.open(QIODevice::WriteOnly) && reset.write("5") == 1 ? 0 : -1;
}

qint64 peakMemory()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace flirtdex::test
