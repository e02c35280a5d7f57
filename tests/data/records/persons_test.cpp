/*
 * Tests the person records: score and ranking, search, last contact, the alias rule, saving and
 * editing, the trash and the profile picture. Data goes in through the store's operations and is
 * read back in two ways: persons and personById add computed columns and leave out trashed people,
 * while rowOf gives the stored row as it is. The two differ where a setting masks a stored value.
 * Calls that must fail are also checked for what they leave behind, such as rows, points and the
 * change count. The alias and picture rules are tables of cases, each run as a test of its own.
 */
#include "data/record_fixture.h"
#include "data/analyses/analysis_text.h"
#include "data/records/records.h"
#include "data/store/clock.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Collects one column as text in the order of the rows, so a whole listing can be compared at
// once. A null cell becomes an empty string.
QStringList names(const Rows& rows, const QString& column = u"name"_s)
{
    QStringList result;
    for (const Row& row : rows)
        result << row.value(column).toString();
    return result;
}

class PersonsTest : public RecordTest {};

TEST_F(PersonsTest, ScoreIsTheWeightedAverageOfActiveCategories)
{
    const QString anna = addPerson(u"Anna"_s);
    const QString first = idAt(u"rating_categories"_s, 0);
    const QString second = idAt(u"rating_categories"_s, 1);
    db().update(u"rating_categories"_s, first, {{u"weight"_s, 2}});
    db().saveRating(anna, first, 8);
    db().saveRating(anna, second, 5);
    // The weights are 2 and 1: (8 * 2 + 5 * 1) / 3 = 7.
    EXPECT_DOUBLE_EQ(db().personById(anna)->value(u"score"_s).toDouble(), 7.0);

    db().update(u"rating_categories"_s, first, {{u"active"_s, 0}});
    // With the first category off, its rating drops out together with its weight: 5 * 1 / 1 = 5.
    // This reads the list, the check before it the single person, as both carry the score.
    EXPECT_DOUBLE_EQ(db().persons().first().value(u"score"_s).toDouble(), 5.0);

    db().update(u"rating_categories"_s, second, {{u"active"_s, 0}});
    // Without an active category there is nothing to divide by. The score is then null and not 0,
    // so the person counts as unscored.
    EXPECT_TRUE(db().personById(anna)->value(u"score"_s).isNull());

    // Active again, but their weights add up to 0: no score either.
    db().update(u"rating_categories"_s, first, {{u"active"_s, 1}, {u"weight"_s, 0}});
    EXPECT_TRUE(db().personById(anna)->value(u"score"_s).isNull());
}

TEST_F(PersonsTest, RankingOrderBreaksTiesByFavouriteNameAndId)
{
    const QString category = idAt(u"rating_categories"_s, 0);
    // Scored equally: the favourite first, then lower-cased names; the
    // database folds only A to Z, so "Ämelie" sorts after every ASCII name.
    for (const QString& name : {u"bert"_s, u"Ämelie"_s, u"Carl"_s, u"Anton"_s}) {
        const QString id = addPerson(name);
        db().saveRating(id, category, 6);
    }
    db().toggleFavorite(idOf(u"persons"_s, u"Carl"_s), true);
    addPerson(u"Aaron"_s);  // no score: after all scored persons
    const QString best = addPerson(u"Zoe"_s);
    db().saveRating(best, category, 9);

    // The second argument asks for the ranking order. Zoe leads with 9, then come the four with 6:
    // Carl as the favourite, the others by name. Aaron would be first by name but has no score.
    EXPECT_EQ(names(db().persons({}, true)),
              (QStringList{u"Zoe"_s, u"Carl"_s, u"Anton"_s, u"bert"_s, u"Ämelie"_s, u"Aaron"_s}));
}

