// The list model applies each new result with the smallest change a view can
// take, and stays a valid model throughout.
#include "states/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Rows keyed by id whose name is the id in capitals, or a text given after a colon ("b:x").
Rows rowsOf(const QString& text)
{
    Rows rows;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString id = part.section(u':', 0, 0);
        const QString name = part.contains(u':') ? part.section(u':', 1) : id.toUpper();
        rows << Row{{u"id"_s, id}, {u"name"_s, name}};
    }
    return rows;
}

QString textOf(const RowListModel& model)
{
    QStringList parts;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        parts << model.data(index, model.role(u"id")).toString() + u':'
                     + model.data(index, model.role(u"name")).toString();
    }
    return parts.join(u' ');
}

struct Step {
    const char* name;
    const char* before;
    const char* after;
    bool reset;    // the view must rebuild
    bool sorted;   // one layout change moves the rows
    int inserted;  // rows announced as inserted
    int removed;   // rows announced as removed
    int changed;   // rows announced as changed in place
};

class RowListModelSteps : public ::testing::TestWithParam<Step> {};

// Each step is applied as it comes, and as prepared on a worker against the
// rows shown, with the changes worked out there: both must announce the same.
TEST_P(RowListModelSteps, AppliesTheSmallestChange)
{
    for (const bool planned : {false, true}) {
        SCOPED_TRACE(planned ? "planned against the rows shown" : "applied as it comes");
        const Step& step = GetParam();
        RowListModel model({u"id"_s, u"name"_s});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(QString::fromLatin1(step.before)));

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
        const Rows wanted = rowsOf(QString::fromLatin1(step.after));
        if (planned)
            model.setRows(RowListModel::prepare(wanted, u"id"_s, model.shown()));
        else
            model.setRows(wanted);

        EXPECT_EQ(model.rows(), wanted);
        // What a view reads through the roles matches a model filled afresh.
        RowListModel fresh({u"id"_s, u"name"_s});
        fresh.setRows(wanted);
        EXPECT_EQ(textOf(model), textOf(fresh));
        EXPECT_EQ(resets.count() > 0, step.reset);
        ASSERT_EQ(layouts.count(), step.sorted ? 1 : 0);
        if (step.sorted) {
            EXPECT_EQ(layouts.first().at(1).value<QAbstractItemModel::LayoutChangeHint>(),
                      QAbstractItemModel::VerticalSortHint);
        }
        int inserted = 0, removed = 0;
        for (const auto& args : inserts)
            inserted += args.at(2).toInt() - args.at(1).toInt() + 1;
        for (const auto& args : removes)
            removed += args.at(2).toInt() - args.at(1).toInt() + 1;
        EXPECT_EQ(inserted, step.inserted);
        EXPECT_EQ(removed, step.removed);
        int changed = 0;
        for (const auto& args : changes)
            changed += args.at(1).toModelIndex().row() - args.at(0).toModelIndex().row() + 1;
        EXPECT_EQ(changed, step.changed);
    }
}

