// The goal migration dialog's state, without QML.
#include "screens/start/migration_dialog_state.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

QVariantMap goal(const QString& id, const QVariant& progress)
{
    return {{u"id"_s, id}, {u"title"_s, QString(u"Ziel "_s + id)}, {u"progress"_s, progress}};
}

TEST(MigrationDialogState, TicksFollowTheGoalOrder)
{
    MigrationDialogState selection;
    selection.reset({goal(u"a"_s, 10), goal(u"b"_s, 20), goal(u"c"_s, 30)});
    selection.setSelected(u"c"_s, true);
    selection.setSelected(u"a"_s, true);
    selection.setSelected(u"c"_s, false);
    selection.setSelected(u"b"_s, true);
    EXPECT_EQ(selection.selectedIds(), (QStringList{u"a"_s, u"b"_s}));
    selection.reset({goal(u"a"_s, 10)});
    EXPECT_TRUE(selection.selectedIds().isEmpty());
}


} // namespace
} // namespace flirtdex