TEST_F(PersonsTest, EqualNamesAreOrderedByIdAndDefaultOrderIsNewestChange)
{
    // An id key with a null value means a new person, just like a map without the key.
    db().savePerson({{u"id"_s, QVariant()}, {u"name"_s, u"Kim"_s}});
    tick();
    db().savePerson({{u"name"_s, u"kim"_s}});
    tick();
    addPerson(u"Lea"_s);
    const Rows ranked = db().persons({}, true);
    ASSERT_EQ(ranked.size(), 3);
    // Kim and kim are the same once folded, and neither has a score or the favourite mark, so the
    // id decides. The ids are compared because the test cannot know beforehand which of them is
    // smaller.
    EXPECT_LT(ranked.at(0).value(u"id"_s).toString(), ranked.at(1).value(u"id"_s).toString());
    // The ticks gave each person a different time of change, so the last one saved comes first.
    EXPECT_EQ(names(db().persons()), (QStringList{u"Lea"_s, u"kim"_s, u"Kim"_s}));
}

TEST_F(PersonsTest, QueryIsTrimmedAndMatchesNameOrNotesCaseInsensitively)
{
    addPerson(u"Anna"_s);
    addPerson(u"Susanna"_s);
    addPerson(u"Bea"_s, {{u"notes"_s, u"Freundin von ANNA"_s}});
    addPerson(u"Clara"_s);
    // The name contains the query too, but the person lies in the trash and must not be found.
    db().softDeletePerson(addPerson(u"Annabell"_s));
    QStringList found = names(db().persons(u"  anna "_s));
    found.sort();
    EXPECT_EQ(found, (QStringList{u"Anna"_s, u"Bea"_s, u"Susanna"_s}));
    EXPECT_EQ(db().persons().size(), 4);
    // Typed wildcards act as wildcards.
    EXPECT_EQ(names(db().persons(u"C_ara"_s)), QStringList{u"Clara"_s});
}

// The person list and the search match every letter without its case and
// accents, in both directions; SQLite's LIKE alone folds A to Z only.
TEST_F(PersonsTest, QueryMatchesWithoutCaseAndAccentsForAllLetters)
{
    const QString emile = addPerson(u"Émile"_s);
    addPerson(u"Ärger"_s, {{u"notes"_s, u"trifft ÇAĞLA"_s}});
    addPerson(u"Zoë"_s);
    db().addFlirtdex({u"Öffentlich tanzen"_s, {}, {}, {}, 2, {}});
    // The event belongs to Émile, yet the cases for that name expect one hit, the person: an event
    // is found by its own texts, not by the name of its person.
    db().addEvent({emile, {}, u"Café Übersee"_s, {}, fixedNow(), {}, {}});
    // persons is what the person list must return, hits the number of rows from the search across
    // persons, goals and events. So offentlich finds no person but one goal, and uber no person
    // but one event.
    const struct {
        QString query;
        QStringList persons;
        int hits;
    } cases[] = {
        {u"emile"_s, {u"Émile"_s}, 1},
        {u"ÉMILE"_s, {u"Émile"_s}, 1},
        {u"ÄRGER"_s, {u"Ärger"_s}, 1},
        {u"arger"_s, {u"Ärger"_s}, 1},
        {u"çağla"_s, {u"Ärger"_s}, 1},
        {u"zoe"_s, {u"Zoë"_s}, 1},
        {u"offentlich"_s, {}, 1},
        {u"uber"_s, {}, 1},
        {u"anna"_s, {}, 0},
    };
    for (const auto& c : cases) {
        QStringList found = names(db().persons(c.query));
        found.sort();
        EXPECT_EQ(found, c.persons) << c.query.toStdString();
        EXPECT_EQ(db().searchAll(c.query).size(), c.hits) << c.query.toStdString();
    }
}

// The last contact is the newest timeline entry, whatever order they were
// entered in; a person without one reads NULL.
TEST_F(PersonsTest, LastContactIsTheNewestTimelineEntry)
{
    using namespace std::chrono_literals;
    const QString mia = addPerson(u"Mia"_s);
    const QString lena = addPerson(u"Lena"_s);
    db().addEvent({mia, {}, u"Kino"_s, {}, fixedNow() - 48h, {}, {}});
    db().addEvent({mia, {}, u"Essen"_s, {}, fixedNow() - 24h, {}, {}});
    // Entered last but ten days old, so a query that took the latest row entered instead of the
    // latest time would fail.
    db().addEvent({mia, {}, u"Erstes Treffen"_s, {}, fixedNow() - 240h, {}, {}});
    const QString expected = timestamp(fixedNow() - 24h);
    for (const Row& person : db().persons()) {
        if (person.value(u"id").toString() == mia)
            EXPECT_EQ(person.value(u"last_contact").toString(), expected);
        else
            EXPECT_TRUE(isNullValue(person.value(u"last_contact"))) << "no entry";
    }
    EXPECT_EQ(db().personById(mia)->value(u"last_contact").toString(), expected);
    EXPECT_TRUE(isNullValue(db().personById(lena)->value(u"last_contact")));
}

