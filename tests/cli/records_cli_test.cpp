// The record commands of flirtdex-cli, run as the built program from a copy
// of the portable folder.
#include "support/cli_runner.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Adds persons and reads them back through the program alone, without opening the store: what
// add-person saves must show up in persons, search and rewards. run() turns the raw output into
// text and lines() parses it, one object per line. The second test makes refused calls first and
// then checks that neither a person nor a point was stored.
struct CliResult {
    int status = -1;
    QString out;
    QString err;
};

class RecordsCli : public ::testing::Test {
protected:
    CliResult run(const QStringList& arguments)
    {
        const PortableCopy::Result result = _portable.cli(arguments);
        return {result.exitCode, QString::fromUtf8(result.out), QString::fromUtf8(result.err)};
    }

    // One JSON object per line.
    static QList<QJsonObject> lines(const QString& out)
    {
        QList<QJsonObject> objects;
        // Skipping empty parts drops the one after the final line break. A line that is no JSON
        // object does not fail here but becomes an empty object, so it still counts in size() and
        // shows up through absent values.
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
            objects << QJsonDocument::fromJson(line.toUtf8()).object();
        return objects;
    }

private:
    // Private, so the tests, which GoogleTest derives from this class, have to go through run().
    PortableCopy _portable;
};

TEST_F(RecordsCli, AddPersonListsSearchesAndEarnsPoints)
{
    // Name and notes are stored without the surrounding blanks, and a location made of blanks
    // alone is stored as null.
    ASSERT_EQ(run({u"add-person"_s, u"--name"_s, u"  Anna  "_s, u"--status"_s, u"Dating"_s, u"--location"_s,
                   u"  "_s, u"--notes"_s, u" kennt Bea "_s})
                  .status,
              0);
    ASSERT_EQ(run({u"add-person"_s, u"--name"_s, u"Bea"_s}).status, 0);

    const CliResult persons = run({u"persons"_s, u"--ranking"_s});
    ASSERT_EQ(persons.status, 0) << persons.err.toStdString();
    const QList<QJsonObject> rows = lines(persons.out);
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject anna = rows.at(0);
    EXPECT_EQ(anna.value(u"name"_s).toString(), u"Anna"_s);
    EXPECT_EQ(anna.value(u"status_name"_s).toString(), u"Dating"_s);
    EXPECT_TRUE(anna.value(u"location"_s).isNull());
    EXPECT_EQ(anna.value(u"notes"_s).toString(), u"kennt Bea"_s);
    EXPECT_TRUE(anna.value(u"score"_s).isNull());
    // The default of -1 separates a real 0 from an absent field.
    EXPECT_EQ(anna.value(u"completed_flirtdex_count"_s).toInt(-1), 0);
    // No alias was given, so the program fills in a generated one with this prefix.
    EXPECT_TRUE(anna.value(u"alias"_s).toString().startsWith(u"_anonymous_"_s));

    // The query is in lower case and still finds "Bea", so case does not matter.
    const QList<QJsonObject> found = lines(run({u"persons"_s, u"--query"_s, u"bea"_s}).out);
    EXPECT_EQ(found.size(), 2);  // Bea by name, Anna by her notes
    const QList<QJsonObject> hits = lines(run({u"search"_s, u"Anna"_s}).out);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits.first().value(u"kind"_s).toString(), u"Person"_s);
    EXPECT_EQ(hits.first().value(u"detail"_s).toString(), u"kennt Bea"_s);

    const CliResult rewards = run({u"rewards"_s});
    ASSERT_EQ(rewards.status, 0);
    const QJsonObject summary = QJsonDocument::fromJson(rewards.out.toUtf8()).object();
    // Adding the two persons earned 50 points in total; with nothing spent, the balance is 50 - 0
    // = 50.
    EXPECT_EQ(summary.value(u"earned"_s).toInt(), 50);
    EXPECT_EQ(summary.value(u"spent"_s).toInt(), 0);
    EXPECT_EQ(summary.value(u"balance"_s).toInt(), 50);
    EXPECT_EQ(summary.value(u"ownedIds"_s).toArray().size(), 0);
    EXPECT_TRUE(summary.value(u"equippedEmblemId"_s).isNull());
    EXPECT_EQ(summary.keys().size(), 5);
}

TEST_F(RecordsCli, AddPersonRefusesBlankNamesAndUnknownStatusesWithoutStoring)
{
    // A given but unacceptable value exits with 1; leaving out the name or the search word
    // altogether is a usage error and exits with 2.
    const CliResult blank = run({u"add-person"_s, u"--name"_s, u"   "_s});
    EXPECT_EQ(blank.status, 1);
    EXPECT_EQ(blank.err.trimmed(), u"Bitte gib einen Namen ein."_s);
    const CliResult status = run({u"add-person"_s, u"--name"_s, u"Anna"_s, u"--status"_s, u"Verheiratet"_s});
    EXPECT_EQ(status.status, 1);
    EXPECT_FALSE(status.err.trimmed().isEmpty());
    EXPECT_EQ(run({u"add-person"_s}).status, 2);
    EXPECT_EQ(run({u"search"_s}).status, 2);
    // An empty list prints nothing at all, not even an empty line.
    EXPECT_TRUE(run({u"persons"_s}).out.isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(run({u"rewards"_s}).out.toUtf8()).object().value(u"earned"_s).toInt(-1), 0);
}

} // namespace
} // namespace flirtdex::test
