// Places, daily snapshots, movement texts and the chart commentary.
#include "data/analyses/analysis_fixture.h"
#include "data/analyses/ranking_history.h"
#include "data/store/sqlite_wrap.h"
#include "l10n/localized_text.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::hours;

// A ranking is computed from the current scores, stored as a snapshot under the clock's date, and
// compared with an older snapshot to tell how far each person moved. Asking for the ranking is
// also what writes the snapshot, so the tests build up history by setting the clock, asking, and
// setting it again. The later tests leave the database out and check the sentences built from
// places and previous places, in German and, for the commentary, in Italian.
class RankingTest : public AnalysisTest {
protected:
    // Counts over all days and persons, so a second row for the same person and day would be
    // noticed.
    [[nodiscard]] qint64 snapshotRows() { return count(db(), "SELECT count(*) FROM ranking_snapshots"); }
    // A missing name has to be reported here: the empty QVariant returned for it looks the same as
    // a ranked person without a previous place, and an isNull check would pass. ADD_FAILURE is
    // used because the ASSERT macros cannot be used in a function that returns a value.
    [[nodiscard]] QVariant previousOf(const Rows& rows, const QString& name)
    {
        for (const Row& row : rows) {
            if (row.value(u"name"_s).toString() == name)
                return row.value(u"previous_rank"_s);
        }
        ADD_FAILURE() << "not ranked: " << name.toStdString();
        return {};
    }
};

TEST_F(RankingTest, WithoutScoresNothingIsRankedOrWritten)
{
    // She exists but has no rating, which must give the same answer as an id nobody has: no place
    // at all, rather than a last one.
    const QString anna = addPerson(u"Anna"_s);
    EXPECT_TRUE(db().rankingWithChanges(7).isEmpty());
    EXPECT_EQ(snapshotRows(), 0);
    EXPECT_FALSE(db().rankForPerson(anna));
    EXPECT_FALSE(db().rankForPerson(u"nobody"_s));
}

// Ties are broken by favourite first, then by name regardless of case. With three scores of 6 that
// puts Zora ahead of anna and Berta; a plain byte comparison would put the capital B before the
// small a.
TEST_F(RankingTest, EqualScoresNeverSharePlaces)
{
    const QString berta = addPerson(u"Berta"_s);
    const QString anna = addPerson(u"anna"_s);
    const QString fav = addPerson(u"Zora"_s, {{u"favorite"_s, 1}});
    const QString top = addPerson(u"Xenia"_s);
    const QString unrated = addPerson(u"Ohne"_s);
    for (const QString& id : {berta, anna, fav})
        rate(id, 6);
    rate(top, 9);
    // Only a switched-off category: no score, no place.
    rate(unrated, 10, 1);
    // The category is switched off after the rating was saved, so the stored 10 remains but no
    // longer yields a score.
    db().update(u"rating_categories"_s, idAt(u"rating_categories"_s, 1), {{u"active"_s, 0}});

    const Rows ranked = db().rankingWithChanges(7);
    EXPECT_EQ(names(ranked), (QStringList{u"Xenia"_s, u"Zora"_s, u"anna"_s, u"Berta"_s}));
    EXPECT_EQ(db().rankForPerson(anna), 3);
    EXPECT_EQ(db().rankForPerson(berta), 4);
    EXPECT_FALSE(db().rankForPerson(unrated));
    db().softDeletePerson(top);
    EXPECT_FALSE(db().rankForPerson(top));
    // Places are counted among those still ranked: with Xenia gone, Zora moves from 2 to 1.
    EXPECT_EQ(db().rankForPerson(fav), 1);
}

TEST_F(RankingTest, OnlyTodaysSnapshotGivesNoComparison)
{
    rate(addPerson(u"Anna"_s), 7);
    rate(addPerson(u"Berta"_s), 5);
    // The first call writes today's snapshot, so the second one has something it could wrongly
    // compare with.
    ASSERT_EQ(db().rankingWithChanges(7).size(), 2);
    const Rows rows = db().rankingWithChanges(7);
    ASSERT_EQ(rows.size(), 2);
    for (const Row& row : rows) {
        EXPECT_TRUE(row.value(u"previous_rank"_s).isNull());
        EXPECT_TRUE(row.value(u"history_date"_s).isNull());
        // Both keys must exist even when null, so that readers of a row can tell "no comparison"
        // from a row that never went through the comparison.
        EXPECT_TRUE(row.contains(u"previous_rank"_s) && row.contains(u"history_date"_s));
    }
    // Two calls for two persons leave two rows, not four: a day holds one row per person.
    EXPECT_EQ(snapshotRows(), 2);
    // The query's own rows are untouched copies.
    EXPECT_FALSE(db().persons({}, true).first().contains(u"previous_rank"_s));
}