TEST_F(PersonsTest, ContactEndedReadsZeroWhileNegativeEventsAreOff)
{
    // Stored as 1 while the setting is off. Reading masks the value without changing the row, so
    // it shows as soon as the setting is on.
    const QString id = addPerson(u"Anna"_s, {{u"contact_ended"_s, 1}});
    EXPECT_EQ(db().persons().first().value(u"contact_ended"_s).toInt(), 0);
    EXPECT_EQ(db().personById(id)->value(u"contact_ended"_s).toInt(), 0);
    // The flag is compared exactly: TRUE in capitals does not switch the setting on.
    db().setSetting(config::negativeEvents.key, u"TRUE"_s);
    EXPECT_EQ(db().persons().first().value(u"contact_ended"_s).toInt(), 0);
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    EXPECT_EQ(db().persons().first().value(u"contact_ended"_s).toInt(), 1);
    EXPECT_EQ(db().personById(id)->value(u"contact_ended"_s).toInt(), 1);
}

TEST_F(PersonsTest, PersonRowCarriesStatusNameAndReachedGoalCount)
{
    const QString status = idAt(u"statuses"_s, 2);
    const QString id = addPerson(u"Anna"_s, {{u"status_id"_s, status}});
    db().addFlirtdex({u"Ziel 1"_s, {}, {}, id, 2, {}});
    db().addFlirtdex({u"Ziel 2"_s, {}, {}, id, 2, {}});
    db().saveFlirtdexEdit(idOf(u"flirtdex_entries"_s, u"Ziel 1"_s), {u"Ziel 1"_s, {}, {}, id, 2, true, {}});
    const Row row = db().persons().first();
    EXPECT_EQ(row.value(u"status_name"_s).toString(), u"Dating"_s);
    EXPECT_EQ(row.value(u"completed_flirtdex_count"_s).toInt(), 1);
    // Only the list carries the count of reached goals; the single lookup lacks the column
    // altogether.
    EXPECT_FALSE(db().personById(id)->contains(u"completed_flirtdex_count"_s));
    EXPECT_EQ(row.value(u"alias"_s).toString(), u"_anonymous_"_s + id);
}

// One case of the alias rule. A map without the key and a key with a null value are different
// inputs, hence hasAlias beside aliasValue. The markers in expected stand in for texts that need
// the id, which does not exist until the person is saved.
struct AliasCase {
    const char* label;
    bool existing;         // the map carries the id of a stored person
    bool hasAlias;         // the map has the key "alias"
    QVariant aliasValue;   // its value
    QString expected;      // "@" stands for "_anonymous_" + id, "=" for unchanged
};

class AliasRule : public RecordTest, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(AliasRule, FollowsTheAliasRule)
{
    const AliasCase& c = GetParam();
    QString id;
    if (c.existing) {
        // Starts from a known alias, so one left alone can be told from one replaced.
        id = addPerson(u"Anna"_s, {{u"alias"_s, u"Stored"_s}});
        QVariantMap values{{u"id"_s, id}, {u"name"_s, u"Anna"_s}};
        if (c.hasAlias)
            values.insert(u"alias"_s, c.aliasValue);
        db().savePerson(values);
    } else {
        QVariantMap values{{u"name"_s, u"Anna"_s}};
        if (c.hasAlias)
            values.insert(u"alias"_s, c.aliasValue);
        db().savePerson(values);
        id = idOf(u"persons"_s, u"Anna"_s);
    }
    const QString expected = c.expected == u"@"_s ? u"_anonymous_"_s + id
                             : c.expected == u"="_s ? u"Stored"_s
                                                    : c.expected;
    EXPECT_EQ(rowOf(u"persons"_s, id).value(u"alias"_s).toString(), expected);
}

