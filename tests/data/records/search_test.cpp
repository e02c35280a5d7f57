/*
 * Exercises the full-text search across the record kinds: which words match, what a hit carries,
 * and how the index keeps step with the stored texts. The database tests start from the same six
 * records, which SetUp() writes through AppDatabase and ties to one person. They query with
 * searchAll(), mostly through found(), or count index rows in SQL. Those counts rest on SetUp(),
 * so a record added there changes the numbers expected further down. The last test needs no
 * database and calls the excerpt and query helpers directly.
 */
#include "data/record_fixture.h"
#include "data/records/records.h"
#include "data/records/search_index.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// "kind|field|title" of every hit, in order.
QStringList found(AppDatabase& db, const QString& text)
{
    QStringList result;
    for (const Row& hit : db.searchAll(text))
        result << hit.value(u"kind").toString() + u'|' + hit.value(u"field").toString() + u'|'
                      + hit.value(u"title").toString();
    return result;
}

// Goes past searchAll(), so a leftover row that no query would turn up still shows in the count.
qint64 indexRows(AppDatabase& db)
{
    return sql::scalarInt(db.db(), "SELECT count(*) FROM search_index");
}

class SearchTest : public RecordTest {
protected:
    void SetUp() override
    {
        // Both features have to be on for insiders and negative events to appear as hits; a later
        // test switches them off again and expects those hits to vanish.
        db().setSetting(config::personalInsiders.key, u"true"_s);
        db().setSetting(config::negativeEvents.key, u"true"_s);
        // The person comes first because the five records below store this id.
        marta = addPerson(u"Marta"_s, {{u"location"_s, u"Straße der Einheit, Berlin"_s},
                                       {u"notes"_s, u"Liebt Café au lait"_s}});
        db().addEvent({marta, {}, u"Kino"_s, u"Großer Ärger wegen der Karten"_s, fixedNow(), {}, {}});
        db().addFlirtdex({u"Wochenende planen"_s, u"Città vecchia, perché no"_s, {}, marta, 2, {}});
        db().savePersonalInsider(u"Das Lied über Öl"_s, std::nullopt, marta, u"Insider-Witz"_s);
        db().saveNegativeEvent(u"Hat mich versetzt"_s, std::nullopt, marta, u"Absage"_s);
        // first() needs at least one interview question in a fresh database. The id is kept so
        // that a later test can answer the same question again and replace this answer.
        question = db().interviewQuestions().first().value(u"id"_s).toString();
        db().saveInterviewAnswer(marta, question, u"Über das Meer segeln"_s, 4);
    }

    QString marta;
    QString question;
};

// An empty hits list means the text must find nothing. The order counts too, as the lists are
// compared element by element.
struct SearchCase {
    const char* text;
    QStringList hits;  // kind|field of each hit
};

// SetUp() runs again for each case, so no case sees what another one did.
class SearchWords : public SearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchWords, FindsEveryTextWithAccentsAndUmlautsFolded)
{
    QStringList kinds;
    // Cuts the title off: "Timeline|Beschreibung|Kino" becomes "Timeline|Beschreibung", the form
    // the table uses.
    for (const QString& hit : found(db(), QString::fromUtf8(GetParam().text)))
        kinds << hit.section(u'|', 0, 1);
    EXPECT_EQ(kinds, GetParam().hits) << GetParam().text;
}

