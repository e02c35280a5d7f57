// Activity points: one log row per earning, the one-time start bonus for
// journals from before the points, and the summary of earned and spent points.
#include "data/app_database.h"
#include "data/records/record_queries.h"
#include "data/rewards/rewards.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <array>
#include <set>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

struct BonusSource {
    const char* countQuery;
    QStringView label;
    int pointsEach;
};

// The start bonus, in the order its rows are written.
const std::array<BonusSource, 5> bonusSources = {{
    {"SELECT count(*) FROM persons WHERE deleted_at IS NULL", u"Vorhandene Personen", 25},
    {"SELECT count(*) FROM ratings", u"Vorhandene Bewertungen", 8},
    {"SELECT count(*) FROM events", u"Vorhandene Timeline-Einträge", 10},
    {"SELECT count(*) FROM flirtdex_entries", u"Vorhandene Flirtdex-Einträge", 12},
    {"SELECT count(*) FROM interview_answers WHERE trim(answer)<>'' OR rating IS NOT NULL",
     u"Vorhandene Interview-Antworten", 5},
}};

const char* const insertActivity = "INSERT INTO activity_log(id,action,points,created_at) VALUES(?,?,?,?)";

} // namespace

QString AppDatabase::reward(sqlite3* db, QStringView action)
{
    const QString id = newId();
    sql::Statement statement(db, insertActivity);
    statement.bindAll({id, action.toString(), rewards::pointsFor(action), nowText()}).run();
    _rewarded = 1;
    return id;
}

QString AppDatabase::writeEarning(QStringView action, ChangeTopics topics,
                                  const std::function<void(sqlite3*)>& statements)
{
    QString activityId;
    sqlite3* handle = db();
    try {
        // The row without its points would be a change that earned nothing;
        // a crash between two commits left exactly that.
        sql::Transaction transaction(handle, sql::Transaction::Kind::Immediate);
        statements(handle);
        activityId = reward(handle, action);
        transaction.commit();
    } catch (...) {
        _rewarded = 0;  // the points were rolled back: no screen is told of them
        throw;
    }
    notifyChanged(topics);
    return activityId;
}

void AppDatabase::backfillRewardPoints(sqlite3* db)
{
    if (_demoMode)
        return;
    if (sql::scalarInt(db, "SELECT count(*) FROM settings WHERE key=?", {keys::rewardsLegacyBackfill}) > 0)
        return;
    const QString now = nowText();
    // Rows and marker together or not at all: a half-written bonus would be
    // paid again at the next opening.
    sql::Transaction transaction(db);
    sql::Statement insert(db, insertActivity);
    for (const BonusSource& source : bonusSources) {
        const qint64 points = sql::scalarInt(db, source.countQuery) * source.pointsEach;
        if (points == 0)
            continue;
        insert.reset();
        insert.bindAll({newId(), QString(u"Startbonus: "_s + source.label), points, now}).run();
    }
    sql::Statement marker(db, "INSERT OR REPLACE INTO settings(key,value) VALUES(?,?)");
    marker.bind(1, keys::rewardsLegacyBackfill).bind(2, keys::flagTrue).run();
    transaction.commit();
}

RewardSummary AppDatabase::rewardSummary()
{
    sqlite3* handle = db();
    RewardSummary summary;
    {
        sql::Statement earned(handle, queries::earnedPoints());
        summary.earned = earned.step() ? earned.int64(0) : 0;
    }
    std::set<QString> owned;
    {
        sql::Statement purchases(handle, "SELECT item_id FROM store_purchases");
        while (purchases.step())
            owned.insert(purchases.text(0));
    }
    for (const QString& itemId : owned) {
        summary.ownedIds << itemId;
        summary.spent += rewards::priceOf(itemId).value_or(0);
    }
    summary.equippedEmblemId = setting(keys::equippedEmblemId);
    return summary;
}

} // namespace flirtdex
