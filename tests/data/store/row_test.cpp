// The row type of query results: lookup, NULL against empty text, key order,
// copies that gain columns, and the conversion to and from maps.
#include "data/store/sqlite_wrap.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Runs constant SQL against an in-memory SQLite database and checks the rows that come back. No
// table is created: every column is a literal in the query, so a test states its input and
// expected result side by side. The fixture keeps one connection per test, and query() turns a
// text into finished rows. A QVariantMap serves as the yardstick for key order, repeated names and
// equality.
class RowTest : public ::testing::Test {
protected:
    RowTest() { sqlite3_open(":memory:", &_db); }
    // sqlite3_close refuses while a prepared statement is still open, so no statement may outlive
    // the test body.
    ~RowTest() override { sqlite3_close(_db); }

    [[nodiscard]] sqlite3* db() const { return _db; }
    // The statement is a temporary and ends with this line, so the tests read rows that have no
    // statement behind them.
    [[nodiscard]] Rows query(const char* text) { return sql::Statement(_db, text).rows(); }

private:
    sqlite3* _db = nullptr;
};

// An invalid expected value stands both for NULL and for a column that is absent; present tells
// the two apart.
struct Lookup {
    const char* key;
    bool present;
    QVariant expected;
};

TEST_F(RowTest, LooksUpValuesAndKeepsNullApartFromEmptyText)
{
    const Rows rows = query("SELECT 'Anna' AS name, '' AS notes, NULL AS score, 7 AS rank, 2.5 AS weight");
    ASSERT_EQ(rows.size(), 1);
    const Row& row = rows.first();
    const QVariant fallback = u"fallback"_s;
    const Lookup cases[] = {
        {"name", true, u"Anna"_s},
        {"notes", true, QString(u""_s)},
        {"score", true, QVariant()},
        {"rank", true, qint64(7)},
        {"weight", true, 2.5},
        {"missing", false, QVariant()},
        {"Name", false, QVariant()},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(row.contains(key), c.present);
        EXPECT_EQ(row.value(key), c.expected);
        EXPECT_EQ(row[key], c.expected);
        // The fallback replaces an absent column only: "missing" gives "fallback", while "score"
        // is there with NULL and gives an invalid value.
        EXPECT_EQ(row.value(key, fallback), c.present ? c.expected : fallback);
        EXPECT_EQ(row.value(key).isValid(), c.expected.isValid());
    }
    EXPECT_FALSE(row.value(u"notes"_s).isNull());
    EXPECT_EQ(row.size(), 5);
}

TEST_F(RowTest, KeysComeInTheOrderOfAMapAndALaterColumnOfTheSameNameWins)
{
    // The names are chosen to separate code unit order from alphabetical order: A is 0x41, _ is
    // 0x5F, a is 0x61 and ä is 0xE4. The name zeta comes twice, with 1 and then 6.
    const char* text = "SELECT 1 AS zeta, 2 AS Alpha, NULL AS beta, 4 AS _x, 5 AS \"\u00e4\", 6 AS zeta, '' AS a";
    const Rows rows = query(text);
    ASSERT_EQ(rows.size(), 1);
    const Row& row = rows.first();

    // What a map filled one column after the other holds.
    QVariantMap map;
    sql::Statement statement(db(), text);
    ASSERT_TRUE(statement.step());
    // Inserting overwrites, so zeta ends as 6 and the seven columns leave six keys.
    for (int i = 0; i < statement.columnCount(); ++i)
        map.insert(statement.columnName(i), statement.value(i));

    EXPECT_EQ(row.keys(), map.keys());
    EXPECT_EQ(row.keys(), (QStringList{u"Alpha"_s, u"_x"_s, u"a"_s, u"beta"_s, u"zeta"_s, u"\u00e4"_s}));
    EXPECT_EQ(row.value(u"zeta"_s), qint64(6));
    EXPECT_EQ(row.toMap(), map);
    QStringList iterated;
    for (auto it = row.begin(); it != row.end(); ++it) {
        iterated << it.key();
        EXPECT_EQ(it.value(), map.value(it.key())) << it.key().toStdString();
    }
    EXPECT_EQ(iterated, map.keys());
    // The statement still stands on its first row, so this compares a row read from the current
    // step with one collected by rows().
    EXPECT_EQ(statement.row(), row);
}

TEST_F(RowTest, ACopyThatGainsOrLosesAColumnLeavesTheOtherRowsAlone)
{
    Rows rows = query("SELECT 'Anna' AS name, 1 AS rank UNION ALL SELECT 'Bea', 2 UNION ALL SELECT 'Cleo', 3");
    ASSERT_EQ(rows.size(), 3);
    const Rows before = rows;

    Row copy = rows.at(0);
    copy.insert(u"previous_rank"_s, 4);
    copy.insert(u"name"_s, u"Anja"_s);
    // Assigning through an unknown name adds the column at its sorted place, here before name, and
    // for this row alone.
    rows[1][u"a_first"_s] = u"x"_s;
    rows[2].remove(u"rank"_s);

    EXPECT_EQ(copy.keys(), (QStringList{u"name"_s, u"previous_rank"_s, u"rank"_s}));
    EXPECT_EQ(copy.value(u"previous_rank"_s), 4);
    EXPECT_EQ(copy.value(u"name"_s), u"Anja"_s);
    EXPECT_EQ(rows.at(0), before.at(0));
    EXPECT_EQ(rows.at(0).keys(), (QStringList{u"name"_s, u"rank"_s}));
    EXPECT_EQ(rows.at(0).value(u"name"_s), u"Anna"_s);
    EXPECT_EQ(rows.at(1).keys(), (QStringList{u"a_first"_s, u"name"_s, u"rank"_s}));
    EXPECT_EQ(rows.at(1).value(u"rank"_s), qint64(2));
    EXPECT_EQ(rows.at(2).keys(), QStringList{u"name"_s});
    EXPECT_EQ(rows.at(2).value(u"name"_s), u"Cleo"_s);
    EXPECT_EQ(before.at(2).value(u"rank"_s), qint64(3));
    // Reading through the mutable form does not add a column that exists.
    rows[0][u"rank"_s] = qint64(9);
    EXPECT_EQ(rows.at(0).size(), 2);
    EXPECT_EQ(before.at(0).value(u"rank"_s), qint64(1));
}

