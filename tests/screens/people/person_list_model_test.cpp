// The person list's composed roles, and a valid model through reloads,
// filters and privacy mode.
#include "screens/people/people_page_state.h"
#include "support/settle.h"
#include "support/world.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using test::settle;
using namespace std::chrono_literals;

// Builds the person rows that the first two tests hand straight to the static text functions of
// PersonListModel, without a page or an opened store; a value left invalid stands for an empty
// column. The last test takes the other way: it saves persons in a store, lets a PeoplePageState
// fill the model and reads the composed roles back through it. There the lists need settle() after
// each change, while privacy mode takes effect at once.
Row person(const QVariant& name, const QVariant& status, const QVariant& score, int ended,
           const QVariant& picture = {})
{
    return Row{{u"id"_s, u"p1"_s},         {u"name"_s, name},         {u"status_name"_s, status},
               {u"score"_s, score},        {u"contact_ended"_s, ended}, {u"profile_image"_s, picture}};
}

TEST(PersonRowTexts, TitleInitialAndDetailLine)
{
    // Blanks around the name are cut off, and the initial is the name's first letter in upper
    // case, not the mark in front of the title. The score is rounded to one decimal, 7.25 to 7.3.
    const Row ended = person(u" élodie "_s, u"Date"_s, 7.25, 1);
    EXPECT_EQ(PersonListModel::titleOf(ended, false), u"⛔ élodie"_s);
    EXPECT_EQ(PersonListModel::initialOf(ended, false), u"É"_s);
    EXPECT_EQ(PersonListModel::detailPartsOf(ended).join(QString()), u"⛔ Kontakt beendet · Date · 7.3"_s);

    // Without a name the initial is "?" and is not taken from the substitute title "Ohne Namen".
    const Row plain = person(QVariant(), QVariant(), QVariant(), 0);
    EXPECT_EQ(PersonListModel::titleOf(plain, false), u"Ohne Namen"_s);
    EXPECT_EQ(PersonListModel::initialOf(plain, false), u"?"_s);
    EXPECT_EQ(PersonListModel::detailPartsOf(plain).join(QString()), u"Ohne Status · Noch keine Bewertung"_s);
}

// In privacy mode no name and no picture show; status, score and the
// contact-ended mark still do.
TEST(PersonRowTexts, PrivacyHidesNameAndPictureOnly)
{
    test::World world;
    const QString file = world.path(u"mia.png"_s);
    // The content is no image on purpose: only the file's existence decides whether its address is
    // given out.
    test::writeFile(file, "not looked at");
    const Row mia = person(u"Mia"_s, u"Date"_s, 8.0, 1, file);
    EXPECT_EQ(PersonListModel::pictureOf(mia, false), QUrl::fromLocalFile(file).toString());
    EXPECT_EQ(PersonListModel::titleOf(mia, true), u"Privater Eintrag"_s);
    EXPECT_EQ(PersonListModel::initialOf(mia, true), u"•"_s);
    EXPECT_EQ(PersonListModel::pictureOf(mia, true), QString());
    EXPECT_EQ(PersonListModel::detailPartsOf(mia).join(QString()), u"⛔ Kontakt beendet · Date · 8.0"_s);
    // A picture whose file is gone shows the initial.
    EXPECT_EQ(PersonListModel::pictureOf(person(u"Mia"_s, {}, {}, 0, world.path(u"gone.png"_s)), false), QString());
}

TEST(PersonListModelTest, StaysValidThroughReloadsFiltersAndPrivacy)
{
    test::World world;
    ASSERT_TRUE(test::waitFor(world.db().openAsync()));
    for (const QString& name : {u"Mia"_s, u"Lena"_s, u"Zoe"_s, u"Anna"_s}) {
        world.clock().advance(1s);
        // The four-letter names, Lena and Anna, become favourites; Mia and Zoe do not.
        world.db().savePerson({{u"name"_s, name}, {u"favorite"_s, name.size() == 4 ? 1 : 0}});
    }
    PeoplePageState page(world.db());
    PersonListModel& model = *page.persons();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    page.setActive(true);
    settle(page);
    ASSERT_EQ(model.rowCount(), 4);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    page.setPrivacy(true);
    // Privacy mode changes the texts of rows already shown, so one dataChanged without a new read
    // is enough, and no settle() is needed.
    ASSERT_EQ(changed.count(), 1);
    const int title = model.role(u"title");
    EXPECT_EQ(model.data(model.index(0), title), u"Privater Eintrag"_s);
    EXPECT_EQ(model.data(model.index(0), model.role(u"initial")), u"•"_s);
    EXPECT_EQ(model.data(model.index(0), model.role(u"accessibleName")),
              u"Privater Eintrag, Ohne Status · Noch keine Bewertung"_s);

    page.setSortMode(u"name"_s);
    page.setFilter({std::nullopt, true, false, 0});
    settle(page);
    page.setPrivacy(false);
    QStringList shown;
    for (int i = 0; i < model.rowCount(); ++i)
        shown << model.data(model.index(i), title).toString();
    EXPECT_EQ(shown, (QStringList{u"Anna"_s, u"Lena"_s}));
    const QString id = model.data(model.index(1), model.role(u"personId")).toString();
    // The role and personAt() have to mean the same person for the same row, here Lena in row 1
    // behind Anna.
    EXPECT_EQ(page.personAt(1).value(u"id"_s).toString(), id);

    world.db().softDeletePerson(id);
    settle(page);
    EXPECT_EQ(model.rowCount(), 1);
    page.resetFilter();
    settle(page);
    // Everyone but Lena, who is in the trash: 4 saved persons less 1.
    EXPECT_EQ(model.rowCount(), 3);
}

} // namespace
} // namespace flirtdex
