// Dashboard counts and figures, statistics figures, achievement metrics and board.
#include "data/analyses/analysis_fixture.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Builds small journals in the test database and checks the dashboard, statistics and achievement
// results computed from them, down to the exact German texts. Records go in through the inherited
// helpers and db(); figures() and statistics() then read them back and hand them to the free
// functions under test, while quickChecks() and lines() flatten the results to strings that
// compare in one step. Records must be in place before the figures are taken, as a result is not
// updated afterwards. The plain TEST cases further down need no database: they pass handmade rows
// or counts straight to the same functions.
class DashboardTest : public AnalysisTest {
protected:
    // Queries the database anew at each call. The current time is passed in from the world's
    // clock, because eventsThisMonth and the like depend on it. With privacy set, the same records
    // are still read and handed over; hiding them is left to dashboardFigures.
    [[nodiscard]] DashboardFigures figures(bool privacy = false)
    {
        return dashboardFigures(db().dashboard(), db().persons({}, true), db().flirtdex(), db().events(),
                                world.clock().now(), privacy);
    }
    // Takes neither a clock nor a privacy flag: these figures rest on the person and event rows
    // alone.
    [[nodiscard]] StatisticsFigures statistics() { return statisticsFigures(db().persons({}, true), db().events()); }

    // Renders each check as "icon value caption", with " !" at the end if it is a warning, so one
    // comparison covers order, wording and warning state together.
    [[nodiscard]] static QStringList quickChecks(const DashboardFigures& figures)
    {
        QStringList result;
        for (const QuickCheck& check : figures.quickChecks)
            result << check.icon + u' ' + check.value + u' ' + check.caption + (check.warning ? u" !"_s : QString());
        return result;
    }
    // Joins title, detail and trailing with " | ". An empty part leaves its place blank, as in
    // "Anna |  | 8.0". Progress and emptyText are not rendered, so tests have to check them on
    // their own.
    [[nodiscard]] static QStringList lines(const FigureList& list)
    {
        QStringList result;
        for (const FigureLine& line : list.lines)
            result << line.title + u" | "_s + line.detail + u" | "_s + line.trailing;
        return result;
    }
};

TEST_F(DashboardTest, EmptyJournal)
{
    const DashboardFigures dashboard = figures();
    EXPECT_EQ(dashboard.title, u"Dein Überblick"_s);
    for (const MetricTile& tile : dashboard.tiles)
        EXPECT_EQ(tile.value, u"0"_s);
    // Four checks appear even at zero, and none warns. The checks for a missing status and for
    // ended contacts are absent here; they show up in FiguresOfAFilledJournal, where their counts
    // are 1.
    EXPECT_EQ(quickChecks(dashboard), (QStringList{u"grade_outlined 0 / 0 Profile bewertet"_s,
                                                   u"location_off_outlined 0 ohne Ort"_s,
                                                   u"flag_outlined 0 offene Ziele"_s,
                                                   u"event_busy_outlined 0 ohne Timeline"_s}));
    EXPECT_EQ(dashboard.eventsThisMonth, 0);
    // A mean without values is a dash, not "0.0", so that no data can't be read as a bad rating.
    EXPECT_EQ(dashboard.meanStars, u"–"_s);
    EXPECT_EQ(dashboard.lastListed, u"Noch keine Person angelegt."_s);
    EXPECT_EQ(dashboard.topRanking.emptyText, u"Noch keine Bewertungen vorhanden."_s);
    EXPECT_EQ(dashboard.newestGoals.emptyText, u"Noch keine Ziele angelegt."_s);
    EXPECT_EQ(dashboard.latestEvents.emptyText, u"Noch keine Timeline-Einträge."_s);

    const StatisticsFigures stats = statistics();
    EXPECT_TRUE(stats.empty);
    EXPECT_EQ(stats.meanScore, u"–"_s);
    EXPECT_EQ(stats.bestScore, u"–"_s);
    EXPECT_EQ(stats.activeYears, u"–"_s);
    EXPECT_EQ(stats.mostEncounters, u"–"_s);

    const AchievementBoard board = achievementBoard(db().achievements());
    // The 106 levels are listed from the start, all locked, since no metric has reached its first
    // target.
    EXPECT_EQ(board.headline(), u"0 / 106"_s);
}

