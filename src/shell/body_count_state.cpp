/*
 * Derives the card's level, colour, progress and texts from the number of active persons, and
 * announces a newly reached level. The getters feed shownCount into static functions that work for
 * any count, while the level check uses the real count. A reload or the end of privacy mode leads
 * to scheduleCheck, which defers runLevelCheck to the event loop. That check compares the current
 * level with the one kept in the store.
 */
#include "shell/body_count_state.h"

#include "l10n/sentence.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "data/rewards/rewards.h"

#include <QTimer>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The index starts at 0 while level numbers start at 1. It is not checked here, so callers ask
// isTop before they read index + 1.
const BodyCountLevel& levelAt(int index)
{
    return bodyCountLevels()[static_cast<std::size_t>(index)];
}

bool isTop(int index)
{
    return static_cast<std::size_t>(index) + 1 >= bodyCountLevels().size();
}

} // namespace

BodyCountState::BodyCountState(QObject* parent)
    : BodyCountState(AppDatabase::instance(), parent)
{
}

BodyCountState::BodyCountState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

int BodyCountState::levelIndexFor(int count)
{
    // This relies on the table holding level n at index n - 1.
    return bodyCountLevelFor(count).level - 1;
}

double BodyCountState::progressFor(int count)
{
    const int index = levelIndexFor(count);
    // The top level has no next threshold to divide by.
    if (isTop(index))
        return 1.0;
    const int from = levelAt(index).threshold;
    const int to = levelAt(index + 1).threshold;
    // With thresholds 5 and 10, a count of 7 gives (7 - 5) / (10 - 5) = 0.4. The cast comes before
    // the division, which would otherwise cut off the fraction.
    return std::clamp(static_cast<double>(count - from) / (to - from), 0.0, 1.0);
}

QVariantList BodyCountState::detailPartsFor(int count)
{
    const int index = levelIndexFor(count);
    QVariantList parts{levelAt(index).text, u"\n\n"_s, sentence(u"Body Count: %1"_s, {QString::number(count)})};
    if (isTop(index)) {
        parts << u"\n"_s << u"Ziel erreicht: Sex-Gott-Status"_s;
    } else {
        const auto& next = levelAt(index + 1);
        // With a count of 7 and a next threshold of 10, the line says 3 are missing.
        parts << u"\n"_s
              << sentence(u"Noch %1 bis Level %2."_s,
                          {QString::number(next.threshold - count), QString::number(next.level)});
    }
    return parts;
}

QVariantList BodyCountState::titlePartsFor(int count)
{
    const auto& level = levelAt(levelIndexFor(count));
    return {sentence(u"Level %1: %2"_s, {QString::number(level.level), level.title})};
}

QVariantList BodyCountState::levelUpTitlePartsFor(int count)
{
    return titlePartsFor(count) << u"!"_s;
}

QVariantList BodyCountState::levelUpPartsFor(int count)
{
    const int index = levelIndexFor(count);
    const QString goal =
        isTop(index) ? u"Sex-Gott-Status gesichert"_s : QString::number(levelAt(index + 1).threshold);
    return {levelAt(index).text, u"\n\n"_s,
            sentence(u"Body Count: %1 · Nächstes Ziel: %2"_s, {QString::number(count), goal})};
}

QString BodyCountState::label() const
{
    return filledLine(labelParts());
}

QVariantList BodyCountState::labelParts() const
{
    const auto& level = levelAt(levelIndexFor(shownCount()));
    return {sentence(u"LVL %1 · %2"_s, {QString::number(level.level), level.title})};
}

QColor BodyCountState::color() const
{
    return QColor::fromRgba(levelAt(levelIndexFor(shownCount())).color);
}

QString BodyCountState::emoji() const
{
    return levelAt(levelIndexFor(shownCount())).emoji;
}

void BodyCountState::setPrivacy(bool on)
{
    if (on == _privacy)
        return;
    _privacy = on;
    emit privacyChanged();
    emit shownChanged();
    // Counts loaded during privacy mode scheduled no check, so leaving it makes up for that here.
    scheduleCheck();
}

void BodyCountState::reload()
{
    int count = 0;
    try {
        count = static_cast<int>(_database.activePersonCount());
    } catch (const StoreError&) {
        return;  // the card keeps what it showed
    }
    // The first successful load always differs from the initial -1, so even a count of 0 notifies
    // the card.
    if (count != _count) {
        _count = count;
        emit shownChanged();
    }
    scheduleCheck();
}

void BodyCountState::scheduleCheck()
{
    // The placeholder count of loading and privacy mode never starts a check.
    if (_privacy || _count < 0 || _count == _scheduledFor)
        return;
    // Remembering the count keeps repeated reloads with the same number from queueing further
    // checks.
    _scheduledFor = _count;
    QTimer::singleShot(0, this, &BodyCountState::runLevelCheck);
}

void BodyCountState::runLevelCheck()
{
    // Conditions are tested again because privacy mode may have come on since scheduling;
    // _checking stops a nested run.
    if (_checking || _privacy || _count < 0)
        return;
    _checking = true;
    // One copy of the count keeps the level, the title and the content consistent with each other.
    const int count = _count;
    const auto& level = levelAt(levelIndexFor(count));
    try {
        bool isNumber = false;
        const auto stored = _database.setting(keys::bodyCountLevelSeen);
        const int seen = stored ? stored->toInt(&isNumber) : 0;
        // A missing value and a text that is no number both end up here.
        if (!isNumber) {
            // A first start never congratulates.
            _database.setSetting(keys::bodyCountLevelSeen, QString::number(level.level));
        } else if (seen != level.level) {
            // The level is stored before the signal, so a failed write announces nothing. Drops
            // are stored too: going from 3 to 2 is silent, and reaching 3 again is announced
            // again.
            _database.setSetting(keys::bodyCountLevelSeen, QString::number(level.level));
            if (level.level > seen)
                emit levelUp(level.emoji, levelUpTitlePartsFor(count), levelUpPartsFor(count));
        }
    } catch (const StoreError&) {
        // The check is silent; the busy mark is cleared below.
    }
    _checking = false;
}

} // namespace flirtdex
