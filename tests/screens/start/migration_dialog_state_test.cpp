// The goal migration dialog's state, without QML.
#include "screens/start/migration_dialog_state.h"
#include "states/privacy.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Checks how the migration dialog's state keeps ticks and masks titles: goals go in through reset,
// ticks through setSelected, and the results are read back from selectedIds and goals. Privacy is
// one instance shared by the whole process, so the test that turns it on also turns it off again.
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
    // Goal a was ticked and is in the new list too, so the empty result shows that reset drops
    // every tick.
    selection.reset({goal(u"a"_s, 10)});
    EXPECT_TRUE(selection.selectedIds().isEmpty());
}

TEST(MigrationDialogState, PrivacyModeHidesTheTitlesAndKeepsTheProgress)
{
    MigrationDialogState selection;
    selection.reset({goal(u"a"_s, 30)});
    QSignalSpy changed(&selection, &MigrationDialogState::goalsChanged);
    Privacy::instance()->setOn(true);
    // A copy taken while the mode is on, so the masked title can still be checked afterwards.
    const QVariantMap hidden = selection.goals().at(0).toMap();
    Privacy::instance()->setOn(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(hidden.value(u"title"_s), u"Privater Eintrag"_s);
    EXPECT_EQ(hidden.value(u"progress"_s), 30);
    EXPECT_EQ(hidden.value(u"id"_s), u"a"_s);
    EXPECT_EQ(selection.goals().at(0).toMap().value(u"title"_s), u"Ziel a"_s);
}

} // namespace
} // namespace flirtdex
