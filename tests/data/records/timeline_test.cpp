/*
 * Checks events and goals as the timeline, the statistics and the goal pages read them. The tests
 * write through AppDatabase, read the rows back, and also compare two running totals: earned(),
 * the points collected so far, and changes(), the counter that tells pages to reload. In the
 * timeline tests the points start at 25 for the person added in SetUp(), so the sums are built up
 * from there. The migration tests first put goals into the older percentage state with a direct
 * update, then let legacyFlirtdexProgress() settle the clear ones and
 * migrateLegacyFlirtdexProgress() apply the user's choice.
 */
#include "data/record_fixture.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"

#include <QSignalSpy>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Anna is stored with contact_ended set, which lets a test tell the stored value from the one the
// reads show.
class TimelineTest : public RecordTest {
protected:
    void SetUp() override { anna = addPerson(u"Anna"_s, {{u"contact_ended"_s, 1}}); }
    QString anna;
};

TEST_F(TimelineTest, EventsCarryNamesTagsAndComeNewestFirstAlsoForTrashedPersons)
{
    const QString nameless = addPerson(u"tmp"_s);
    // Replaces the name with NULL, so the event of this person has to show the fallback "Ohne
    // Namen".
    db().savePerson({{u"id"_s, nameless}, {u"name"_s, QVariant()}});
    const QString type = idAt(u"event_types"_s, 1);
    const QString red = addTag(u"rot"_s);
    const QString blue = addTag(u"blau"_s);
    // The red tag is passed twice on purpose; it must be linked, and later listed, only once.
    db().addEvent({anna, type, u"Erstes"_s, u"Text"_s, localTime(2024, 1, 1), 4, {red, blue, red}});
    db().addEvent({nameless, {}, u"Zweites"_s, {}, localTime(2024, 2, 1), {}, {}});
    // Done before the read, so the event and the person's name must still come through for someone
    // in the trash.
    db().softDeletePerson(anna);

    const Rows all = db().events();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).value(u"title"_s).toString(), u"Zweites"_s);
    EXPECT_EQ(all.at(0).value(u"person_name"_s).toString(), u"Ohne Namen"_s);
    EXPECT_TRUE(all.at(0).value(u"tag_names"_s).isNull());
    EXPECT_TRUE(all.at(0).value(u"type_name"_s).isNull());
    const Row first = all.at(1);
    EXPECT_EQ(first.value(u"person_name"_s).toString(), u"Anna"_s);
    EXPECT_EQ(first.value(u"type_name"_s).toString(), u"Date"_s);
    EXPECT_EQ(first.value(u"happened_at"_s).toString(), u"2024-01-01T12:00:00.000"_s);
    EXPECT_EQ(first.value(u"rating"_s).toInt(), 4);
    // Sorted before comparing, so the order of the names inside tag_names is left open.
    QStringList tags = first.value(u"tag_names"_s).toString().split(u", "_s);
    tags.sort();
    EXPECT_EQ(tags, (QStringList{u"blau"_s, u"rot"_s}));
    // Anna's stored value is 1, but it reads as 0 while negative events are switched off and as 1
    // once the setting is on, without any change to the person.
    EXPECT_EQ(first.value(u"contact_ended"_s).toInt(), 0);
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    EXPECT_EQ(db().events(anna).size(), 1);
    EXPECT_EQ(db().events(anna).first().value(u"contact_ended"_s).toInt(), 1);
    // 25 for each of the two persons and 10 for each of the two events; the remaining 6 come from
    // the name change and the move to the trash together.
    EXPECT_EQ(earned(), 2 * 25 + 6 + 2 * 10);

    // The short form of the statistics and the dashboard: the same events in
    // the same order, with the columns they read and their values.
    const Rows facts = db().eventFacts();
    ASSERT_EQ(facts.size(), db().events().size());
    for (qsizetype i = 0; i < facts.size(); ++i) {
        const Row full = db().events().at(i);
        // Compares the full set of columns, so one added to the short form fails here as well as
        // one missing from it.
        EXPECT_EQ(facts.at(i).keys(), (QStringList{u"contact_ended"_s, u"happened_at"_s, u"person_id"_s,
                                                   u"person_name"_s, u"rating"_s, u"title"_s}));
        for (const QString& column : facts.at(i).keys())
            EXPECT_EQ(facts.at(i).value(column), full.value(column)) << column.toStdString();
    }
}