// One person is added so that there is something to hide: a tile showing "1" instead of the dash
// would give the content away.
TEST_F(DashboardTest, PrivacyModeShowsOnlyTheTiles)
{
    addPerson(u"Anna"_s);
    const DashboardFigures dashboard = figures(true);
    EXPECT_EQ(dashboard.title, u"Willkommen"_s);
    EXPECT_EQ(dashboard.subtitle, u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s);
    ASSERT_EQ(dashboard.tiles.size(), 4);
    // The tiles stay but carry a long dash (—), which differs from the shorter one (–) used for a
    // figure without data.
    for (const MetricTile& tile : dashboard.tiles)
        EXPECT_EQ(tile.value, u"—"_s);
    EXPECT_TRUE(dashboard.quickChecks.isEmpty());
    EXPECT_TRUE(dashboard.lastListed.isEmpty());
}

// The three persons differ on purpose. Anna has place, status, favourite mark and rating; Berta
// has a blank place, no status, no rating and an ended contact; Clara has a status and a rating
// but no place and no event. The order of the calls matters: Clara, added last, must be
// lastListed, and the goal added second must head newestGoals.
TEST_F(DashboardTest, FiguresOfAFilledJournal)
{
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    const QString anna = addPerson(u"Anna"_s, {{u"location"_s, u"Wien"_s}, {u"status_id"_s, idAt(u"statuses"_s, 0)},
                                               {u"favorite"_s, 1}});
    tick();
    // The place is a single space and has to count as missing: with Clara's that makes "2 ohne
    // Ort". The spaces around the name are kept, and reappear in the line for Spaziergang below.
    const QString berta = addPerson(u" Berta "_s, {{u"location"_s, u" "_s}, {u"contact_ended"_s, 1}});
    tick();
    const QString clara = addPerson(u"Clara"_s, {{u"status_id"_s, idAt(u"statuses"_s, 1)}});
    rate(anna, 8);
    rate(clara, 6);
    db().addEvent({anna, {}, u"Kaffee"_s, {}, localTime(2024, 5, 1, 9), 4, {}});
    db().addEvent({anna, {}, u"Kino"_s, {}, localTime(2023, 5, 20), 3, {}});
    // An event without stars counts as an encounter but stays out of the mean: (4 + 3) / 2 = 3.5
    // over four events.
    db().addEvent({berta, {}, u"Spaziergang"_s, {}, localTime(2024, 4, 30), std::nullopt, {}});
    db().addEvent({anna, {}, u"Zoo"_s, {}, localTime(2022, 1, 2), std::nullopt, {}});
    db().addFlirtdex({u"Erstes Ziel"_s, {}, {}, anna, 2, {}});
    tick();
    db().addFlirtdex({u"Zweites Ziel"_s, {}, {}, {}, 2, {}});
    // Marks the first goal as achieved, which splits the two goals into one for the tile "Ziele
    // erreicht" and one for the check "offene Ziele".
    db().saveFlirtdexEdit(idOf(u"flirtdex_entries"_s, u"Erstes Ziel"_s), {u"Erstes Ziel"_s, {}, {}, anna, 2, true, {}});

    const DashboardFigures dashboard = figures();
    QStringList tiles;
    for (const MetricTile& tile : dashboard.tiles)
        tiles << tile.caption + u' ' + tile.value;
    EXPECT_EQ(tiles, (QStringList{u"Personen 3"_s, u"Begegnungen 4"_s, u"Favoriten 1"_s, u"Ziele erreicht 1"_s}));
    EXPECT_EQ(quickChecks(dashboard),
              (QStringList{u"grade_outlined 2 / 3 Profile bewertet"_s, u"location_off_outlined 2 ohne Ort !"_s,
                           u"flag_outlined 1 offene Ziele"_s, u"event_busy_outlined 1 ohne Timeline !"_s,
                           u"help_outline 1 ohne Status !"_s, u"block_flipped 1 Kontakt beendet !"_s}));
    // May 2024: the entry of 1 May counts; 20 May 2023 is the same month of another year.
    EXPECT_EQ(dashboard.eventsThisMonth, 1);
    EXPECT_EQ(dashboard.meanStars, u"3.5"_s);
    EXPECT_EQ(dashboard.lastListed, u"Clara · 2024-05-01"_s);
    // Berta has no score and so is left out of the ranking, not listed with an empty one.
    EXPECT_EQ(lines(dashboard.topRanking), (QStringList{u"Anna |  | 8.0"_s, u"Clara |  | 6.0"_s}));
    // Newest first, whether achieved or not.
    EXPECT_EQ(lines(dashboard.newestGoals),
              (QStringList{u"Zweites Ziel | ◷ Dieses Flirtdex-Ziel ist noch in Arbeit | "_s,
                           u"Erstes Ziel | ✓ Dieses Flirtdex-Ziel wurde erfolgreich erreicht | "_s}));
    EXPECT_DOUBLE_EQ(dashboard.newestGoals.lines[1].progress, 1.0);
    // Only the three newest of the four events are listed, ordered by when they happened, so Zoo
    // of 2022 drops out although it was added last.
    EXPECT_EQ(lines(dashboard.latestEvents),
              (QStringList{u"Kaffee | Anna · 2024-05-01 | "_s,
                           u"Spaziergang | ⛔ Kontakt beendet ·  Berta  · 2024-04-30 | "_s,
                           u"Kino | Anna · 2023-05-20 | "_s}));

    const StatisticsFigures stats = statistics();
    EXPECT_FALSE(stats.empty);
    QStringList statTiles;
    for (const MetricTile& tile : stats.tiles)
        statTiles << tile.caption + u' ' + tile.value;
    EXPECT_EQ(statTiles, (QStringList{u"Profile 3"_s, u"Bewertet 2"_s, u"Favoriten 1"_s, u"Begegnungen 4"_s,
                                      u"Kontakt beendet 1"_s}));
    EXPECT_EQ(stats.meanScore, u"7.0"_s);
    EXPECT_EQ(stats.meanStars, u"3.5"_s);
    EXPECT_EQ(stats.bestScore, u"8.0"_s);
    ASSERT_EQ(stats.distribution.size(), 2);
    EXPECT_EQ(stats.distribution[0].label, u"Anna"_s);
    // The bar is the score as a share of 10: 8 / 10 = 0.8.
    EXPECT_DOUBLE_EQ(stats.distribution[0].fill, 0.8);
    EXPECT_EQ(stats.activeYears, u"2022, 2023, 2024"_s);
    EXPECT_EQ(stats.mostEncounters, u"Anna (3)"_s);
    QStringList statuses;
    for (const StatusCount& status : stats.statusOverview)
        statuses << status.name + u' ' + QString::number(status.count);
    // Two statuses in use plus the entry for persons without one. The names of the two come from
    // the statuses table, so only the fixed label is compared.
    EXPECT_EQ(statuses.size(), 3);
    EXPECT_TRUE(statuses.contains(u"Ohne Status 1"_s));
}

