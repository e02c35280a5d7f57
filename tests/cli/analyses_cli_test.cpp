// flirtdex-cli ranking, compatibility, interview-analysis, dashboard and
// achievements on a journal filled through the store.
#include "support/cli_runner.h"
#include "support/world.h"

#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;
using Json = nlohmann::json;

namespace {

// Compares the JSON that the analysis commands print with figures worked out from one small, fixed
// journal. SetUp stores three persons, two ratings, three interview answers and an old ranking,
// and closes the store before a test starts the program on the same folder. The tests pass their
// arguments to run(), which expects exit code 0 and has jsonLines() turn each non-empty output
// line into one value; a line that is no JSON throws and fails the test. Expected scores, counts
// and texts all derive from that seed, so changing a row in SetUp shifts results in several tests.
QList<Json> jsonLines(const QByteArray& out)
{
    QList<Json> lines;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            lines.append(Json::parse(line.toStdString()));
    }
    return lines;
}

class AnalysesCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppDatabase database(program.folder());
        // Anna is the one favorite the dashboard counts. Clara gets neither a rating nor an
        // answer, which keeps her out of the ranking and leaves her compatibility to rest on her
        // profile alone.
        database.savePerson({{u"name"_s, u"Anna"_s}, {u"favorite"_s, 1}});
        database.savePerson({{u"name"_s, u"Berta"_s}});
        database.savePerson({{u"name"_s, u"Clara"_s}});
        // The ids are read back from the store and looked up by name, so the names in this journal
        // must stay unique.
        for (const Row& person : database.persons())
            ids.insert(person.value(u"name"_s).toString(), person.value(u"id"_s).toString());
        // Both ratings go to the same category; with one rating each, a person's score equals that
        // rating, 8.0 for Anna.
        const QString category = database.table(u"rating_categories"_s).first().value(u"id"_s).toString();
        database.saveRating(ids[u"Anna"_s], category, 8);
        database.saveRating(ids[u"Berta"_s], category, 6);
        database.saveInterviewAnswer(ids[u"Anna"_s], u"interview_01"_s, u"Ja"_s, 4);
        // An answer without text still counts through its rating: the analysis expects three
        // answers, not one.
        database.saveInterviewAnswer(ids[u"Anna"_s], u"interview_02"_s, QString(), 5);
        database.saveInterviewAnswer(ids[u"Anna"_s], u"interview_03"_s, QString(), 5);
        // A snapshot of 40 days ago in which Berta led.
        oldDay = dateKey(database.now() - std::chrono::hours(24 * 40));
        // The INSERT names no columns, so the bound values must follow the table's column order:
        // date, person, rank, score.
        sql::Statement snapshot(database.db(), "INSERT INTO ranking_snapshots VALUES(?,?,?,?)");
        snapshot.bindAll({oldDay, ids[u"Berta"_s], 1, 6.0}).run();
        // SQLite takes no new bindings on a statement that has been stepped until it is reset.
        snapshot.reset();
        snapshot.bindAll({oldDay, ids[u"Anna"_s], 2, 5.0}).run();
    }

    // For calls that must succeed; a test of a refused call uses program.cli() directly. The check
    // is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    [[nodiscard]] QList<Json> run(const QStringList& arguments)
    {
        const auto result = program.cli(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return jsonLines(result.out);
    }

    PortableCopy program;
    QMap<QString, QString> ids;
    QString oldDay;
};

TEST_F(AnalysesCli, RankingWithAndWithoutAPeriod)
{
    const QList<Json> plain = run({u"ranking"_s});
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain[0]["name"], "Anna");
    EXPECT_EQ(plain[0]["place"], 1);
    EXPECT_EQ(plain[0]["score"], 8.0);
    EXPECT_EQ(plain[1]["name"], "Berta");
    EXPECT_FALSE(plain[0].contains("movement") || plain[0].contains("previous_rank"));

    // The snapshot is 40 days old, older than the 30 days asked for, and is still the one compared
    // with. Two persons give two lines; the third line carries the commentary.
    const QList<Json> moved = run({u"ranking"_s, u"--days"_s, u"30"_s});
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved[0]["previous_rank"], 2);
    EXPECT_EQ(moved[0]["history_date"], oldDay.toStdString());
    EXPECT_EQ(moved[0]["movement"], "▲ 1 Plätze hoch · vorher Platz 2");
    EXPECT_EQ(moved[1]["movement"], "▼ 1 Plätze runter · vorher Platz 1");
    EXPECT_EQ(moved[2]["commentary"],
              "Anna übernimmt die Führung und zieht von Platz 2 an die Chartspitze. Anna ist der größte "
              "Aufsteiger: 1 Platz nach vorn. Berta gibt dagegen 1 Platz ab und landet nun weiter hinten.");

    AppDatabase database(program.folder());
    // Ranking has also stored today's places, one row per ranked person. Two runs leave two rows,
    // not four.
    EXPECT_EQ(sql::scalarInt(database.db(), "SELECT count(*) FROM ranking_snapshots WHERE snapshot_date=?",
                             {dateKey(database.now())}),
              2);

    // Zero, a negative number and a non-number are usage errors, which exit with 2.
    for (const QString& wrong : {u"0"_s, u"-3"_s, u"x"_s})
        EXPECT_EQ(program.cli({u"ranking"_s, u"--days"_s, wrong}).exitCode, 2) << wrong.toStdString();
}

