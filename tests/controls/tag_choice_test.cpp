// The tag choice of the goal and event forms on a real store.
#include "controls/tag_choice.h"
#include "data/store/sqlite_wrap.h"
#include "support/world.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

QStringList namesOf(const QVariantList& choices, bool selectedOnly)
{
    QStringList names;
    for (const QVariant& choice : choices) {
        const QVariantMap map = choice.toMap();
        if (!selectedOnly || map.value(u"selected"_s).toBool())
            names << map.value(u"name"_s).toString();
    }
    return names;
}

// Saving takes the chosen tags in the catalogue's order, whatever the order
// of the clicks, and never an id the form does not offer.
TEST(TagChoice, ChoosesAmongTheOfferedTagsInTheirOrder)
{
    test::World world;
    sql::exec(world.db().db(), "INSERT INTO tags(id,name) VALUES('t1','Mut'),('t2','Humor'),('t3','Reise')");
    TagChoice tags;
    tags.read(world.db());
    const QStringList offered = namesOf(tags.choices(), false);
    ASSERT_EQ(offered.size(), 3);
    EXPECT_TRUE(namesOf(tags.choices(), true).isEmpty());

    EXPECT_TRUE(tags.setSelected(u"t3"_s, true));
    EXPECT_FALSE(tags.setSelected(u"t3"_s, true));
    EXPECT_TRUE(tags.setSelected(u"t1"_s, true));
    tags.choose(u"gone"_s);
    QStringList expected;
    for (const QVariant& choice : tags.choices()) {
        const QString id = choice.toMap().value(u"id"_s).toString();
        if (id == u"t1"_s || id == u"t3"_s)
            expected << id;
    }
    EXPECT_EQ(tags.chosenIds(), expected);
    EXPECT_EQ(namesOf(tags.choices(), true).size(), 2);

    EXPECT_TRUE(tags.setSelected(u"t1"_s, false));
    EXPECT_FALSE(tags.setSelected(u"t2"_s, false));
    EXPECT_EQ(tags.chosenIds(), QStringList{u"t3"_s});

    // Reading anew offers the stored tags with none chosen.
    tags.read(world.db());
    EXPECT_TRUE(tags.chosenIds().isEmpty());
    EXPECT_EQ(namesOf(tags.choices(), false), offered);
    tags.clear();
    EXPECT_TRUE(tags.choices().isEmpty());
}

} // namespace
} // namespace flirtdex