TEST(StatisticsFigures, TiesAndUnreadableDates)
{
    // Makes an event row with just the columns used here. The rating is null throughout, which is
    // why meanStars below is a dash.
    const auto event = [](const char* name, const char* at) {
        return Row{{u"person_name"_s, QString::fromUtf8(name)}, {u"happened_at"_s, QString::fromUtf8(at)},
                   {u"rating"_s, QVariant()}};
    };
    // Equal counts: the name met first (newest entry first) wins; two persons
    // named alike count together.
    const StatisticsFigures stats = statisticsFigures(
        {}, {event("Berta", "2024-03-01T10:00:00.000"), event("Anna", "kaputt"), event("Anna", "2021-01-01T10:00:00.000"),
             event("Berta", "2019-12-31")});
    // Events alone, without any person, are enough for the statistics not to be empty.
    EXPECT_FALSE(stats.empty);
    EXPECT_EQ(stats.mostEncounters, u"Berta (2)"_s);
    // The unreadable "kaputt" adds no year, yet its event still counts for Anna, or there would be
    // no tie at 2 to 2. A date without a time, 2019-12-31, is read as well.
    EXPECT_EQ(stats.activeYears, u"2019, 2021, 2024"_s);
    EXPECT_EQ(stats.meanStars, u"–"_s);

    Rows persons;
    // The list's type is spelled out because nullptr and the string literals would not deduce to
    // one common type.
    for (const char* status : std::initializer_list<const char*>{"Date", " ", "Chat", "Date ", nullptr, "Chat"})
        persons.append({{u"status_name"_s, status ? QVariant(QString::fromUtf8(status)) : QVariant()},
                        {u"score"_s, QVariant()}});
    QStringList statuses;
    for (const StatusCount& status : statisticsFigures(persons, {}).statusOverview)
        statuses << status.name + u' ' + QString::number(status.count);
    // Names are trimmed before counting, so "Date" and "Date " are one status, and a blank name
    // joins null under "Ohne Status". With all three at 2, they stand in the order first met.
    EXPECT_EQ(statuses, (QStringList{u"Date 2"_s, u"Ohne Status 2"_s, u"Chat 2"_s}));
}