// Some cases only make sense next to the data. "ueber" occurs in two records and fixes their
// order. "kino karten" has one word in the title and one in the description of the same event, and
// the title is reported. "kino meer" has its words in two different records, so it finds nothing.
// A minus before "karten" must not exclude the event that contains Karten.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchWords,
    ::testing::Values(
        // German: the umlaut, the letter without its dots, and its spelling with e.
        SearchCase{"Ärger", {u"Timeline|Beschreibung"_s}}, SearchCase{"arger", {u"Timeline|Beschreibung"_s}},
        SearchCase{"AERGER", {u"Timeline|Beschreibung"_s}}, SearchCase{"strasse", {u"Person|Ort"_s}},
        SearchCase{"Strase", {}}, SearchCase{"oel", {u"Insider|Inhalt"_s}},
        SearchCase{"ueber", {u"Insider|Inhalt"_s, u"Interview|Antwort"_s}},
        // Italian and French accents.
        SearchCase{"perche", {u"Flirtdex|Beschreibung"_s}}, SearchCase{"citta", {u"Flirtdex|Beschreibung"_s}},
        SearchCase{"cafe", {u"Person|Notizen"_s}},
        // Beginnings of words, every word in the same text, the first field of a record.
        SearchCase{"ber", {u"Person|Ort"_s}}, SearchCase{"Marta", {u"Person|Name"_s}},
        SearchCase{"kino karten", {u"Timeline|Titel"_s}}, SearchCase{"kino meer", {}},
        SearchCase{"versetzt", {u"Negatives Ereignis|Inhalt"_s}}, SearchCase{"absage", {u"Negatives Ereignis|Titel"_s}},
        // Words only inside other words are no hit; the query language is not read.
        SearchCase{"arte", {}}, SearchCase{"  ,;  ", {}}, SearchCase{"\"kino\" -karten*", {u"Timeline|Titel"_s}},
        SearchCase{"kino:*^", {u"Timeline|Titel"_s}}));

TEST_F(SearchTest, HitsSayWhereAndMarkTheWords)
{
    // Both words are typed incompletely or without accents, yet the marks below enclose the whole
    // stored word: "karte" marks "Karten".
    const Rows hits = db().searchAll(u"arger karte"_s);
    // Stops the test here if nothing was found, since first() on an empty list is undefined.
    ASSERT_EQ(hits.size(), 1);
    const Row& hit = hits.first();
    EXPECT_EQ(hit.value(u"person_id"_s).toString(), marta);
    EXPECT_EQ(hit.value(u"snippet"_s).toString(), u"Großer Ärger wegen der Karten"_s);
    EXPECT_EQ(hit.value(u"marked"_s).toString(), u"Großer <b>Ärger</b> wegen der <b>Karten</b>"_s);
    EXPECT_EQ(hit.value(u"detail"_s).toString(), u"Marta · Großer Ärger wegen der Karten"_s);
}

TEST_F(SearchTest, SwitchedOffFeaturesAndTrashedPersonsAreNotOpened)
{
    db().setSetting(config::personalInsiders.key, u"false"_s);
    db().setSetting(config::negativeEvents.key, u"false"_s);
    EXPECT_EQ(found(db(), u"oel"_s), QStringList());
    EXPECT_EQ(found(db(), u"versetzt"_s), QStringList());

    db().softDeletePerson(marta);
    EXPECT_EQ(found(db(), u"marta"_s), QStringList());
    // The event stays findable, but opens no person from the trash.
    const Rows hits = db().searchAll(u"kino"_s);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_TRUE(hits.first().value(u"person_id"_s).isNull());
}

TEST_F(SearchTest, IndexFollowsEditsAndDeletions)
{
    // Looked up by title now, because the update below renames the event; the same id serves for
    // the deletion at the end.
    const QString event = idOf(u"events"_s, u"Kino"_s);
    db().updateEvent(event, {u"Theater"_s, u"Ruhiger Abend"_s, {}, fixedNow(), {}});
    EXPECT_EQ(found(db(), u"kino"_s), QStringList());
    // "Ärger" stood only in the old description, so this shows that the other field was reindexed
    // along with the title.
    EXPECT_EQ(found(db(), u"arger"_s), QStringList());
    EXPECT_EQ(found(db(), u"ruhig"_s), QStringList{u"Timeline|Beschreibung|Theater"_s});

    // An answer is replaced as a whole row (no deletion trigger fires for it).
    db().saveInterviewAnswer(marta, question, u"Berge besteigen"_s, 2);
    EXPECT_EQ(found(db(), u"segeln"_s), QStringList());
    EXPECT_EQ(found(db(), u"berge"_s).size(), 1);
    db().saveInterviewAnswer(marta, question, u""_s, std::nullopt);
    EXPECT_EQ(found(db(), u"berge"_s), QStringList());

    db().updatePersonProfile(marta, {u"Martina"_s, u"Rom"_s, {}, {}, false});
    EXPECT_EQ(found(db(), u"rom"_s), QStringList{u"Person|Ort|Martina"_s});
    EXPECT_EQ(found(db(), u"berlin"_s), QStringList());

    db().deleteEvent(event);
    db().purgePerson(marta);  // insiders, negative events and answers go with the person
    EXPECT_EQ(found(db(), u"theater"_s), QStringList());
    // What is left: the goal, whose person link was removed.
    EXPECT_EQ(found(db(), u"perche"_s), QStringList{u"Flirtdex|Beschreibung|Wochenende planen"_s});
    // Of the six rows from SetUp(), the event went by its own deletion, and the person, insider,
    // negative event and answer went with the purge. Only the goal's row is left.
    EXPECT_EQ(indexRows(db()), 1);
}