// Entries of the same moment keep one order in every read of all of them:
// the one stored later first, as the date index gives them.
TEST_F(TimelineTest, EntriesOfTheSameMomentComeLaterStoredFirst)
{
    db().addEvent({anna, {}, u"Früher"_s, {}, localTime(2024, 1, 1), {}, {}});
    for (const QString& title : {u"A"_s, u"B"_s, u"C"_s})
        db().addEvent({anna, {}, title, {}, localTime(2024, 3, 1), {}, {}});
    db().addEvent({anna, {}, u"Später"_s, {}, localTime(2024, 5, 1), {}, {}});
    // C, B and A share one moment and come in reverse order of storing, while the earlier and the
    // later event keep their places around them.
    const QStringList expected{u"Später"_s, u"C"_s, u"B"_s, u"A"_s, u"Früher"_s};
    for (const auto& [name, rows] : {std::pair(u"events"_s, db().events()), std::pair(u"facts"_s, db().eventFacts())}) {
        QStringList titles;
        for (const Row& row : rows)
            titles << row.value(u"title"_s).toString();
        EXPECT_EQ(titles, expected) << name.toStdString();
    }
    // The newest alone are the first rows of the whole read.
    const Rows all = db().events();
    // With five events stored, 0 must give an empty list, 5 the whole read, and 9 the same five
    // rows without an error.
    for (const int count : {0, 2, 5, 9})
        EXPECT_EQ(db().newestEvents(count), all.mid(0, count)) << count;
}

TEST_F(TimelineTest, EventsPerYearCountWhatTheWholeReadReads)
{
    EXPECT_TRUE(db().eventsPerYear().isEmpty());
    // This event and the next lie one hour apart across the turn of the year. The year has to come
    // from local time: counted in UTC, a zone one hour ahead would move midnight of 1 January back
    // into 2023.
    db().addEvent({anna, {}, u"Alt"_s, {}, localTime(2023, 12, 31, 23), {}, {}});
    db().addEvent({anna, {}, u"Neu"_s, {}, localTime(2024, 1, 1, 0), {}, {}});
    db().addEvent({anna, {}, u"Neuer"_s, {}, localTime(2024, 2, 1), {}, {}});
    EXPECT_EQ(db().eventsPerYear(), (QHash<QString, qsizetype>{{u"2023"_s, 1}, {u"2024"_s, 2}}));
}

TEST_F(TimelineTest, UpdateKeepsPersonCreationAndTagsDeleteRemovesLinks)
{
    const QString tag = addTag(u"rot"_s);
    db().addEvent({anna, {}, u"Alt"_s, {}, localTime(2024, 1, 1), {}, {tag}});
    const QString id = idOf(u"events"_s, u"Alt"_s);
    // Remembered before the clock moves, so an update that wrote a new creation time would be
    // noticed below.
    const QString created = rowOf(u"events"_s, id).value(u"created_at"_s).toString();
    tick();
    // The update carries neither person nor tags, which is why the tag "rot" must still be there
    // afterwards.
    db().updateEvent(id, {u"Neu"_s, u"Beschreibung"_s, idAt(u"event_types"_s, 0), localTime(2023, 6, 1, 20), 5});
    const Row row = db().events().first();
    EXPECT_EQ(row.value(u"title"_s).toString(), u"Neu"_s);
    EXPECT_EQ(row.value(u"type_name"_s).toString(), u"Kennenlernen"_s);
    EXPECT_EQ(row.value(u"happened_at"_s).toString(), u"2023-06-01T20:00:00.000"_s);
    EXPECT_EQ(row.value(u"created_at"_s).toString(), created);
    EXPECT_EQ(row.value(u"tag_names"_s).toString(), u"rot"_s);
    db().deleteEvent(id);
    EXPECT_TRUE(db().table(u"event_tags"_s).isEmpty());
    // 25 for the person, 10 for the event, 4 for the update and 4 for the deletion; adding the tag
    // earned nothing.
    EXPECT_EQ(earned(), 25 + 10 + 4 + 4);
}