TEST_F(RankingTest, ComparesWithTheNewestSnapshotOnOrBeforeTheCutOff)
{
    const QString anna = addPerson(u"Anna"_s);
    const QString berta = addPerson(u"Berta"_s);
    const QString clara = addPerson(u"Clara"_s);
    rate(anna, 5);
    rate(berta, 8);
    rate(clara, 6);
    // The clock has to move before the ranking is asked for, because its date becomes the
    // snapshot's date.
    world.clock().set(fixedNow() - hours(24 * 10));
    ASSERT_EQ(names(db().rankingWithChanges(7)), (QStringList{u"Berta"_s, u"Clara"_s, u"Anna"_s}));  // ten days ago
    world.clock().set(fixedNow() - hours(24 * 2));
    ASSERT_EQ(db().rankingWithChanges(7).size(), 3);  // two days ago: too new for a 7-day period

    // The cut-off for 7 days is 24 April. The snapshot of 21 April lies before it and is used; the
    // one of 29 April lies after it and is passed over.
    world.clock().set(fixedNow());
    const QString dora = addPerson(u"Dora"_s);
    rate(dora, 7);
    rate(anna, 9);
    const Rows rows = db().rankingWithChanges(7);
    EXPECT_EQ(names(rows), (QStringList{u"Anna"_s, u"Berta"_s, u"Dora"_s, u"Clara"_s}));
    // Ten days ago the scores 8, 6 and 5 gave Berta, Clara, Anna. Anna's new 9 takes her from
    // place 3 to 1, and Dora, who was not in that snapshot, has no previous place.
    EXPECT_EQ(previousOf(rows, u"Anna"_s).toInt(), 3);
    EXPECT_EQ(previousOf(rows, u"Berta"_s).toInt(), 1);
    EXPECT_TRUE(previousOf(rows, u"Dora"_s).isNull());
    EXPECT_EQ(previousOf(rows, u"Clara"_s).toInt(), 2);
    EXPECT_EQ(rows.first().value(u"history_date"_s).toString(), u"2024-04-21"_s);
    EXPECT_EQ(rankMovement(rows[0], 1).german(), u"▲ 2 Plätze hoch · vorher Platz 3"_s);
    EXPECT_EQ(rankMovement(rows[2], 3).german(), u"Noch keine Vergleichsdaten für diesen Zeitraum"_s);

    // The 1-day period finds the snapshot of two days ago.
    EXPECT_EQ(db().rankingWithChanges(1).first().value(u"history_date"_s).toString(), u"2024-04-29"_s);
}

TEST_F(RankingTest, TheLastComputationOfADayWinsAndOldRowsStay)
{
    const QString anna = addPerson(u"Anna"_s);
    const QString berta = addPerson(u"Berta"_s);
    rate(anna, 8);
    rate(berta, 5);
    ASSERT_EQ(db().rankingWithChanges(30).size(), 2);
    // Berta was second in the day's first snapshot. With Anna deleted she becomes first, and her
    // row must be overwritten, not joined by another.
    rate(berta, 9);
    db().softDeletePerson(anna);
    ASSERT_EQ(db().rankingWithChanges(30).size(), 1);

    // Read straight from the tables, since the ranking itself no longer lists Anna. The join still
    // finds her because a soft delete keeps her row in persons.
    sql::Statement rows(db().db(), "SELECT p.name,s.rank,s.score,s.snapshot_date FROM ranking_snapshots s "
                                   "JOIN persons p ON p.id=s.person_id ORDER BY p.name");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), u"Anna"_s);  // no longer ranked: its earlier row stays
    EXPECT_EQ(rows.int64(1), 1);
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), u"Berta"_s);
    // Both rows now carry rank 1 for the same day: Anna's from the first computation, Berta's from
    // the second. A stored day is therefore not sure to have unique ranks.
    EXPECT_EQ(rows.int64(1), 1);
    EXPECT_DOUBLE_EQ(rows.value(2).toDouble(), 9.0);
    EXPECT_EQ(rows.text(3), u"2024-05-01"_s);
    EXPECT_FALSE(rows.step());

    // Only the score moves: the place stays, the row takes the new score.
    rate(berta, 7);
    // Saving a rating does not touch the snapshot; the ranking has to be asked for again before
    // the new score is stored.
    ASSERT_EQ(db().rankingWithChanges(30).size(), 1);
    EXPECT_DOUBLE_EQ(sql::Statement(db().db(), "SELECT score FROM ranking_snapshots WHERE person_id=?")
                         .bind(1, berta).rows().first().value(u"score"_s).toDouble(), 7.0);

    // Purging, unlike the soft delete above, takes the person's snapshot rows along.
    db().purgePerson(anna);
    EXPECT_EQ(snapshotRows(), 1);
}