TEST_F(SearchTest, RestoreReplacesTheIndexWithTheBackupsTexts)
{
    // The backup is taken before the two changes, so neither the new event nor the new name may
    // survive the restore.
    const QString file = db().exportBackup();
    db().addEvent({marta, {}, u"Segeltörn"_s, {}, fixedNow(), {}, {}});
    db().updatePersonProfile(marta, {u"Martina"_s, {}, {}, {}, false});
    db().restoreBackup(file);
    EXPECT_EQ(found(db(), u"segeltorn"_s), QStringList());
    EXPECT_EQ(found(db(), u"marta"_s), QStringList{u"Person|Name|Marta"_s});
    // The six records of SetUp() again; a seventh row would be the event added after the backup.
    EXPECT_EQ(indexRows(db()), 6);
}

TEST_F(SearchTest, AFileWithoutTheIndexGetsItFilledAtItsNextOpening)
{
    sqlite3* const handle = db().db();
    // Removes all 18 triggers, three for each of six tables, before the table they belong to, so
    // the file looks as if it never had an index.
    for (const char* table : {"persons", "events", "flirtdex_entries", "personal_insiders", "negative_events",
                              "interview_answers"}) {
        for (const char* change : {"insert", "update", "delete"})
            sql::exec(handle, u"DROP TRIGGER search_index_"_s + QString::fromLatin1(table) + u'_'
                                  + QString::fromLatin1(change));
    }
    sql::exec(handle, "DROP TABLE search_index");
    // The handle taken above belongs to the connection before the reopening and is not used after
    // it.
    world.reopen();
    EXPECT_EQ(found(db(), u"aerger"_s), QStringList{u"Timeline|Beschreibung|Kino"_s});
    EXPECT_EQ(indexRows(db()), 6);
}

TEST(SearchText, ExcerptCutsAroundTheFirstWordAndEscapes)
{
    // 280 characters stand before the word and 160 after "Danach ", so a cut of 60 has to drop
    // text on both sides.
    const QString text = QString(u"Vorher "_s).repeated(40) + u"<Ärger> & mehr\nDanach "_s + QString(u"x "_s).repeated(80);
    const search::Excerpt part = search::excerpt(text, {u"aerger"_s}, 60);
    EXPECT_TRUE(part.plain.startsWith(u"…Vorher"_s)) << part.plain.toStdString();
    EXPECT_TRUE(part.plain.endsWith(u"…"_s));
    // 60 characters of text plus one ellipsis at each end.
    EXPECT_LE(part.plain.size(), 62);
    EXPECT_TRUE(part.marked.contains(u"&lt;<b>Ärger</b>&gt; &amp; mehr Danach"_s)) << part.marked.toStdString();
    // The quote and the star in the input act as separators or vanish; the quotes and stars in the
    // result are those of the query itself, one prefix search per word.
    EXPECT_EQ(search::matchQuery(search::words(u"a\"b c*"_s)), u"\"a\"* \"b\"* \"c\"*"_s);
}

} // namespace
} // namespace flirtdex::test
