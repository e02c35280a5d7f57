// Each changing operation tells what it touched, so views reload only when
// something they show may have changed.
#include "data/store/setting.h"
#include "data/record_fixture.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"

#include <QSignalSpy>

#include <functional>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

class ChangeTopicsTest : public RecordTest {
protected:
    // The topics of the one change the action raised.
    ChangeTopics topicsOf(const std::function<void()>& action)
    {
        QSignalSpy spy(&db(), &AppDatabase::changed);
        const int before = db().changes();
        action();
        EXPECT_EQ(db().changes(), before + 1);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? ChangeTopics() : spy.first().first().value<ChangeTopics>();
    }
};

TEST_F(ChangeTopicsTest, EachOperationNamesWhatItTouched)
{
    const QString anna = addPerson(u"Anna"_s);
    const ChangeTopics rewarded = ChangeTopic::Rewards;
    EXPECT_EQ(topicsOf([&] { addPerson(u"Bea"_s); }), ChangeTopic::Persons | rewarded);
    EXPECT_EQ(topicsOf([&] { db().toggleFavorite(anna, true); }), ChangeTopics(ChangeTopic::Persons));
    EXPECT_EQ(topicsOf([&] { db().saveRating(anna, idAt(u"rating_categories"_s, 0), 7); }),
              ChangeTopic::Ratings | rewarded);
    EXPECT_EQ(topicsOf([&] {
                  db().addEvent({.personId = anna, .title = u"Kaffee"_s, .happenedAt = world.clock().now()});
              }),
              ChangeTopic::Events | rewarded);
    // The theme and the language are topics of their own, apart from the switches.
    EXPECT_EQ(topicsOf([&] { db().setSetting(config::themeMode.key, u"light"_s); }), ChangeTopics(ChangeTopic::Theme));
    EXPECT_EQ(topicsOf([&] { db().setSetting(config::appLanguage.key, u"it"_s); }), ChangeTopics(ChangeTopic::Language));
    EXPECT_EQ(topicsOf([&] { db().setSetting(config::negativeEvents.key, keys::flagTrue); }),
              ChangeTopics(ChangeTopic::Settings));
    EXPECT_EQ(topicsOf([&] { db().deleteSetting(config::themeMode.key); }), ChangeTopics(ChangeTopic::Theme));
    // A catalogue row changed through the generic update: the catalogue topic.
    EXPECT_EQ(topicsOf([&] { db().update(u"statuses"_s, idAt(u"statuses"_s, 0), {{u"name"_s, u"Neu"_s}}); }),
              ChangeTopics(ChangeTopic::Catalogue));
    EXPECT_EQ(topicsOf([&] { db().insertCategory(u"event_types"_s, u"Brunch"_s); }),
              ChangeTopics(ChangeTopic::Catalogue));
    EXPECT_EQ(topicsOf([&] { db().addCustomField(u"Lieblingsfarbe"_s, u"text"_s); }),
              ChangeTopics(ChangeTopic::Details));
    EXPECT_EQ(topicsOf([&] { db().update(u"persons"_s, anna, {{u"location"_s, u"Bonn"_s}}); }),
              ChangeTopics(ChangeTopic::Persons));
    // Moving a person to the trash takes their entries, goals and details out of view too.
    const ChangeTopics trashed = topicsOf([&] { db().softDeletePerson(anna); });
    for (ChangeTopic topic : {ChangeTopic::Persons, ChangeTopic::Events, ChangeTopic::Goals, ChangeTopic::Details,
                              ChangeTopic::Ratings, ChangeTopic::Interview})
        EXPECT_TRUE(trashed.testFlag(topic)) << static_cast<unsigned>(topic);
}

TEST_F(ChangeTopicsTest, TheProgramsOwnMarksReloadNothing)
{
    const QStringList marks = {keys::onboardingComplete, keys::bodyCountLevelSeen, keys::flirtdexProgressMigrationDone};
    for (const QString& key : marks) {
        QSignalSpy spy(&db(), &AppDatabase::changed);
        const int before = db().changes();
        db().setSetting(key, u"7"_s);
        EXPECT_EQ(db().setting(key), u"7"_s) << key.toStdString();
        db().deleteSetting(key);
        EXPECT_FALSE(db().setting(key).has_value()) << key.toStdString();
        EXPECT_EQ(db().changes(), before) << key.toStdString();
        EXPECT_TRUE(spy.isEmpty()) << key.toStdString();
    }
    QSignalSpy spy(&db(), &AppDatabase::changed);
    db().setSettings({{marks.at(0), u"true"_s}, {marks.at(1), u"3"_s}});
    EXPECT_TRUE(spy.isEmpty());
    // A mark written together with a setting a view shows is a change.
    EXPECT_EQ(topicsOf([&] { db().setSettings({{marks.at(0), u"true"_s}, {config::themeMode.key, u"light"_s}}); }),
              ChangeTopics(ChangeTopic::Theme));
    EXPECT_EQ(topicsOf([&] {
                  db().setSettings({{config::appLanguage.key, u"it"_s}, {config::automaticBackups.key, keys::flagTrue}});
              }),
              ChangeTopic::Language | ChangeTopic::Settings);
}

TEST_F(ChangeTopicsTest, AWorldSwitchTouchesEverything)
{
    EXPECT_EQ(topicsOf([&] { db().useDemoMode(true); }), allTopics);
    EXPECT_EQ(topicsOf([&] { db().useDemoMode(false); }), allTopics);
}

} // namespace
} // namespace flirtdex::test