// Rows changed side by side are one announcement, and only changed rows are
// announced: a view then updates a long run of edited rows at once.
TEST(RowListModel, AnnouncesNeighboursChangedAsOneRun)
{
    for (const bool planned : {false, true}) {
        SCOPED_TRACE(planned ? "planned against the rows shown" : "applied as it comes");
        RowListModel model({u"id"_s, u"name"_s});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(rowsOf(u"a b c d e f"_s));
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        const Rows wanted = rowsOf(u"a:1 b:2 x c d:3 f:4"_s);
        if (planned)
            model.setRows(RowListModel::prepare(wanted, u"id"_s, model.shown()));
        else
            model.setRows(wanted);
        QList<std::pair<int, int>> runs;
        for (const auto& args : changes)
            runs.append({args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row()});
        // e vanished, x came in between b and c.
        EXPECT_EQ(runs, (QList<std::pair<int, int>>{{0, 1}, {4, 5}}));
        EXPECT_EQ(textOf(model), u"a:1 b:2 x:X c:C d:3 f:4"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowListModelSteps,
    ::testing::Values(Step{"FirstFill", "", "a b c", false, false, 3, 0, 0},
                      Step{"Unchanged", "a b c", "a b c", false, false, 0, 0, 0},
                      Step{"OneEdited", "a b c", "a b:x c", false, false, 0, 0, 1},
                      Step{"OneAddedInTheMiddle", "a c", "a b c", false, false, 1, 0, 0},
                      Step{"OneRemoved", "a b c", "a c", false, false, 0, 1, 0},
                      Step{"RunsAddedAndRemoved", "a b c d e", "x a d y z e", false, false, 3, 2, 0},
                      Step{"RemovedAndEdited", "a b c", "a:q c:r", false, false, 0, 1, 2},
                      Step{"Emptied", "a b", "", false, false, 0, 2, 0},
                      Step{"Reordered", "a b c", "c b a", false, true, 0, 0, 0},
                      Step{"ReorderedEditedAddedAndRemoved", "a b c d", "d x b:q", false, true, 1, 2, 0},
                      Step{"RepeatedKey", "a b", "a a", true, false, 0, 0, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The rows a planned list leaves as they were stay the model's own (read
// anew, they share nothing with it), so that applying it compares nothing.
TEST(RowListModel, APlannedListKeepsTheRowsItLeavesUnchanged)
{
    RowListModel model({u"id"_s, u"name"_s});
    model.setRows(rowsOf(u"a b c"_s));
    const Rows before = model.rows();
    model.setRows(RowListModel::prepare(rowsOf(u"a x b:q c"_s), u"id"_s, model.shown()));
    ASSERT_EQ(model.rows(), rowsOf(u"a x b:q c"_s));
    EXPECT_EQ(model.rows().at(0).values().constData(), before.at(0).values().constData());
    EXPECT_EQ(model.rows().at(3).values().constData(), before.at(2).values().constData());
}

// A plan made against rows the model no longer shows is not followed: the
// list is applied as it comes.
TEST(RowListModel, APlanForRowsNoLongerShownIsSetAside)
{
    RowListModel model({u"id"_s, u"name"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rowsOf(u"a b c d"_s));
    RowListModel::Prepared planned = RowListModel::prepare(rowsOf(u"a c e"_s), u"id"_s, model.shown());
    model.setRows(rowsOf(u"b d"_s));
    model.setRows(std::move(planned));
    EXPECT_EQ(textOf(model), u"a:A c:C e:E"_s);
}

TEST(RowListModel, ReadsColumnsByRoleNullAsNullAndMissingAsUndefined)
{
    RowListModel model({u"id"_s, u"score"_s, u"extra"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({Row{{u"id"_s, u"a"_s}, {u"score"_s, QVariant()}}});
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.roleNames().value(model.role(u"score")), "score");
    EXPECT_EQ(model.data(first, model.role(u"score")).metaType(), QMetaType::fromType<std::nullptr_t>());
    EXPECT_FALSE(model.data(first, model.role(u"extra")).isValid());
    EXPECT_EQ(model.role(u"nothing"), -1);
    EXPECT_EQ(model.get(0).value(u"id"_s), u"a"_s);
    EXPECT_TRUE(model.get(1).isEmpty());
    EXPECT_EQ(model.indexOfKey(u"a"_s), 0);
    EXPECT_EQ(model.indexOfKey(u"b"_s), -1);
}

// A view's persistent index (its current row, say) follows its row to the
// row's new place.
TEST(RowListModel, ASortKeepsPersistentIndexesOnTheirRows)
{
    RowListModel model({u"id"_s, u"name"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rowsOf(u"a b c d"_s));
    const QPersistentModelIndex b(model.index(1));
    const QPersistentModelIndex c(model.index(2));
    model.setRows(rowsOf(u"c e b"_s));
    EXPECT_EQ(b.row(), 2);
    EXPECT_EQ(c.row(), 0);
    EXPECT_EQ(model.data(b, model.role(u"id")), u"b"_s);
}

TEST(RowListModel, CountFollowsTheRows)
{
    RowListModel model({u"id"_s});
    QSignalSpy counts(&model, &RowListModel::countChanged);
    model.setRows(rowsOf(u"a b"_s));
    model.setRows(rowsOf(u"a:x b"_s));
    model.clear();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(counts.count(), 2);
}

TEST(RowListModel, AResetReplacesEveryRowInOneStepAndAKeyRepeatedAfterwardsStillResets)
{
    RowListModel model({u"id"_s, u"name"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(rowsOf(u"a b c d e"_s));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counts(&model, &RowListModel::countChanged);
    model.resetRows(rowsOf(u"b d f"_s));
    EXPECT_EQ(textOf(model), u"b:B d:D f:F"_s);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(counts.count(), 1);

    // A reset list with a repeated key is no base for a smaller change.
    model.resetRows(rowsOf(u"a a"_s));
    model.setRows(rowsOf(u"a b"_s));
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(textOf(model), u"a:A b:B"_s);
}

// A list prepared on a worker resets the model as a list given directly
// does; a large list it replaces is freed on a worker, and the next change
// still finds every key.
TEST(RowListModel, APreparedListResetsAndTheLargeListBeforeIsFreedElsewhere)
{
    RowListModel model({u"id"_s, u"name"_s});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto many = [](const QString& name) {
        Rows rows;
        for (int i = 0; i < 5000; ++i)
            rows << Row{{u"id"_s, QString::number(i)}, {u"name"_s, name}};
        return rows;
    };
    model.resetRows(RowListModel::prepare(many(u"first"_s), model.keyColumn()));
    model.resetRows(RowListModel::prepare(many(u"second"_s), model.keyColumn()));
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_EQ(model.count(), 5000);
    EXPECT_EQ(model.data(model.index(4999), model.role(u"name")).toString(), u"second"_s);

    model.setRows(rowsOf(u"4999:last 17:x"_s));
    EXPECT_EQ(textOf(model), u"4999:last 17:x"_s);

    const RowListModel::Prepared repeated = RowListModel::prepare(rowsOf(u"a b a"_s), u"id"_s);
    EXPECT_FALSE(repeated.positions.has_value());
    EXPECT_EQ(repeated.keys, (QStringList{u"a"_s, u"b"_s, u"a"_s}));
}

} // namespace
} // namespace flirtdex