// The snapshot's write holds the file's write lock, which the other
// connection's writes wait for: a ranking that did not move since the day's
// last write must not take it at all, one that did must write its rows.
TEST_F(RankingTest, AWriteOfAnUnmovedRankingTakesNoWriteLock)
{
    const QString anna = addPerson(u"Anna"_s);
    const QString berta = addPerson(u"Berta"_s);
    rate(anna, 8);
    rate(berta, 5);
    // Sets the day's last write, the state that the next call must recognise as unchanged.
    writeRankingSnapshot(db(), rankedPersons(db()));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().databasePath().toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Reading stays
    // possible, so rankedPersons still works while any write from the test's own connection would
    // fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(db().db(), 0);  // a wait for the lock fails at once
    EXPECT_NO_THROW(writeRankingSnapshot(db(), rankedPersons(db())));
    // The lock must be released before the next rating is saved, or that save would run into it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);
    sqlite3_busy_timeout(db().db(), 5000);

    // Now the order flips, 9 against 8, so the same call has to write: both rows change their
    // rank, though Anna's score stays the same.
    rate(berta, 9);
    writeRankingSnapshot(db(), rankedPersons(db()));
    const Rows stored = sql::Statement(db().db(), "SELECT person_id,rank,score FROM ranking_snapshots ORDER BY rank")
                            .rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].value(u"person_id"_s).toString(), berta);
    EXPECT_DOUBLE_EQ(stored[0].value(u"score"_s).toDouble(), 9.0);
    EXPECT_EQ(stored[1].value(u"person_id"_s).toString(), anna);
    EXPECT_EQ(stored[1].value(u"rank"_s).toInt(), 2);
}

// An empty previous stands for a person without a comparison; place is the current one, counted
// from 1.
struct MovementCase {
    const char* name;
    QVariant previous;
    int place;
    const char* text;
};

class Movement : public ::testing::TestWithParam<MovementCase> {};

// The place is passed beside the row, from which the previous one is read. The pattern lets
// placeholders such as %1 through and finds other digits, so a number written into the sentence
// itself fails the test.
TEST_P(Movement, Text)
{
    const MovementCase& c = GetParam();
    const Sentence movement = rankMovement({{u"previous_rank"_s, c.previous}}, c.place);
    EXPECT_EQ(movement.german(), QString::fromUtf8(c.text));
    // One sentence whatever the numbers: they are its values, not its words.
    EXPECT_FALSE(movement.text.contains(QRegularExpression(u"(?<!%)[0-9]"_s))) << movement.text.toStdString();
}

