/*
 * Tests what is stored about a person beyond the profile: ratings, interview answers, custom
 * fields, negative events and insiders, with saved filters and the category tables beside them.
 * Each test starts from a new journal with one person, saves through the store's operations and
 * reads the rows or lists back. Where a test ends on the earned total, that is the sum over its
 * earlier calls, so adding or removing a save changes the number. tick moves the clock by one
 * second where an older save must be told from a newer one.
 */
#include "data/record_fixture.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

class DetailsTest : public RecordTest {
protected:
    // Creating the person earns 25, the first term of the sums below.
    void SetUp() override { anna = addPerson(u"Anna"_s); }
    QString anna;
};

TEST_F(DetailsTest, RatingsListActiveCategoriesAndSavingReplacesTheRow)
{
    const QString first = idAt(u"rating_categories"_s, 0);
    const QString second = idAt(u"rating_categories"_s, 1);
    db().saveRating(anna, second, 4);
    db().update(u"rating_categories"_s, second, {{u"active"_s, 0}});
    Rows rows = db().ratingsFor(anna);
    // Seven categories exist and one was switched off. Anna's only rating belongs to that one, so
    // six rows are left, each with a null value: an unrated category is listed, not skipped.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first().value(u"name"_s).toString(), u"Attraktivität"_s);
    for (const Row& row : rows)
        EXPECT_TRUE(row.value(u"value"_s).isNull()) << row.value(u"name"_s).toString().toStdString();

    db().saveRating(anna, first, 6);
    const QString firstId = db().table(u"ratings"_s).first().value(u"id"_s).toString();
    tick();
    db().saveRating(anna, first, 9.5);
    const Rows ratings = db().table(u"ratings"_s);
    // One row for each rated category: the rating of the inactive one stays in the table although
    // ratingsFor no longer lists it, and 9.5 has replaced 6.
    ASSERT_EQ(ratings.size(), 2);
    Row stored;
    for (const Row& row : ratings) {
        if (row.value(u"category_id"_s).toString() == first)
            stored = row;
    }
    EXPECT_DOUBLE_EQ(stored.value(u"value"_s).toDouble(), 9.5);
    EXPECT_NE(stored.value(u"id"_s).toString(), firstId);
    EXPECT_EQ(stored.value(u"created_at"_s).toString(), db().nowText());
    EXPECT_DOUBLE_EQ(db().ratingsFor(anna).first().value(u"value"_s).toDouble(), 9.5);
    // Each save earns 8, the replacing one as well: 25 + 24 = 49.
    EXPECT_EQ(earned(), 25 + 3 * 8);
}

TEST_F(DetailsTest, InterviewAnswersAreTrimmedKeptOrRemovedAndAlwaysEarn)
{
    const QString question = u"interview_03"_s;
    db().saveInterviewAnswer(anna, question, u"  offen geredet  "_s, std::nullopt);
    // Index 2 is the third question, since the list has an entry for each active question,
    // answered or not.
    Row answer = db().interviewAnswersForPerson(anna).at(2);
    EXPECT_EQ(answer.value(u"question_id"_s).toString(), question);
    EXPECT_EQ(answer.value(u"answer"_s).toString(), u"offen geredet"_s);
    EXPECT_TRUE(answer.value(u"rating"_s).isNull());

    db().saveInterviewAnswer(anna, question, u"   "_s, 3);
    answer = db().interviewAnswersForPerson(anna).at(2);
    EXPECT_EQ(answer.value(u"answer"_s).toString(), u""_s);
    // toString turns NULL into an empty text too, so only this check tells a blank answer, kept
    // for its stars, from no answer.
    EXPECT_FALSE(answer.value(u"answer"_s).isNull());
    EXPECT_EQ(answer.value(u"rating"_s).toInt(), 3);

    db().saveInterviewAnswer(anna, question, u" \t"_s, std::nullopt);
    // Blank text without stars leaves nothing to keep, so the row is deleted. The list still
    // carries the question, with nulls in place of the answer.
    EXPECT_TRUE(db().table(u"interview_answers"_s).isEmpty());
    answer = db().interviewAnswersForPerson(anna).at(2);
    EXPECT_TRUE(answer.value(u"answer"_s).isNull());
    EXPECT_TRUE(answer.value(u"updated_at"_s).isNull());
    // Three saves at 5 each, including the one that removed the row: 25 + 15 = 40.
    EXPECT_EQ(earned(), 25 + 3 * 5);

    // Stars outside 1 to 5: the database's check error, nothing recorded.
    EXPECT_THROW(db().saveInterviewAnswer(anna, question, u"x"_s, 6), StoreError);
    EXPECT_EQ(earned(), 25 + 3 * 5);
}

