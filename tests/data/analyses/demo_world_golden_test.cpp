// The analyses' results on the demo world, compared with a checked-in JSON
// rendering (tests/fixtures/golden/demo_world_analyses.json). A change to an
// analysis shows as a diff of that file.
//
// After an intended change, write the file anew and review its diff:
//   FLIRTDEX_UPDATE_GOLDEN=1 build/tests/test_data --gtest_filter='DemoWorldGolden.*'
#include "data/analyses/analyses.h"
#include "data/app_database.h"
#include "l10n/sentence.h"
#include "support/world.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Runs the ranking, compatibility, interview, dashboard, achievement and statistics analyses on
// the demo world and compares their combined JSON text with the file named here. One function per
// result type turns it into JSON; those for the ranking and compatibility also take a Renderer,
// which replaces identifiers that change from run to run. The database has to be open and in demo
// mode before the Renderer is built and the analyses run. With the update variable set, the test
// writes the file and stops before comparing.
const QString goldenFile = QStringLiteral(FLIRTDEX_TEST_FIXTURES "/golden/demo_world_analyses.json");

// The demo world's identifiers are made anew at each opening: each one is
// rendered as its person's name, any other as "<id>".
class Renderer {
public:
    // Copies the names once and keeps no link to the database. It must therefore be built after
    // the switch to demo mode, or the identifiers in the results would not be found among its
    // names.
    explicit Renderer(AppDatabase& db)
    {
        for (const Row& person : db.persons())
            _names.insert(person.value(u"id"_s).toString(), person.value(u"name"_s).toString());
    }

    // Strings and string lists go through text(), as either may hold identifiers. Other types keep
    // their JSON form: numbers stay numbers and an invalid variant becomes null, so a missing
    // score is not confused with 0.
    [[nodiscard]] QJsonValue value(const QVariant& value) const
    {
        if (value.typeId() == QMetaType::QString)
            return text(value.toString());
        if (value.typeId() == QMetaType::QStringList) {
            QJsonArray list;
            for (const QString& each : value.toStringList())
                list.append(text(each));
            return list;
        }
        return QJsonValue::fromVariant(value);
    }
    // Replaces identifiers anywhere in the text, not just when they fill it, so sentences that
    // mention a person become stable too. A known one turns into the name in angle brackets, such
    // as "<Anna>".
    [[nodiscard]] QJsonValue text(const QString& text) const
    {
        static const QRegularExpression uuid(
            u"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"_s);
        QString rendered = text;
        QRegularExpressionMatch match;
        // Searches from the start again after each replacement, because a name is seldom as long
        // as the identifier and the old positions no longer hold. Each pass removes one
        // identifier, so the loop ends, provided that no name contains one itself.
        while ((match = uuid.match(rendered)).hasMatch())
            rendered.replace(match.capturedStart(), match.capturedLength(),
                             _names.value(match.captured(), u"<id>"_s).prepend(u'<').append(u'>'));
        return rendered;
    }
    [[nodiscard]] QJsonArray texts(const QStringList& list) const
    {
        QJsonArray result;
        for (const QString& each : list)
            result.append(text(each));
        return result;
    }

private:
    QHash<QString, QString> _names;
};

// An array of pairs instead of one object: QJsonObject sorts its keys, which would hide a change
// in the order of the metrics.
QJsonArray countsJson(const Counts& counts)
{
    QJsonArray result;
    for (const NamedCount& count : counts)
        result.append(QJsonObject{{u"key"_s, count.key}, {u"value"_s, count.value}});
    return result;
}

// Keeps the rows in ranking order but writes only these four columns, so a change in any other
// column does not show in the golden file.
QJsonArray rankingJson(const Rows& rows, const Renderer& render)
{
    QJsonArray result;
    for (const Row& row : rows) {
        QJsonObject place;
        for (const QString& column : {u"name"_s, u"score"_s, u"previous_rank"_s, u"history_date"_s})
            place.insert(column, render.value(row.value(column)));
        result.append(place);
    }
    return result;
}

// Details, strengths, frictions and missing data are written as their German sentences, so a
// change of wording shows up as well as a change of numbers. These texts pass through the Renderer
// like the person's identifier, while names and labels are written as they are.
QJsonArray compatibilityJson(const QList<CompatibilityProfile>& profiles, const Renderer& render)
{
    QJsonArray result;
    for (const CompatibilityProfile& profile : profiles) {
        QJsonArray factors;
        for (const CompatibilityFactor& factor : profile.factors)
            factors.append(QJsonObject{{u"label"_s, factor.label},
                                       {u"detail"_s, render.text(factor.detail.german())},
                                       {u"weight"_s, factor.weight},
                                       {u"value"_s, factor.value}});
        result.append(QJsonObject{{u"person"_s, render.text(profile.personId)},
                                  {u"name"_s, profile.name},
                                  {u"score"_s, profile.score},
                                  {u"dataBasis"_s, profile.dataBasis},
                                  {u"factors"_s, factors},
                                  {u"strengths"_s, render.texts(germanTexts(profile.strengths))},
                                  {u"frictions"_s, render.texts(germanTexts(profile.frictions))},
                                  {u"missing"_s, render.texts(germanTexts(profile.missing))},
                                  {u"contactEnded"_s, profile.contactEnded}});
    }
    return result;
}