TEST_F(TimelineTest, DatabaseErrorsReachTheCallerAndRecordNothing)
{
    // Taken after SetUp(), so the comparison at the end covers just the three failing calls.
    const int before = db().changes();
    // A rating of 6 is refused, and so is the unknown type in the next call; both surface as
    // StoreError.
    EXPECT_THROW(db().addEvent({anna, {}, u"Sterne"_s, {}, fixedNow(), 6, {}}), StoreError);
    EXPECT_THROW(db().addEvent({anna, u"no-type"_s, u"Typ"_s, {}, fixedNow(), {}, {}}), StoreError);
    EXPECT_TRUE(db().events().isEmpty());
    // Event, links and points are one transaction: a failing tag link takes
    // the event with it, and the error reaches the caller.
    EXPECT_THROW(db().addEvent({anna, {}, u"Tag"_s, {}, fixedNow(), {}, {u"no-tag"_s}}), StoreError);
    EXPECT_TRUE(db().events().isEmpty());
    // Only the 25 points for Anna: no failed event left its points behind.
    EXPECT_EQ(earned(), 25);
    EXPECT_EQ(db().changes(), before);
}

TEST_F(TimelineTest, GoalsMoveFromIdeaToActiveAndReached)
{
    const QString tag = addTag(u"mutig"_s);
    // A new goal starts as "Idee" with progress 0 and no completion time, and earns 12 points.
    db().addFlirtdex({u"Tanzkurs"_s, u"Salsa"_s, idAt(u"flirtdex_categories"_s, 0), anna, 3, {tag}});
    const QString id = idOf(u"flirtdex_entries"_s, u"Tanzkurs"_s);
    Row goal = db().flirtdex().first();
    EXPECT_EQ(goal.value(u"status"_s).toString(), u"Idee"_s);
    EXPECT_EQ(goal.value(u"progress"_s).toInt(), 0);
    EXPECT_TRUE(goal.value(u"completed_at"_s).isNull());
    EXPECT_EQ(goal.value(u"category_name"_s).toString(), u"Dating-Ziele"_s);
    EXPECT_EQ(goal.value(u"person_name"_s).toString(), u"Anna"_s);
    EXPECT_EQ(goal.value(u"tag_names"_s).toString(), u"mutig"_s);
    EXPECT_EQ(earned(), 25 + 12);

    const int before = db().changes();
    // The first edit turns the idea into an active goal. It also trims the title, and its empty
    // tag list removes the link to "mutig".
    db().saveFlirtdexEdit(id, {u"  Tanzkurs  "_s, u" "_s, {}, anna, 1, false, {}});
    goal = db().flirtdexForPerson(anna).first();
    EXPECT_EQ(goal.value(u"status"_s).toString(), u"aktiv"_s);
    EXPECT_EQ(goal.value(u"title"_s).toString(), u"Tanzkurs"_s);
    EXPECT_TRUE(goal.value(u"tag_names"_s).isNull());
    // Reading the goals of one person leaves the name column out, unlike flirtdex().
    EXPECT_FALSE(goal.contains(u"person_name"_s));
    // The single edit above moves the counter by two, not by one.
    EXPECT_EQ(db().changes(), before + 2);

    db().saveFlirtdexEdit(id, {u"Tanzkurs"_s, {}, {}, anna, 1, true, {tag}});
    tick();
    // Saves a goal that is already reached once more after the clock moved; completed_at then
    // holds the time of this second save.
    db().saveFlirtdexEdit(id, {u"Tanzkurs"_s, {}, {}, anna, 1, true, {tag}});
    goal = db().flirtdex().first();
    EXPECT_EQ(goal.value(u"status"_s).toString(), u"erreicht"_s);
    EXPECT_EQ(goal.value(u"progress"_s).toInt(), 100);
    EXPECT_EQ(goal.value(u"completed_at"_s).toString(), db().nowText());
    EXPECT_EQ(earned(), 25 + 12);  // edits earn nothing

    // Taking the goal back to not reached also clears its completion time.
    db().saveFlirtdexEdit(id, {u"Tanzkurs"_s, {}, {}, anna, 1, false, {}});
    EXPECT_TRUE(db().flirtdex().first().value(u"completed_at"_s).isNull());
}