TEST_F(DetailsTest, InterviewListsActiveQuestionsInOrder)
{
    db().update(u"interview_questions"_s, u"interview_01"_s, {{u"active"_s, 0}});
    EXPECT_EQ(db().interviewQuestions().size(), 49);
    const Rows answers = db().interviewAnswersForPerson(anna);
    ASSERT_EQ(answers.size(), 49);
    EXPECT_EQ(answers.first().value(u"question_id"_s).toString(), u"interview_02"_s);
    // Positions are not renumbered when a question is switched off: the second of 50 keeps
    // position 1 and now comes first.
    EXPECT_EQ(answers.first().value(u"position"_s).toInt(), 1);
    EXPECT_EQ(answers.first().value(u"category"_s).toString(), u"Vibe & Einvernehmen"_s);
}

TEST_F(DetailsTest, CustomFieldsAndValues)
{
    db().addCustomField(u"Sternzeichen"_s, u"Text"_s);
    db().addCustomField(u"Raucht"_s, u"Ja/Nein"_s);
    const Rows fields = db().customFields();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields.at(1).value(u"position"_s).toInt(), 1);
    EXPECT_EQ(fields.at(1).value(u"scope"_s).toString(), u"person"_s);
    const QString sign = fields.at(0).value(u"id"_s).toString();
    const QString smokes = fields.at(1).value(u"id"_s).toString();
    db().saveCustomValue(sign, anna, u"Löwe"_s);
    db().saveCustomValue(sign, anna, u"Widder"_s);
    // Written with plain SQL to get a row whose value is NULL, which customValues must give as an
    // empty text.
    sql::Statement nullValue(db().db(), "INSERT INTO custom_field_values(id,field_id,entity_id,value) VALUES(?,?,?,NULL)");
    nullValue.bind(1, newId()).bind(2, smokes).bind(3, anna).run();
    const QMap<QString, QString> values = db().customValues(anna);
    EXPECT_EQ(values.value(sign), u"Widder"_s);
    // QMap::value returns an empty string for a missing key as well, so the key's presence is
    // checked first.
    ASSERT_TRUE(values.contains(smokes));
    EXPECT_EQ(values.value(smokes), u""_s);
    EXPECT_EQ(db().table(u"custom_field_values"_s).size(), 2);
    EXPECT_EQ(earned(), 25);
}

TEST_F(DetailsTest, SavedFiltersStoreTheirSettingsInKeyOrder)
{
    SavedFilterConfig config;
    config.statusId = u"s1"_s;
    config.favoritesOnly = true;
    config.minScore = 6.5;
    config.sortMode = u"name"_s;
    db().saveFilter(u"Favoriten"_s, config);
    tick();
    db().saveFilter(u"Alle"_s, {});
    const Rows filters = db().savedFilters();
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters.at(0).value(u"name"_s).toString(), u"Alle"_s);
    // Compared as text, which fixes the order of the keys and the form of the values: an unset
    // status is written as null and a score of zero as 0.0.
    EXPECT_EQ(filters.at(1).value(u"config_json"_s).toString(),
              uR"({"statusId":"s1","favoritesOnly":true,"onlyWithLocation":false,"minScore":6.5,"sortMode":"name"})"_s);
    EXPECT_EQ(filters.at(0).value(u"config_json"_s).toString(),
              uR"({"statusId":null,"favoritesOnly":false,"onlyWithLocation":false,"minScore":0.0,"sortMode":"ranking"})"_s);

    // Keys that are absent take their defaults, so a text with a single key still loads.
    const SavedFilterConfig loaded = SavedFilterConfig::fromJson(u"{\"favoritesOnly\":true}"_s);
    EXPECT_EQ(loaded.sortMode, u"ranking"_s);
    EXPECT_TRUE(loaded.favoritesOnly);
    EXPECT_FALSE(loaded.statusId);
    EXPECT_DOUBLE_EQ(loaded.minScore, 0);
    const SavedFilterConfig roundTrip = SavedFilterConfig::fromJson(filters.at(1).value(u"config_json"_s).toString());
    EXPECT_EQ(roundTrip.statusId, config.statusId);
    EXPECT_EQ(roundTrip.sortMode, u"name"_s);
    EXPECT_DOUBLE_EQ(roundTrip.minScore, 6.5);

    db().deleteSavedFilter(filters.at(0).value(u"id"_s).toString());
    EXPECT_EQ(db().savedFilters().size(), 1);
}