// Persons and categories stay arrays in the order the analysis gives them, so a different sorting
// counts as a change.
QJsonObject interviewJson(const InterviewAnalysis& analysis)
{
    QJsonArray persons;
    for (const InterviewPersonSummary& person : analysis.persons)
        persons.append(QJsonObject{{u"name"_s, person.name},
                                   {u"count"_s, person.count},
                                   {u"average"_s, person.average},
                                   {u"matchIndex"_s, person.matchIndex},
                                   {u"contactEnded"_s, person.contactEnded}});
    QJsonArray categories;
    for (const InterviewCategorySummary& category : analysis.categories)
        categories.append(QJsonObject{{u"name"_s, category.name}, {u"average"_s, category.average}});
    return QJsonObject{{u"persons"_s, persons}, {u"categories"_s, categories}};
}

// Writes locked levels too, with value and progress. Description, icon and colour are left out, so
// changes to those do not touch the golden file.
QJsonObject achievementsJson(const AchievementBoard& board)
{
    QJsonArray levels;
    for (const AchievementLevel& level : board.levels)
        levels.append(QJsonObject{{u"metric"_s, level.metric},
                                  {u"title"_s, level.title},
                                  {u"target"_s, level.target},
                                  {u"value"_s, level.value},
                                  {u"unlocked"_s, level.unlocked},
                                  {u"progress"_s, level.progress}});
    return QJsonObject{{u"headline"_s, board.headline()}, {u"levels"_s, levels}};
}

// The means and the best score are already formatted texts, so rounding and the dash for no data
// are compared too; a bar's fill is written as a number.
QJsonObject statisticsJson(const StatisticsFigures& figures)
{
    QJsonArray tiles;
    for (const MetricTile& tile : figures.tiles)
        tiles.append(QJsonObject{{u"caption"_s, tile.caption}, {u"value"_s, tile.value}});
    QJsonArray distribution;
    for (const ScoreBar& bar : figures.distribution)
        distribution.append(QJsonObject{{u"label"_s, bar.label}, {u"fill"_s, bar.fill}, {u"score"_s, bar.score}});
    QJsonArray statuses;
    for (const StatusCount& status : figures.statusOverview)
        statuses.append(QJsonObject{{u"name"_s, status.name}, {u"count"_s, status.count}});
    return QJsonObject{{u"empty"_s, figures.empty},
                       {u"tiles"_s, tiles},
                       {u"meanScore"_s, figures.meanScore},
                       {u"meanStars"_s, figures.meanStars},
                       {u"bestScore"_s, figures.bestScore},
                       {u"distribution"_s, distribution},
                       {u"activeYears"_s, figures.activeYears},
                       {u"mostEncounters"_s, figures.mostEncounters},
                       {u"statusOverview"_s, statuses}};
}

// The lines that differ, each with its line number, for the failure message.
std::string lineDiff(const QString& expected, const QString& actual)
{
    const QStringList want = expected.split(u'\n');
    const QStringList got = actual.split(u'\n');
    std::string diff;
    // Runs to the end of the longer text; where the shorter one has no line left, an empty one
    // stands in.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString a = i < want.size() ? want.at(i) : QString();
        const QString b = i < got.size() ? got.at(i) : QString();
        if (a != b)
            diff += "line " + std::to_string(i + 1) + "\n  - " + a.toStdString() + "\n  + " + b.toStdString() + "\n";
    }
    return diff;
}

TEST(DemoWorldGolden, TheAnalysesGiveTheCheckedInResults)
{
    World world;
    AppDatabase& db = world.db();
    ASSERT_TRUE(waitFor(db.openAsync()));
    db.useDemoMode(true);
    const Renderer render(db);

    // Kept in a variable because it is used twice: in the results and in the check that it is not
    // empty.
    const Rows ranking = db.rankingWithChanges(7);
    // The sections end up in the file sorted by key, achievements first, whatever their order
    // here.
    const QJsonObject results{
        {u"ranking"_s, rankingJson(ranking, render)},
        {u"compatibility"_s, compatibilityJson(db.compatibilityAnalysis(), render)},
        {u"interview"_s, interviewJson(summarizeInterviewRatings(db.interviewRatingsAnalysis()))},
        {u"dashboard"_s, countsJson(db.dashboard())},
        {u"achievements"_s, achievementsJson(achievementBoard(db.achievements()))},
        {u"statistics"_s, statisticsJson(statisticsFigures(db.persons({}, true), db.events()))},
    };
    // The indented form puts each value on a line of its own, which lineDiff and a diff of the
    // file both rely on.
    const QString actual = QString::fromUtf8(QJsonDocument(results).toJson(QJsonDocument::Indented));
    // Stands before the update branch, so that an empty ranking cannot be written as the new
    // expected result.
    ASSERT_FALSE(ranking.isEmpty()) << "the demo world ranks its persons";

    // Being set is enough; the value is not looked at, so even "0" rewrites the file. The test
    // then ends as skipped, not passed, since nothing was compared.
    if (qEnvironmentVariableIsSet("FLIRTDEX_UPDATE_GOLDEN")) {
        QFile out(goldenFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << goldenFile.toStdString();
        out.write(actual.toUtf8());
        GTEST_SKIP() << "written anew: " << goldenFile.toStdString();
    }
    QFile in(goldenFile);
    // A missing golden file fails the test. The file is read without QIODevice::Text, so line ends
    // are not converted: a copy with CRLF would differ from the LF that toJson writes.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << goldenFile.toStdString();
    const QString expected = QString::fromUtf8(in.readAll());
    // EXPECT_TRUE with a message of its own, as EXPECT_EQ would print both texts in full. The diff
    // is only built when the comparison fails.
    EXPECT_TRUE(expected == actual) << lineDiff(expected, actual);
}

} // namespace
} // namespace flirtdex::test
