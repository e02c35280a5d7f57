// The achievement metrics read from the store and the board of levels built
// on them.
#include "data/analyses/achievement_levels.h"
#include "data/analyses/analysis_queries.h"
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The order in which the metrics are listed.
const QStringList metricOrder = {u"profiles"_s,   u"ratings"_s,    u"backups"_s,        u"events"_s,
                                 u"favorites"_s,  u"goals"_s,      u"tags"_s,           u"customFields"_s,
                                 u"interviews"_s, u"images"_s,     u"taggedProfiles"_s, u"eventRatings"_s,
                                 u"ratedProfiles"_s, u"notes"_s};

} // namespace

// The metric keys must match those AppDatabase::achievements puts out, since achievementBoard
// looks the values up by them. Every target must be above zero because achievementBoard divides by
// it.
const QList<AchievementFamily>& achievementFamilies()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<AchievementFamily> families = {
        {u"profiles"_s, u"Kontaktarchiv"_s, u"Profile anlegen"_s, u"people_alt_rounded"_s, 0xFF9B8CFF,
         {1, 3, 5, 10, 25, 50, 100, 250, 500, 1000}},
        {u"ratings"_s, u"Analyst"_s, u"Einzelbewertungen speichern"_s, u"auto_graph_rounded"_s, 0xFF40C9FF,
         {1, 5, 10, 25, 50, 100, 250, 500, 1000, 2500}},
        {u"events"_s, u"Chronist"_s, u"Timeline-Einträge dokumentieren"_s, u"timeline_rounded"_s, 0xFFFFA857,
         {1, 5, 10, 25, 50, 100, 250, 500, 1000}},
        {u"goals"_s, u"Flirtdex-Profi"_s, u"Flirtdex-Ziele abschließen"_s, u"flag_rounded"_s, 0xFF4EE6A8,
         {1, 3, 5, 10, 25, 50, 100, 250}},
        {u"backups"_s, u"Backup-Wächter"_s, u"Backups erstellen"_s, u"shield_rounded"_s, 0xFFFFD166,
         {1, 3, 5, 10, 25, 50}},
        {u"favorites"_s, u"Favoriten-Kurator"_s, u"Favoriten markieren"_s, u"star_rounded"_s, 0xFFFF6FAE,
         {1, 3, 5, 10, 25, 50}},
        {u"tags"_s, u"Tag-Architekt"_s, u"Tags erstellen"_s, u"sell_rounded"_s, 0xFFB892FF, {1, 5, 10, 25, 50, 100}},
        {u"customFields"_s, u"System-Baumeister"_s, u"Eigene Felder anlegen"_s, u"tune_rounded"_s, 0xFF63E6BE,
         {1, 3, 5, 10, 25}},
        {u"interviews"_s, u"Fragen-Flüsterer"_s, u"Interview-Antworten speichern"_s, u"forum_rounded"_s, 0xFFFF8CC8,
         {1, 5, 10, 25, 50, 100, 250, 500}},
        {u"images"_s, u"Bildarchivar"_s, u"Profilbilder hinterlegen"_s, u"photo_library_rounded"_s, 0xFFF7B267,
         {1, 3, 5, 10, 25, 50, 100}},
        {u"taggedProfiles"_s, u"Sortier-Meister"_s, u"Profile mit Tags versehen"_s, u"local_offer_rounded"_s,
         0xFFA7E8BD, {1, 3, 5, 10, 25, 50, 100, 250}},
        {u"eventRatings"_s, u"Sterne-Richter"_s, u"Timeline-Einträge mit Sternen bewerten"_s, u"star_rate_rounded"_s,
         0xFFFFD166, {1, 5, 10, 25, 50, 100, 250, 500}},
        {u"ratedProfiles"_s, u"Ranking-Kenner"_s, u"Verschiedene Profile bewerten"_s, u"leaderboard_rounded"_s,
         0xFF7DD3FC, {1, 3, 5, 10, 25, 50, 100, 250}},
        {u"notes"_s, u"Gedächtnis-Stütze"_s, u"Profilnotizen hinterlegen"_s, u"sticky_note_2_rounded"_s, 0xFFC4B5FD,
         {1, 3, 5, 10, 25, 50, 100}},
    };
    return families;
}

// Each test relies on the ones before it, so the bounds must stay ascending: 10 fails the first
// and passes the second, giving "Silber", and 1000 falls through to "Legendär".
QString achievementLevelName(qint64 target)
{
    if (target < 10)
        return u"Bronze"_s;
    if (target < 50)
        return u"Silber"_s;
    if (target < 250)
        return u"Gold"_s;
    if (target < 1000)
        return u"Elite"_s;
    return u"Legendär"_s;
}

QString AchievementBoard::headline() const
{
    // The total is the number of levels on the board, locked ones included.
    return QString::number(unlocked) + u" / "_s + QString::number(levels.size());
}

// Makes one level per family and target, in board order, so all levels of a family share one
// value. With 7 profiles the targets 1, 3 and 5 are unlocked, and the level for 10 is locked at
// progress 0.7.
AchievementBoard achievementBoard(const Counts& metrics)
{
    AchievementBoard board;
    for (const AchievementFamily& family : achievementFamilies()) {
        const qint64 value = countOf(metrics, family.metric);
        for (const qint64 target : family.targets) {
            // The values fill the fields in the order AchievementLevel declares them. Targets 1, 3
            // and 5 all give the title "Kontaktarchiv Bronze"; the target in the description tells
            // them apart.
            AchievementLevel level{family.metric,
                                   family.title + u' ' + achievementLevelName(target),
                                   family.action + u": "_s + QString::number(target),
                                   family.icon,
                                   family.color,
                                   target,
                                   value,
                                   value >= target,
                                   std::clamp(double(value) / double(target), 0.0, 1.0)};
            // The bool adds 1 when the level is unlocked and 0 otherwise.
            board.unlocked += level.unlocked;
            board.levels.append(std::move(level));
        }
    }
    return board;
}

// Collects the values by key from the dashboard, backupCount and the count queries, then lists
// them in the fixed metricOrder, because a hash has no dependable order.
Counts AppDatabase::achievements()
{
    // Profiles, events and favourites come from the dashboard counts.
    const Counts dashboardCounts = dashboard();
    QHash<QString, qint64> values = {{u"profiles"_s, countOf(dashboardCounts, u"persons")},
                                     {u"events"_s, countOf(dashboardCounts, u"events")},
                                     {u"favorites"_s, countOf(dashboardCounts, u"favorites")},
                                     {u"backups"_s, backupCount()}};
    sqlite3* handle = db();
    // A key here that equals one above would replace its value. The UTF-8 copy of the SQL lives
    // until the end of the statement, long enough for the call.
    for (const queries::CountQuery& query : queries::achievementCounts())
        values.insert(query.key, sql::scalarInt(handle, query.sql.toUtf8().constData()));
    Counts metrics;
    // Only keys in metricOrder reach the result, so a new metric must be added there too; a key
    // without a value is listed with 0.
    for (const QString& key : metricOrder)
        metrics.append({key, values.value(key)});
    return metrics;
}

} // namespace flirtdex