TEST_F(DetailsTest, NegativeEventsAreHiddenWhileSwitchedOffAndEditsReplaceTheRow)
{
    db().saveNegativeEvent(u"zu spät"_s, std::nullopt, anna, u"Verspätung"_s);
    const QString id = db().table(u"negative_events"_s).first().value(u"id"_s).toString();
    EXPECT_TRUE(db().negativeEventsForPerson(anna).isEmpty());
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    ASSERT_EQ(db().negativeEventsForPerson(anna).size(), 1);

    tick();
    db().saveNegativeEvent(u"sehr spät"_s, id, anna, u"Verspätung"_s);
    const Rows rows = db().negativeEventsForPerson(anna);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"content"_s).toString(), u"sehr spät"_s);
    EXPECT_EQ(rows.first().value(u"created_at"_s).toString(), db().nowText());
    // The edit kept the id although it replaced the row: deleting by the first id empties the
    // list.
    db().deleteNegativeEvent(id);
    EXPECT_TRUE(db().negativeEventsForPerson(anna).isEmpty());
    // 5 for the new event, 3 for the edit and nothing for the deletion make 33.
    EXPECT_EQ(earned(), 25 + 5 + 3);
}

TEST_F(DetailsTest, PersonalInsidersAreListedLastChangedFirst)
{
    db().savePersonalInsider(u"Pizza"_s, std::nullopt, anna, u"Essen"_s);
    tick();
    db().savePersonalInsider(u"Jazz"_s, std::nullopt, anna, u"Musik"_s);
    const QString food = idOf(u"personal_insiders"_s, u"Essen"_s);
    // Jazz is the newer row at this point; editing the older one a second later has to bring it to
    // the front.
    tick();
    db().savePersonalInsider(u"Pasta"_s, food, anna, u"Essen"_s);
    const Rows rows = db().personalInsidersForPerson(anna);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(u"content"_s).toString(), u"Pasta"_s);
    db().deletePersonalInsider(food);
    EXPECT_EQ(db().personalInsidersForPerson(anna).size(), 1);
    EXPECT_EQ(earned(), 25 + 5 + 5 + 3);
}

TEST_F(DetailsTest, InsertCategoryAppendsAtTheRowCountAndRefusesOtherTables)
{
    db().insertCategory(u"statuses"_s, u"Verlobt"_s);
    // Positions count from 0, so the place after five statuses is 5, and after seven categories it
    // is 7.
    EXPECT_EQ(rowOf(u"statuses"_s, idOf(u"statuses"_s, u"Verlobt"_s)).value(u"position"_s).toInt(), 5);
    db().insertCategory(u"rating_categories"_s, u"Tanzen"_s);
    const Row category = rowOf(u"rating_categories"_s, idOf(u"rating_categories"_s, u"Tanzen"_s));
    EXPECT_EQ(category.value(u"position"_s).toInt(), 7);
    EXPECT_DOUBLE_EQ(category.value(u"weight"_s).toDouble(), 1);
    EXPECT_EQ(category.value(u"active"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(category.value(u"max_value"_s).toDouble(), 10);

    const int before = db().changes();
    // A table name cannot be bound as an SQL parameter, so it has to be one of the accepted names.
    // persons is a real table and is refused all the same.
    EXPECT_THROW(db().insertCategory(u"persons"_s, u"x"_s), StoreError);
    EXPECT_THROW(db().insertCategory(u"statuses; DROP TABLE persons"_s, u"x"_s), StoreError);
    EXPECT_EQ(db().changes(), before);
    EXPECT_EQ(db().table(u"persons"_s).size(), 1);
}

} // namespace
} // namespace flirtdex::test