TEST_F(TimelineTest, FailingTagKeepsTheGoalsOldLinks)
{
    const QString tag = addTag(u"mutig"_s);
    db().addFlirtdex({u"Ziel"_s, {}, {}, {}, 2, {tag}});
    const QString id = idOf(u"flirtdex_entries"_s, u"Ziel"_s);
    // The edit replaces the tag list, so the old link must come back when the new tag cannot be
    // linked.
    EXPECT_THROW(db().saveFlirtdexEdit(id, {u"Ziel"_s, {}, {}, {}, 2, false, {u"no-tag"_s}}), StoreError);
    EXPECT_EQ(db().flirtdex().first().value(u"tag_names"_s).toString(), u"mutig"_s);
}

TEST_F(TimelineTest, PurgingThePersonKeepsTheGoalWithoutPerson)
{
    db().addFlirtdex({u"Ziel"_s, {}, {}, anna, 2, {}});
    db().purgePerson(anna);
    const Row goal = db().flirtdex().first();
    EXPECT_TRUE(goal.value(u"person_id"_s).isNull());
    EXPECT_TRUE(goal.value(u"person_name"_s).isNull());
    db().deleteFlirtdex(goal.value(u"id"_s).toString());
    EXPECT_TRUE(db().flirtdex().isEmpty());
    // 25 for the person and 12 for the goal; the purge and the goal's deletion add 6 between them.
    EXPECT_EQ(earned(), 25 + 12 + 6);
}

// Goals of the old percentage model.
class GoalMigrationTest : public RecordTest {
protected:
    // Creates a goal in the usual way and then overwrites its columns directly, as addFlirtdex()
    // takes no progress or status. Left out, completedAt is an invalid QVariant and is stored as
    // NULL.
    QString addGoal(const QString& title, int progress, const QString& status = u"aktiv"_s,
                    const QVariant& completedAt = {})
    {
        db().addFlirtdex({title, {}, {}, {}, 2, {}});
        const QString id = idOf(u"flirtdex_entries"_s, title);
        db().update(u"flirtdex_entries"_s, id,
                    {{u"progress"_s, progress}, {u"status"_s, status}, {u"completed_at"_s, completedAt}});
        return id;
    }
};