// For a stored person, a map without the alias key keeps the alias, while a null or blank value
// resets it to the anonymous form. For a new person, absent and blank both give the anonymous
// form. Other text is trimmed: "  Mia  " becomes "Mia".
INSTANTIATE_TEST_SUITE_P(
    Persons, AliasRule,
    ::testing::Values(AliasCase{"new_without_alias", false, false, {}, u"@"_s},
                      AliasCase{"new_with_alias", false, true, u"  Mia  "_s, u"Mia"_s},
                      AliasCase{"new_with_blank_alias", false, true, u"   "_s, u"@"_s},
                      AliasCase{"existing_without_alias", true, false, {}, u"="_s},
                      AliasCase{"existing_with_blank_alias", true, true, u"  "_s, u"@"_s},
                      AliasCase{"existing_with_null_alias", true, true, QVariant(), u"@"_s},
                      AliasCase{"existing_with_alias", true, true, u"Neu"_s, u"Neu"_s}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(PersonsTest, SavePersonRecordsAddedThenEditedAndKeepsCreationTime)
{
    // Connected before the first save, so it counts one signal for adding and one for editing.
    QSignalSpy changes(&db(), &AppDatabase::changesChanged);
    const QString id = addPerson(u"Anna"_s);
    const QString created = rowOf(u"persons"_s, id).value(u"created_at"_s).toString();
    tick();
    // The map also names a created_at, which must not overwrite the stored one when a person is
    // edited.
    db().savePerson({{u"id"_s, id}, {u"name"_s, u"Anna B"_s}, {u"created_at"_s, u"1999-01-01T00:00:00.000"_s}});
    const Row row = rowOf(u"persons"_s, id);
    EXPECT_EQ(row.value(u"created_at"_s).toString(), created);
    // Compared as text, which follows the order in time because the timestamps have fixed-width
    // fields with the largest unit first.
    EXPECT_GT(row.value(u"updated_at"_s).toString(), created);
    EXPECT_EQ(earned(), 31);
    EXPECT_EQ(changes.count(), 2);
    // An id that names no row changes nothing, but is an edit all the same.
    db().savePerson({{u"id"_s, u"missing"_s}, {u"name"_s, u"X"_s}});
    // Saving with an id updates and does not insert, so an unknown id adds no row.
    EXPECT_EQ(db().table(u"persons"_s).size(), 1);
}

TEST_F(PersonsTest, SavePersonRefusesForeignColumnsAndUnknownStatusesWithoutRecording)
{
    QSignalSpy changes(&db(), &AppDatabase::changesChanged);
    // The keys of the map name columns, and column names cannot be bound as SQL parameters. A key
    // that is no known column therefore makes the whole save fail.
    EXPECT_THROW(db().savePerson({{u"name"_s, u"Anna"_s}, {u"name\" ,deleted_at=1 --"_s, 1}}), StoreError);
    try {
        db().savePerson({{u"name"_s, u"Anna"_s}, {u"status_id"_s, u"no-such-status"_s}});
        FAIL() << "a missing status was accepted";
    } catch (const StoreError& error) {
        // This refusal comes from the database's foreign key check, so the message is searched for
        // SQLite's key words instead of being compared in full.
        EXPECT_TRUE(error.message().contains(u"FOREIGN KEY"_s)) << error.what();
    }
    EXPECT_TRUE(db().table(u"persons"_s).isEmpty());
    EXPECT_EQ(earned(), 0);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PersonsTest, UpdatePersonProfileWritesEveryFieldOrFailsForMissingAndTrashed)
{
    const QString id = addPerson(u"Anna"_s, {{u"location"_s, u"Bar"_s}, {u"notes"_s, u"alt"_s}});
    const QString status = idAt(u"statuses"_s, 1);
    // Writes all five fields: the nullopt clears the stored location instead of leaving it as it
    // was.
    db().updatePersonProfile(id, {u"Anna M"_s, std::nullopt, u"neu"_s, status, true});
    const Row row = rowOf(u"persons"_s, id);
    EXPECT_EQ(row.value(u"name"_s).toString(), u"Anna M"_s);
    EXPECT_TRUE(row.value(u"location"_s).isNull());
    EXPECT_EQ(row.value(u"status_id"_s).toString(), status);
    // Read from the stored row, because persons and personById would give 0 while the negative
    // events setting is off.
    EXPECT_EQ(row.value(u"contact_ended"_s).toInt(), 1);
    EXPECT_EQ(earned(), 25 + 6);

    db().softDeletePerson(id);
    // Taken after the deletion, so that only the two failing edits lie between this count and the
    // later one.
    const int before = db().changes();
    for (const QString& target : {id, u"missing"_s}) {
        try {
            db().updatePersonProfile(target, {u"X"_s, {}, {}, {}, false});
            FAIL() << "no failure";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.message(), u"Dieses Profil wurde nicht gefunden oder ist gelöscht."_s);
        }
    }
    EXPECT_EQ(db().changes(), before);
    EXPECT_EQ(earned(), 31);
}

TEST_F(PersonsTest, TrashRestoreAndPurge)
{
    const QString anna = addPerson(u"Anna"_s);
    const QString bea = addPerson(u"Bea"_s);
    const QString updated = rowOf(u"persons"_s, anna).value(u"updated_at"_s).toString();
    db().softDeletePerson(anna);
    // Separates the two deletions in time. The trash lists the latest first, so Bea stands before
    // Anna.
    tick();
    db().softDeletePerson(bea);
    EXPECT_EQ(names(db().trash()), (QStringList{u"Bea"_s, u"Anna"_s}));
    EXPECT_FALSE(db().personById(anna));
    db().restorePerson(anna);
    // The clock has moved on since Anna was saved, so a restore that touched updated_at would show
    // here.
    EXPECT_EQ(rowOf(u"persons"_s, anna).value(u"updated_at"_s).toString(), updated);
    EXPECT_TRUE(db().personById(anna));

    const QString tag = addTag(u"diskret"_s);
    db().togglePersonTag(bea, tag, true);
    // Switching on a tag that is already set is accepted without an error.
    db().togglePersonTag(bea, tag, true);
    db().saveRating(bea, idAt(u"rating_categories"_s, 0), 7);
    // Purging takes the person's tags and ratings along, so no rows are left that point to a
    // missing person.
    db().purgePerson(bea);
    EXPECT_TRUE(db().table(u"person_tags"_s).isEmpty());
    EXPECT_TRUE(db().table(u"ratings"_s).isEmpty());
    EXPECT_TRUE(db().trash().isEmpty());
}

TEST_F(PersonsTest, PersonTagsAreListedByNameAndToggle)
{
    const QString id = addPerson(u"Anna"_s);
    const QString zeta = addTag(u"zeta"_s);
    const QString alpha = addTag(u"alpha"_s);
    db().togglePersonTag(id, zeta, true);
    db().togglePersonTag(id, alpha, true);
    // zeta was created and set first, so the order must come from the names.
    EXPECT_EQ(names(db().tagsForPerson(id)), (QStringList{u"alpha"_s, u"zeta"_s}));
    db().togglePersonTag(id, zeta, false);
    EXPECT_EQ(names(db().tagsForPerson(id)), QStringList{u"alpha"_s});
}

struct AvatarCase {
    const char* label;
    QString sourceName;
    QString extension;
};

class CopyAvatar : public RecordTest, public ::testing::WithParamInterface<AvatarCase> {};

TEST_P(CopyAvatar, StoresTheCopyUnderThePersonIdWithTheFileNamesExtension)
{
    const QString id = addPerson(u"Anna"_s);
    const QString source = world.path(u"pictures/"_s + GetParam().sourceName);
    writeFile(source, "picture");
    const int before = db().changes();
    const QString stored = db().copyAvatar(source, id);
    // The copy is named after the person's id; of the source name only the extension remains.
    const QString expected = world.dataFolder() + u"/media/"_s + id + GetParam().extension;
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(readFile(expected), QByteArray("picture"));
    EXPECT_EQ(rowOf(u"persons"_s, id).value(u"profile_image"_s).toString(), expected);
    EXPECT_EQ(db().changes(), before + 1);
}

// The extension starts at the last point of the file name and keeps its case: a.b.jpeg gives
// .jpeg. Without a point it is .jpg, and a point in a folder name, as in ordner.v2/photo, does not
// count.
INSTANTIATE_TEST_SUITE_P(Persons, CopyAvatar,
                         ::testing::Values(AvatarCase{"upper_case", u"photo.PNG"_s, u".PNG"_s},
                                           AvatarCase{"no_point", u"photo"_s, u".jpg"_s},
                                           AvatarCase{"point_in_folder", u"ordner.v2/photo"_s, u".jpg"_s},
                                           AvatarCase{"two_points", u"a.b.jpeg"_s, u".jpeg"_s}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(PersonsTest, CopyAvatarReplacesTheSameNameKeepsOthersAndFailsCleanly)
{
    const QString id = addPerson(u"Anna"_s);
    writeFile(world.path(u"a.png"_s), "first");
    writeFile(world.path(u"b.png"_s), "second");
    writeFile(world.path(u"c.jpg"_s), "third");
    db().copyAvatar(world.path(u"a.png"_s), id);
    // Both sources end in .png, so both copies have the same target and the second overwrites the
    // first.
    const QString png = db().copyAvatar(world.path(u"b.png"_s), id);
    EXPECT_EQ(readFile(png), QByteArray("second"));
    // Another extension is another target: the older .png copy stays on the disk although the row
    // now names the .jpg.
    const QString jpg = db().copyAvatar(world.path(u"c.jpg"_s), id);
    EXPECT_TRUE(QFileInfo::exists(png));

    const int before = db().changes();
    // A missing source must fail without touching the row, the current picture or the change
    // count.
    EXPECT_THROW(db().copyAvatar(world.path(u"missing.jpg"_s), id), StoreError);
    EXPECT_EQ(rowOf(u"persons"_s, id).value(u"profile_image"_s).toString(), jpg);
    EXPECT_EQ(readFile(jpg), QByteArray("third"));
    EXPECT_EQ(db().changes(), before);
    // One .png and one .jpg: neither the overwritten copy nor the failed one left a further file.
    EXPECT_EQ(QDir(world.dataFolder() + u"/media"_s).entryList(QDir::Files).size(), 2);
}

TEST_F(PersonsTest, SearchAllListsPersonsGoalsThenEventsByTitle)
{
    const QString nameless = addPerson(QString(), {{u"notes"_s, u"date am Montag"_s}});
    const QString zora = addPerson(u"Zora Date"_s);
    addPerson(u"anna"_s, {{u"notes"_s, u"Kein Treffer"_s}});
    db().softDeletePerson(addPerson(u"Date im Müll"_s));
    db().addFlirtdex({u"Erstes DATE"_s, u"planen"_s, {}, {}, 2, {}});
    // Only the description matches here, so goals are searched by more than their title.
    db().addFlirtdex({u"Kino"_s, u"date im Kino"_s, {}, {}, 2, {}});
    db().addEvent({zora, {}, u"Treffen"_s, u"gutes Date"_s, fixedNow(), {}, {}});
    db().addEvent({nameless, {}, u"Abend"_s, {}, fixedNow(), {}, {}});  // no match
    db().softDeletePerson(zora);  // its event is still found

    // The spaces around the query are dropped. Four hits remain: both trashed persons are left
    // out, and the event Abend is not found through the notes of its person.
    const Rows hits = db().searchAll(u" date "_s);
    QStringList lines;
    // Each hit becomes kind|title|detail, so order and content are compared together. For the
    // event, the detail joins the person's name and the description, even though that person is in
    // the trash.
    for (const Row& hit : hits) {
        lines << hit.value(u"kind"_s).toString() + u'|' + hit.value(u"title"_s).toString() + u'|'
                     + hit.value(u"detail"_s).toString();
    }
    // Nameless persons count as "Ohne Namen" (an empty name as well); upper case
    // sorts before lower case.
    EXPECT_EQ(lines, (QStringList{u"Person|Ohne Namen|date am Montag"_s, u"Flirtdex|Erstes DATE|planen"_s,
                                  u"Flirtdex|Kino|date im Kino"_s, u"Timeline|Treffen|Zora Date · gutes Date"_s}));
}

} // namespace
} // namespace flirtdex::test