// The distance is the difference between the places, 5 to 3 being 2 up and 3 to 4 being 1 down.
// The wording keeps the plural for a distance of one. The case names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Analyses, Movement,
    ::testing::Values(MovementCase{"NoComparison", QVariant(), 1, "Noch keine Vergleichsdaten für diesen Zeitraum"},
                      MovementCase{"Up", 5, 3, "▲ 2 Plätze hoch · vorher Platz 5"},
                      MovementCase{"DownOnePlacePlural", 3, 4, "▼ 1 Plätze runter · vorher Platz 3"},
                      MovementCase{"Unchanged", 2, 2, "↔ Platz 2 · unverändert"},
                      MovementCase{"UpOnePlacePlural", 12, 11, "▲ 1 Plätze hoch · vorher Platz 12"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Position in previous decides both the current place and the name, so {2, 1} reads as Anna risen
// from 2 to 1 and Berta fallen from 1 to 2.
struct CommentaryCase {
    const char* name;
    QList<QVariant> previous;  // previous_rank of the rows at places 1, 2, ...
    const char* text;
    const char* italian;  // its pieces translated one by one, as the view shows them
};

class Commentary : public ::testing::TestWithParam<CommentaryCase> {};

TEST_P(Commentary, Sentences)
{
    const CommentaryCase& c = GetParam();
    Rows rows;
    // The fourth name is blank on purpose and must appear as "Ohne Namen". A case can have at most
    // five rows, one for each label.
    const QStringList labels = {u"Anna"_s, u"Berta"_s, u"Clara"_s, u"  "_s, u"Emma"_s};
    for (qsizetype i = 0; i < c.previous.size(); ++i)
        rows.append({{u"name"_s, labels[i]}, {u"previous_rank"_s, c.previous[i]}});
    const ChartCommentary commentary = chartCommentary(rows, 30);
    EXPECT_EQ(commentary.text(), QString::fromUtf8(c.text));
    // Translating part by part must give a whole Italian text too, which fails if a sentence has
    // no translation or its values are lost on the way.
    EXPECT_EQ(filledLine(commentary.parts(), l10n::italianText), QString::fromUtf8(c.italian));
    EXPECT_EQ(commentary.heading.german(), commentary.hasComparison ? u"Chart-Kommentar · letzte 30 Tage"_s
                                                           : u"Chart-Kommentar"_s);
}

// ClimbersByGainFallersByLoss traces the choice: Berta gains 5 - 2 = 3, the nameless one 8 - 4 =
// 4, Clara loses 2 and Emma 3. The two largest gains and the largest loss are named, so Clara is
// left out. Anna leads without a previous place and gets no sentence about the lead. When gains
// are equal, as in SecondClimberAlwaysPlural, the better place comes first, and of three stable
// persons the first two are named.
INSTANTIATE_TEST_SUITE_P(
    Analyses, Commentary,
    ::testing::Values(
        CommentaryCase{"NoComparison", {QVariant(), QVariant()},
                       "Für diesen Zeitraum gibt es noch keine gespeicherte Rangliste. Ab jetzt sammelt die App "
                       "die Vergleichsdaten automatisch.",
                       "Per questo periodo non c’è ancora una classifica salvata. Da ora l’app raccoglie "
                       "automaticamente i dati di confronto."},
        CommentaryCase{"NoRows", {},
                       "Für diesen Zeitraum gibt es noch keine gespeicherte Rangliste. Ab jetzt sammelt die App "
                       "die Vergleichsdaten automatisch.",
                       "Per questo periodo non c’è ancora una classifica salvata. Da ora l’app raccoglie "
                       "automaticamente i dati di confronto."},
        CommentaryCase{"LeaderDefendsThreeStable", {1, 2, 3},
                       "Anna verteidigt die Spitze und bleibt auch nach 30 Tagen auf Platz 1. Anna und Berta "
                       "halten die Position stabil – keine Bewegung, aber weiter im Rennen.",
                       "Anna difende la vetta e resta in posizione 1 anche dopo 30 giorni. Anna e Berta "
                       "mantengono la posizione – nessun movimento, ma sempre in gara."},
        CommentaryCase{"TakeoverOneClimberOneFaller", {2, 1},
                       "Anna übernimmt die Führung und zieht von Platz 2 an die Chartspitze. Anna ist der größte "
                       "Aufsteiger: 1 Platz nach vorn. Berta gibt dagegen 1 Platz ab und landet nun weiter hinten.",
                       "Anna passa al comando e sale dalla posizione 2 alla vetta della classifica. Anna è chi sale "
                       "di più: 1 posizione in avanti. Berta invece perde 1 posizione e ora si trova più indietro."},
        CommentaryCase{"SecondClimberAlwaysPlural", {2, 3, 1},
                       "Anna übernimmt die Führung und zieht von Platz 2 an die Chartspitze. Anna ist der größte "
                       "Aufsteiger: 1 Platz nach vorn. Auch Berta macht weiter Boden gut und gewinnt 1 Plätze. "
                       "Clara gibt dagegen 2 Plätze ab und landet nun weiter hinten.",
                       "Anna passa al comando e sale dalla posizione 2 alla vetta della classifica. Anna è chi sale "
                       "di più: 1 posizione in avanti. Anche Berta continua a guadagnare terreno e sale di 1 "
                       "posizioni. Clara invece perde 2 posizioni e ora si trova più indietro."},
        CommentaryCase{"ClimbersByGainFallersByLoss", {QVariant(), 5, 1, 8, 2},
                       "Ohne Namen ist der größte Aufsteiger: 4 Plätze nach vorn. Auch Berta macht weiter Boden "
                       "gut und gewinnt 3 Plätze. Emma gibt dagegen 3 Plätze ab und landet nun weiter hinten.",
                       "Senza nome è chi sale di più: 4 posizioni in avanti. Anche Berta continua a guadagnare "
                       "terreno e sale di 3 posizioni. Emma invece perde 3 posizioni e ora si trova più indietro."},
        CommentaryCase{"OneStableNewLeader", {QVariant(), 2},
                       "Berta hält die Position stabil – keine Bewegung, aber weiter im Rennen.",
                       "Berta mantiene la posizione – nessun movimento, ma sempre in gara."}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace flirtdex::test
