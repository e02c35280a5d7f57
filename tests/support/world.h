#pragma once

#include "data/app_database.h"
#include "data/store/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace flirtdex::test {

// 2024-05-01T18:30:05.250 local time.
[[nodiscard]] TimePoint fixedNow();

// Local time point from its parts.
[[nodiscard]] TimePoint localTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0,
                                  int micro = 0);

// A program folder in a temporary directory with its own store and a fixed clock.
class World {
public:
    World();
    [[nodiscard]] AppDatabase& db() { return *_database; }
    [[nodiscard]] FixedClock& clock() { return *_clock; }
    [[nodiscard]] QString programFolder() const { return _folder.path(); }
    [[nodiscard]] QString dataFolder() const;
    [[nodiscard]] QString path(const QString& relative) const;
    // A fresh store on the same folder, as after a restart.
    void reopen();

private:
    QTemporaryDir _folder;
    std::shared_ptr<FixedClock> _clock;
    std::unique_ptr<AppDatabase> _database;
};

// Runs the event loop until the future is finished (or a generous time-out).
template <typename T>
bool waitFor(const QFuture<T>& future, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return future.isFinished();
}

// The first column of the first row of a query on the world's database.
[[nodiscard]] qint64 count(AppDatabase& db, const char* query);

// Writes a file with the given bytes, creating its folders.
void writeFile(const QString& path, const QByteArray& bytes);
[[nodiscard]] QByteArray readFile(const QString& path);

// Bytes that do not compress, like a picture's.
[[nodiscard]] QByteArray incompressible(qsizetype size, unsigned seed);

// Resets the peak resident memory of this process (Linux); 0, or -1 where it cannot.
qint64 resetPeakMemory();
// The peak resident memory since the last reset, in bytes; -1 where it cannot be read.
qint64 peakMemory();

} // namespace flirtdex::test
