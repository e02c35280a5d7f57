#include "core/unlock_attempts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;
using std::chrono::seconds;

namespace {

constexpr QLatin1StringView failuresKey{"failures"};
constexpr QLatin1StringView lastKey{"last_failure_ms"};

qint64 millisOf(TimePoint at)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

TimePoint fromMillis(qint64 millis)
{
    return TimePoint(std::chrono::milliseconds(millis));
}

} // namespace

UnlockAttempts::UnlockAttempts(QString stateFile, const Clock& clock)
    : _file(std::move(stateFile))
    , _clock(clock)
{
}

QString UnlockAttempts::fileBeside(const QString& databasePath)
{
    return databasePath + u".attempts"_s;
}

seconds UnlockAttempts::waitAfter(int failures)
{
    if (failures < freeAttempts)
        return seconds{0};
    // Doubling from firstWait; past a few steps the cap holds, so the shift
    // never grows beyond what a 64-bit count takes.
    const int doublings = std::min(failures - freeAttempts, 16);
    return std::min<seconds>(firstWait * (qint64{1} << doublings), longestWait);
}

UnlockAttempts::State UnlockAttempts::read() const
{
    if (_kept)
        return *_kept;
    QFile file(_file);
    if (!file.exists())
        return {};
    State damaged{freeAttempts, {}};
    const QDateTime written = QFileInfo(_file).lastModified();
    damaged.last = written.isValid() ? fromMillis(written.toMSecsSinceEpoch()) : _clock.now();
    if (!file.open(QIODevice::ReadOnly))
        return damaged;
    // The file holds a few bytes; anything long is not ours.
    const QByteArray bytes = file.read(4096);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonObject object = document.object();
    const QJsonValue failures = object.value(failuresKey);
    const QJsonValue last = object.value(lastKey);
    if (!document.isObject() || !failures.isDouble() || !last.isDouble())
        return damaged;
    const double count = failures.toDouble();
    if (count < 0 || count > 1e9 || count != static_cast<int>(count))
        return damaged;
    // A count below the threshold cannot be told from a file written by hand
    // to lower it, nor does it need to be: it only matters from freeAttempts on.
    return State{static_cast<int>(count), fromMillis(static_cast<qint64>(last.toDouble()))};
}

bool UnlockAttempts::write(const State& state) const
{
    QJsonObject object;
    object.insert(failuresKey, state.failures);
    object.insert(lastKey, static_cast<double>(millisOf(state.last)));
    QSaveFile file(_file);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}

int UnlockAttempts::failures() const
{
    return read().failures;
}

seconds UnlockAttempts::remaining() const
{
    const State state = read();
    const seconds wait = waitAfter(state.failures);
    if (wait == seconds{0})
        return wait;
    const auto elapsed = _clock.now() - state.last;
    // A clock set back (elapsed below zero) waits the whole wait, not more.
    if (elapsed <= decltype(elapsed){0})
        return wait;
    const auto left = wait - elapsed;
    if (left <= decltype(left){0})
        return seconds{0};
    return std::chrono::ceil<seconds>(left);
}

seconds UnlockAttempts::recordFailure()
{
    State state = read();
    state.failures = std::min(state.failures + 1, 1'000'000);
    state.last = _clock.now();
    if (_kept || !write(state))
        _kept = state;
    return waitAfter(state.failures);
}

void UnlockAttempts::recordSuccess()
{
    if (_kept)
        _kept = State{};
    QFile::remove(_file);
}

QString unlockCountdown(seconds remaining)
{
    const qint64 total = std::max<qint64>(remaining.count(), 0);
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 rest = total % 60;
    const QString secondsText = QString::number(rest).rightJustified(2, u'0');
    if (hours > 0)
        return u"%1:%2:%3"_s.arg(hours).arg(QString::number(minutes).rightJustified(2, u'0'), secondsText);
    return u"%1:%2"_s.arg(minutes).arg(secondsText);
}

} // namespace flirtdex
