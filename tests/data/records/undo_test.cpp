// Undo of a deletion: the record comes back with its id, its columns and its
// tag links, and the points of the deletion are taken back.
#include "data/record_fixture.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

class UndoTest : public RecordTest {
protected:
    // Every row of the tables a record touches, as text, in a fixed order.
    QStringList contents(const QStringList& tables)
    {
        QStringList lines;
        for (const QString& table : tables) {
            for (const Row& row : db().table(table)) {
                QStringList cells;
                for (auto cell = row.cbegin(); cell != row.cend(); ++cell)
                    cells << cell.key() + u'=' + (cell.value().isNull() ? u"NULL"_s : cell.value().toString());
                lines << table + u": "_s + cells.join(u", "_s);
            }
        }
        lines.sort();
        return lines;
    }
};

struct UndoCase {
    const char* name;
    QStringList tables;  // the record's table first, then its links
};

std::ostream& operator<<(std::ostream& out, const UndoCase& c)
{
    return out << c.name;
}

class UndoKinds : public UndoTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoKinds, PutsTheRecordBackAsItWasWithoutItsDeletionsPoints)
{
    const UndoCase& c = GetParam();
    db().setSetting(config::negativeEvents.key, keys::flagTrue);
    const QString anna = addPerson(u"Anna"_s);
    const QString kiss = addTag(u"Kuss"_s);
    const QString walk = addTag(u"Spaziergang"_s);
    // A second record of the same kind stays untouched throughout.
    const auto add = [&](const QString& title) {
        const QString name = QString::fromLatin1(c.name);
        if (name == u"event"_s)
            db().addEvent({anna, {}, title, u"am See"_s, fixedNow(), 4, {kiss, walk}});
        else if (name == u"goal"_s)
            db().addFlirtdex({title, u"bald"_s, {}, anna, 3, {kiss}});
        else if (name == u"insider"_s)
            db().savePersonalInsider(u"Pizza"_s, std::nullopt, anna, title);
        else
            db().saveNegativeEvent(u"zu spät"_s, std::nullopt, anna, title);
        return idOf(c.tables.first(), title);
    };
    const QString id = add(u"Erstes"_s);
    tick();
    add(u"Zweites"_s);
    const QStringList before = contents(c.tables);
    const qint64 earnedBefore = earned();

    tick();
    const QString name = QString::fromLatin1(c.name);
    const DeletedRecord deleted = name == u"event"_s     ? db().deleteEvent(id)
                                  : name == u"goal"_s    ? db().deleteFlirtdex(id)
                                  : name == u"insider"_s ? db().deletePersonalInsider(id)
                                                         : db().deleteNegativeEvent(id);
    ASSERT_FALSE(deleted.isEmpty());
    EXPECT_NE(contents(c.tables), before);

    tick();
    db().undoDeletion(deleted);
    EXPECT_EQ(contents(c.tables), before);
    EXPECT_EQ(earned(), earnedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoKinds,
    ::testing::Values(UndoCase{"event", {u"events"_s, u"event_tags"_s}},
                      UndoCase{"goal", {u"flirtdex_entries"_s, u"flirtdex_tags"_s}},
                      UndoCase{"insider", {u"personal_insiders"_s}},
                      UndoCase{"negativeEvent", {u"negative_events"_s}}),
    [](const ::testing::TestParamInfo<UndoCase>& row) { return std::string(row.param.name); });

// An entry whose person is gone for good cannot come back: undo says so and
// changes nothing, not even the points.
TEST_F(UndoTest, AnEntryWhosePersonWasPurgedStaysGone)
{
    const QString anna = addPerson(u"Anna"_s);
    db().addEvent({anna, {}, u"Kino"_s, {}, fixedNow(), {}, {}});
    const DeletedRecord deleted = db().deleteEvent(idOf(u"events"_s, u"Kino"_s));
    db().purgePerson(anna);
    const qint64 earnedBefore = earned();
    EXPECT_THROW(db().undoDeletion(deleted), StoreError);
    EXPECT_TRUE(db().table(u"events"_s).isEmpty());
    EXPECT_EQ(earned(), earnedBefore);
}

// A deletion of nothing offers nothing to undo.
TEST_F(UndoTest, DeletingAMissingRecordGivesAnEmptyRecord)
{
    EXPECT_TRUE(db().deletePersonalInsider(u"missing"_s).isEmpty());
    EXPECT_TRUE(db().deleteEvent(u"missing"_s).isEmpty());
}

} // namespace
} // namespace flirtdex::test