TEST_F(AnalysesCli, CompatibilityAndInterviewAnalysis)
{
    const QList<Json> profiles = run({u"compatibility"_s});
    ASSERT_EQ(profiles.size(), 3);
    // nlohmann::json sorts its keys, so this list pins which fields exist, not the order in which
    // they were printed.
    std::vector<std::string> keys;
    for (const auto& [key, value] : profiles[0].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"contactEnded", "dataBasis", "factors", "frictions", "missing", "name",
                                              "personId", "score", "strengths"}));
    const Json& clara = profiles[2];
    EXPECT_EQ(clara["name"], "Clara");
    EXPECT_EQ(clara["personId"], ids[u"Clara"_s].toStdString());
    // Clara has 1 of 6 profile details, a value of 1/6. It is her single factor, so the score is
    // 100/6, about 16.67, and the data basis equals that factor's weight of 12. The other five
    // details are listed as missing.
    EXPECT_NEAR(clara["score"].get<double>(), 100.0 / 6, 1e-9);
    EXPECT_EQ(clara["dataBasis"], 12.0);
    EXPECT_EQ(clara["contactEnded"], false);
    EXPECT_EQ(clara["factors"], Json::parse(R"([{"label":"Profilvollständigkeit","detail":"1 von 6 hilfreichen )"
                                            R"(Profilangaben vorhanden","weight":12.0,"value":0.16666666666666666}])"));
    EXPECT_EQ(clara["missing"].size(), 5u);

    const QList<Json> analysis = run({u"interview-analysis"_s});
    ASSERT_EQ(analysis.size(), 1);
    // Ratings 4, 5 and 5 add up to 14, an average of 14/3 or about 4.67; on a scale to 5 that is
    // 93.3 percent, hence 93. The categories are copied from the result itself, so their content
    // is left open and just checked for not being empty. The extra brace before personId makes
    // persons an array holding one object.
    const Json expected = {{"persons",
                            {{{"personId", ids[u"Anna"_s].toStdString()},
                              {"name", "Anna"},
                              {"contactEnded", false},
                              {"count", 3},
                              {"average", 14.0 / 3},
                              {"matchIndex", 93}}}},
                           {"categories", analysis[0]["categories"]},
                           {"reflection", nullptr}};
    EXPECT_EQ(analysis[0], expected);
    EXPECT_FALSE(analysis[0]["categories"].empty());
}

TEST_F(AnalysesCli, DashboardAndAchievements)
{
    const QList<Json> dashboard = run({u"dashboard"_s});
    ASSERT_EQ(dashboard.size(), 1);
    // Comparing the whole object also fails on an additional field.
    EXPECT_EQ(dashboard[0], Json::parse(R"({"persons":3,"events":0,"favorites":1,"goals":0})"));

    const QList<Json> achievements = run({u"achievements"_s});
    ASSERT_EQ(achievements.size(), 1);
    const Json& result = achievements[0];
    EXPECT_EQ(result["total"], 106);
    EXPECT_EQ(result["metrics"]["profiles"], 3);
    EXPECT_EQ(result["metrics"]["ratings"], 2);
    EXPECT_EQ(result["metrics"]["interviews"], 3);
    EXPECT_EQ(result["metrics"]["backups"], 0);
    EXPECT_EQ(result["metrics"].size(), 14u);
    // profiles 3 (targets 1, 3), ratings, favorites, interviews, ratedProfiles (1 each).
    EXPECT_EQ(result["unlocked"], 6);
}

} // namespace