TEST(StatisticsFigures, DistributionTakesTheFirstTwelveScoredPersons)
{
    Rows persons;
    // Person 0 has no score; persons 1 to 14 have 19.0 down to 6.0. Skipping person 0, the first
    // twelve scored are 1 to 12, and the last of them has 20 - 12 = 8.0.
    for (int i = 0; i < 15; ++i)
        persons.append({{u"name"_s, QString::number(i)}, {u"score"_s, i == 0 ? QVariant() : QVariant(20.0 - i)}});
    const StatisticsFigures stats = statisticsFigures(persons, {});
    ASSERT_EQ(stats.distribution.size(), 12);
    EXPECT_EQ(stats.distribution.first().label, u"1"_s);
    EXPECT_DOUBLE_EQ(stats.distribution.first().fill, 1.0);  // 19 / 10, limited
    EXPECT_EQ(stats.distribution.last().score, u"8.0"_s);
    // The first person in ranking order has no score.
    EXPECT_EQ(stats.bestScore, u"–"_s);
}

// The person "Weg" gets a rating, a tag, an event, an image and notes before going to the trash,
// to show which metrics still count records of a trashed person and which do not.
TEST_F(DashboardTest, AchievementMetricsAndTheTenProfilesExample)
{
    for (int i = 0; i < 10; ++i)
        addPerson(u"Person "_s + QString::number(i), {{u"notes"_s, i < 3 ? u"Notiz"_s : u" "_s}});
    const QString trashed = addPerson(u"Weg"_s, {{u"profile_image"_s, u"bild.jpg"_s}, {u"notes"_s, u"x"_s}});
    const QString anna = idOf(u"persons"_s, u"Person 0"_s);
    rate(anna, 5);
    rate(anna, 6, 1);
    rate(trashed, 6);
    db().togglePersonTag(anna, addTag(u"rot"_s), true);
    db().togglePersonTag(trashed, addTag(u"blau"_s), true);
    db().addEvent({trashed, {}, u"Alt"_s, {}, localTime(2024, 1, 1), 5, {}});
    db().softDeletePerson(trashed);
    db().saveInterviewAnswer(anna, u"interview_01"_s, u"Antwort"_s, std::nullopt);
    db().addCustomField(u"Sternzeichen"_s, u"text"_s);
    // Only a.kfxbackup and b.kfxbackup count as backups: c.zip has another ending, and d.kfxbackup
    // lies in a subfolder.
    writeFile(world.dataFolder() + u"/backups/a.kfxbackup"_s, "x");
    writeFile(world.dataFolder() + u"/backups/b.kfxbackup"_s, "x");
    writeFile(world.dataFolder() + u"/backups/c.zip"_s, "x");
    writeFile(world.dataFolder() + u"/backups/old/d.kfxbackup"_s, "x");

    const Counts metrics = db().achievements();
    QStringList seen;
    for (const NamedCount& metric : metrics)
        seen << metric.key + u'=' + QString::number(metric.value);
    // The trashed person is left out of profiles, images, taggedProfiles and notes, but its
    // records still count in ratings (2 + 1 = 3), ratedProfiles, events and eventRatings. Notes of
    // a single space don't count, hence 3 and not 10.
    EXPECT_EQ(seen, (QStringList{u"profiles=10"_s, u"ratings=3"_s, u"backups=2"_s, u"events=1"_s, u"favorites=0"_s,
                                 u"goals=0"_s, u"tags=2"_s, u"customFields=1"_s, u"interviews=1"_s, u"images=0"_s,
                                 u"taggedProfiles=1"_s, u"eventRatings=1"_s, u"ratedProfiles=2"_s, u"notes=3"_s}));

    const AchievementBoard board = achievementBoard(metrics);
    ASSERT_EQ(board.levels.size(), 106);
    QStringList archive;
    for (const AchievementLevel& level : board.levels) {
        if (level.metric == u"profiles"_s && level.target <= 25)
            archive << level.title + u" | "_s + level.description + u" | "_s
                           + (level.unlocked ? u"frei"_s : u"gesperrt"_s) + u" | "_s + QString::number(level.value)
                           + u" / "_s + QString::number(level.target) + u" | "_s + QString::number(level.progress);
    }
    // A level unlocks once the value reaches its target, so 10 of 10 is free. Progress is value /
    // target, limited to 1: 10 / 25 gives 0.4, while 10 / 1 stays at 1.
    EXPECT_EQ(archive, (QStringList{u"Kontaktarchiv Bronze | Profile anlegen: 1 | frei | 10 / 1 | 1"_s,
                                    u"Kontaktarchiv Bronze | Profile anlegen: 3 | frei | 10 / 3 | 1"_s,
                                    u"Kontaktarchiv Bronze | Profile anlegen: 5 | frei | 10 / 5 | 1"_s,
                                    u"Kontaktarchiv Silber | Profile anlegen: 10 | frei | 10 / 10 | 1"_s,
                                    u"Kontaktarchiv Silber | Profile anlegen: 25 | gesperrt | 10 / 25 | 0.4"_s}));
    // Deleting the backup files locks the backup levels again.
    QDir(world.dataFolder() + u"/backups"_s).removeRecursively();
    // Backups are counted from the files present at each call, not from a stored total.
    EXPECT_EQ(countOf(db().achievements(), u"backups"), 0);
}