TEST_F(GoalMigrationTest, SettlesClearCasesUnaskedAndAppliesTheDecision)
{
    // Six starting points: 100 % but still active, 0 %, a negative value, already reached with an
    // old date, and two in between. Only the last two, 30 and 70, need a decision.
    const QString full = addGoal(u"Voll"_s, 100);
    const QString none = addGoal(u"Leer"_s, 0);
    const QString negative = addGoal(u"Negativ"_s, -5);
    const QString done = addGoal(u"Fertig"_s, 100, u"erreicht"_s, u"2020-01-01T10:00:00.000"_s);
    const QString low = addGoal(u"Dreißig"_s, 30);
    const QString high = addGoal(u"Siebzig"_s, 70);
    const qint64 points = earned();
    tick();

    // The goal now reached counts on the pages built before: they reload.
    QSignalSpy changed(&db(), &AppDatabase::changed);
    // Not a plain read: it settles the clear goals and returns the undecided ones. Here it changes
    // two goals, "Voll" and "Negativ", yet the signal comes once, for both together.
    const Rows undecided = db().legacyFlirtdexProgress();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).value<ChangeTopics>(), ChangeTopics(ChangeTopic::Goals));
    // Read after the settling, so the step of one expected below belongs to the migration alone.
    const int before = db().changes();
    QStringList titles;
    for (const Row& row : undecided)
        titles << row.value(u"title"_s).toString();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{u"Dreißig"_s, u"Siebzig"_s}));
    EXPECT_EQ(rowOf(u"flirtdex_entries"_s, full).value(u"status"_s).toString(), u"erreicht"_s);
    EXPECT_EQ(rowOf(u"flirtdex_entries"_s, full).value(u"completed_at"_s).toString(), db().nowText());
    // A goal that was already reached keeps its own date and is not stamped with the current time.
    EXPECT_EQ(rowOf(u"flirtdex_entries"_s, done).value(u"completed_at"_s).toString(), u"2020-01-01T10:00:00.000"_s);
    EXPECT_EQ(rowOf(u"flirtdex_entries"_s, negative).value(u"progress"_s).toInt(), 0);
    EXPECT_EQ(rowOf(u"flirtdex_entries"_s, none).value(u"status"_s).toString(), u"aktiv"_s);

    tick();
    // The list names the goals that count as reached. The undecided goal not on it, "Dreißig",
    // stays active and falls back from 30 to 0.
    db().migrateLegacyFlirtdexProgress({high});
    EXPECT_EQ(db().changes(), before + 1);
    const Row reached = rowOf(u"flirtdex_entries"_s, high);
    EXPECT_EQ(reached.value(u"status"_s).toString(), u"erreicht"_s);
    EXPECT_EQ(reached.value(u"progress"_s).toInt(), 100);
    EXPECT_EQ(reached.value(u"completed_at"_s).toString(), db().nowText());
    const Row active = rowOf(u"flirtdex_entries"_s, low);
    EXPECT_EQ(active.value(u"status"_s).toString(), u"aktiv"_s);
    EXPECT_EQ(active.value(u"progress"_s).toInt(), 0);
    EXPECT_TRUE(active.value(u"completed_at"_s).isNull());
    EXPECT_TRUE(db().flag(keys::flirtdexProgressMigrationDone));
    EXPECT_TRUE(db().legacyFlirtdexProgress().isEmpty());
    EXPECT_EQ(db().changes(), before + 1) << "nothing left to settle, nothing to reload";
    // Neither the settling nor the decision earns points, even though two goals became reached.
    EXPECT_EQ(earned(), points);
}

// Only a goal it actually changed makes the pages reload.
TEST_F(GoalMigrationTest, RaisesTheCounterOnlyForAGoalItChanged)
{
    addGoal(u"Leer"_s, 0);
    addGoal(u"Halb"_s, 50);
    // Takes the counter inside the call, so the increases caused by addGoal() between the calls do
    // not count.
    const auto raises = [&] {
        const int before = db().changes();
        (void)db().legacyFlirtdexProgress();
        return db().changes() != before;
    };
    EXPECT_FALSE(raises()) << "at 0 % and undecided";
    addGoal(u"Negativ"_s, -5);
    // Correcting -5 to 0 is a change; the repeat below finds nothing left to correct and must
    // leave the counter alone.
    EXPECT_TRUE(raises());
    EXPECT_FALSE(raises()) << "settled already";
    addGoal(u"Voll"_s, 100);
    // The undecided goal at 50 % is still there, so this increase can only come from the new goal
    // at 100 %.
    EXPECT_TRUE(raises());
}

} // namespace
} // namespace flirtdex::test