// A text that repeats down a column is held once by every row that reads
// it; a column of mostly different texts reads as it is, before and after
// the first rows that judge it, as does every other kind of value.
TEST_F(RowTest, ATextRepeatedDownAColumnIsHeldOnce)
{
    // Row n runs from 1 to 600: type cycles through three texts, id never repeats, number is NULL
    // at each multiple of 5, and mixed is a blob at each multiple of 7.
    const Rows rows = query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                            "SELECT CASE i % 3 WHEN 0 THEN 'Date' WHEN 1 THEN 'Café' ELSE '' END AS type,"
                            "'id-' || i AS id, CASE WHEN i % 5 = 0 THEN NULL ELSE i END AS number,"
                            "CASE WHEN i % 7 = 0 THEN x'00ff' ELSE 'Ü' || (i % 2) END AS mixed FROM n");
    ASSERT_EQ(rows.size(), 600);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int n = int(i) + 1;
        const Row& row = rows.at(i);
        EXPECT_EQ(row.value(u"type"_s), QVariant(n % 3 == 0 ? u"Date"_s : n % 3 == 1 ? u"Café"_s : u""_s)) << n;
        EXPECT_EQ(row.value(u"id"_s), QVariant(u"id-%1"_s.arg(n))) << n;
        EXPECT_EQ(row.value(u"number"_s), n % 5 == 0 ? QVariant() : QVariant(qint64(n))) << n;
        // The length is given because the first byte is zero and would otherwise end the text.
        EXPECT_EQ(row.value(u"mixed"_s), n % 7 == 0 ? QVariant(QByteArray("\x00\xff", 2))
                                                    : QVariant(u"Ü%1"_s.arg(n % 2))) << n;
    }
    // Gives the address of the characters, not the text, so equal results mean one shared buffer.
    // The rows keep that buffer alive after the temporary string is gone.
    const auto held = [&](qsizetype at, const QString& column) {
        return rows.at(at).value(column).toString().constData();
    };
    EXPECT_EQ(held(2, u"type"_s), held(599, u"type"_s));  // "Date"
    EXPECT_EQ(held(0, u"type"_s), held(597, u"type"_s));  // "Café"
    // Index 0 is n = 1 and index 598 is n = 599; both are odd and no multiple of 7, so both read
    // "Ü1" although blobs lie between them.
    EXPECT_EQ(held(0, u"mixed"_s), held(598, u"mixed"_s));  // "Ü1"
}

TEST_F(RowTest, RoundTripsThroughMapsAndComparesByContent)
{
    const QVariantMap map{{u"b"_s, QVariant()}, {u"a"_s, u""_s}, {u"c"_s, 3}};
    const Row fromMap(map);
    // Listed as c, a, b on purpose: the order of writing must not affect equality.
    const Row listed{{u"c"_s, 3}, {u"a"_s, u""_s}, {u"b"_s, QVariant()}};
    EXPECT_EQ(fromMap.toMap(), map);
    EXPECT_EQ(fromMap, listed);
    EXPECT_EQ(fromMap.keys(), map.keys());
    EXPECT_EQ(toVariantList({fromMap, Row()}), (QVariantList{map, QVariantMap()}));

    const Rows queried = query("SELECT '' AS a, NULL AS b, 3 AS c");
    ASSERT_EQ(queried.size(), 1);
    EXPECT_EQ(queried.first().toMap(), (QVariantMap{{u"a"_s, u""_s}, {u"b"_s, QVariant()}, {u"c"_s, qint64(3)}}));

    // Each row departs from listed in one respect, except the empty one. "column fewer" drops b,
    // whose value is NULL, so a missing column must not equal a NULL one.
    const struct {
        const char* what;
        Row other;
    } different[] = {
        {"NULL against empty text", Row{{u"a"_s, u""_s}, {u"b"_s, u""_s}, {u"c"_s, 3}}},
        {"other value", Row{{u"a"_s, u""_s}, {u"b"_s, QVariant()}, {u"c"_s, 4}}},
        {"other key", Row{{u"a"_s, u""_s}, {u"d"_s, QVariant()}, {u"c"_s, 3}}},
        {"column fewer", Row{{u"a"_s, u""_s}, {u"c"_s, 3}}},
        {"empty", Row()},
    };
    for (const auto& c : different) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(listed, c.other);
        EXPECT_NE(listed.toMap(), c.other.toMap());
    }
    EXPECT_TRUE(Row().isEmpty());
    EXPECT_EQ(Row(), Row(QVariantMap()));
}

} // namespace
} // namespace flirtdex