TEST(Achievements, FamiliesLevelNamesAndBoard)
{
    const QList<AchievementFamily>& families = achievementFamilies();
    ASSERT_EQ(families.size(), 14);
    qsizetype levels = 0;
    for (const AchievementFamily& family : families) {
        levels += family.targets.size();
        // Targets must rise within a family, so that its levels run from the easiest to the
        // hardest.
        EXPECT_TRUE(std::is_sorted(family.targets.begin(), family.targets.end())) << family.title.toStdString();
    }
    EXPECT_EQ(levels, 106);
    EXPECT_EQ(families.first().metric, u"profiles"_s);
    EXPECT_EQ(families.last().title, u"Gedächtnis-Stütze"_s);

    // Both sides of each border are tried: 9 is still Bronze and 10 Silber, 49 Silber and 50 Gold,
    // 249 Gold and 250 Elite, 999 Elite and 1000 Legendär.
    const QList<std::pair<qint64, const char*>> names = {{1, "Bronze"},  {9, "Bronze"}, {10, "Silber"},
                                                         {49, "Silber"}, {50, "Gold"},  {249, "Gold"},
                                                         {250, "Elite"}, {999, "Elite"}, {1000, "Legendär"},
                                                         {2500, "Legendär"}};
    for (const auto& [target, name] : names)
        EXPECT_EQ(achievementLevelName(target), QString::fromUtf8(name)) << target;

    // Metrics missing from the counts leave their levels locked, and a key that no family uses is
    // ignored. The ten unlocked levels thus all come from the 2500 ratings.
    const AchievementBoard board = achievementBoard({{u"ratings"_s, 2500}, {u"unknown"_s, 9}});
    EXPECT_EQ(board.headline(), u"10 / 106"_s);
    const auto top = std::find_if(board.levels.begin(), board.levels.end(),
                                  [](const AchievementLevel& level) { return level.target == 2500; });
    ASSERT_NE(top, board.levels.end());
    EXPECT_EQ(top->title, u"Analyst Legendär"_s);
    EXPECT_EQ(top->description, u"Einzelbewertungen speichern: 2500"_s);
    EXPECT_EQ(top->icon, u"auto_graph_rounded"_s);
    EXPECT_EQ(top->color, 0xFF40C9FFu);
}

} // namespace
} // namespace flirtdex::test
