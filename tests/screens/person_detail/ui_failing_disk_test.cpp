// The person page on a disk that refuses every write: each kind of action
// (slider, button, dialog, reload) shows the store's failure as a short
// message, and the window goes on.
#include "data/store/sqlite_wrap.h"
#include "ioerror/fault_vfs.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
namespace faultvfs = test::faultvfs;

// Runs user actions on the person page while the store fails, and compares the message shown with
// the store's own error text. Three tests open the page on a working disk, arm the write fault,
// act through the window, then repeat the same write directly on the store to learn the expected
// text. They disarm before counting rows, which shows that nothing was stored. The reload test
// leaves the fault unarmed and takes a table away instead.
class FailingDiskWindow : public test::Window {
protected:
    static void SetUpTestSuite() { faultvfs::install(); }
    // Also runs when an ASSERT ends a test early, so an armed fault does not reach the next test.
    // It comes before the base class's destructor, which therefore tears down with the fault off.
    ~FailingDiskWindow() override { faultvfs::disarm(); }

    void openPerson()
    {
        world.db().savePerson({{u"name"_s, u"Mia"_s}});
        personId = world.db().persons().first().value(u"id").toString();
        load();
        qobject_cast<AppShellState*>(shell)->openOverlay(u"PersonDetail.qml"_s, {{u"personId"_s, personId}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("personDetail") && item("personDetail")->isVisible(); }, 3000));
    }
    // An ASSERT in here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test too.
    void showTab(const char* key)
    {
        const QByteArray tab = "personDetail.tab." + QByteArray(key);
        click(item(tab.constData()));
        const QByteArray content = "personDetail." + QByteArray(key);
        // The content is looked up by name on every poll, because it may not exist until the tab
        // has been clicked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(content.constData()) && item(content.constData())->isVisible(); },
                                    2000));
    }
    // What the store says when the write fails: the text the window must show.
    template <typename Write>
    static QString failureOf(Write write)
    {
        try {
            write();
        } catch (const StoreError& failure) {
            return failure.message();
        }
        // Empty means the write went through; expectMessage refuses that, so a fault that did not
        // strike cannot pass as a match.
        return {};
    }
    void expectMessage(const QString& expected)
    {
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return item("shortMessage") && item("shortMessage")->property("text").toString() == expected; }, 2000))
            << (item("shortMessage") ? item("shortMessage")->property("text").toString().toStdString() : "no message");
        EXPECT_TRUE(item("personDetail")->isVisible());
    }
    // The fault has to outlast the window's own write, since failureOf runs that write a second
    // time.
    void failEveryWrite() { faultvfs::arm(1, faultvfs::Failure::DiskFull); }

    QString personId;
};

TEST_F(FailingDiskWindow, ASliderStepShowsTheFailure)
{
    openPerson();
    ASSERT_NO_FATAL_FAILURE(showTab("ratings"));
    QQuickItem* slider = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (slider = item("rating.Humor")) != nullptr; }, 2000));
    const QString categoryId = world.db().ratingsFor(personId).first().value(u"id").toString();
    failEveryWrite();
    slider->forceActiveFocus();
    key(Qt::Key_Right);
    // One step right from an unrated category gives 1, so this is the write the slider just tried.
    expectMessage(failureOf([&] { world.db().saveRating(personId, categoryId, 1); }));
    faultvfs::disarm();
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM ratings"), 0);
}

TEST_F(FailingDiskWindow, AButtonShowsTheFailure)
{
    openPerson();
    failEveryWrite();
    click(item("personDetail.favoriteButton"));
    expectMessage(failureOf([&] { world.db().toggleFavorite(personId, true); }));
    faultvfs::disarm();
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM persons WHERE favorite=1"), 0);
}

TEST_F(FailingDiskWindow, ATickInADialogShowsTheFailure)
{
    // Inserted before the page opens, so the dialog has a tag to offer.
    sql::exec(world.db().db(), "INSERT INTO tags(id,name) VALUES('t1','Sportlich')");
    openPerson();
    click(item("personDetail.editTags"));
    ASSERT_TRUE(waitOpened("tagDialog"));
    QQuickItem* tick = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tick = item("tagDialog.tag.Sportlich")) != nullptr; }, 2000));
    const QString tagId = world.db().table(u"tags"_s).first().value(u"id").toString();
    // Armed only once the tick is found, so that opening the page and the dialog still runs on a
    // working disk.
    failEveryWrite();
    click(tick);
    expectMessage(failureOf([&] { world.db().togglePersonTag(personId, tagId, true); }));
    faultvfs::disarm();
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM person_tags"), 0);
}

// A reload that cannot read: the store's change signal reaches the shown tab
// in the middle of another operation, and the failure must end there.
TEST_F(FailingDiskWindow, AReloadThatCannotReadShowsTheFailure)
{
    openPerson();
    ASSERT_NO_FATAL_FAILURE(showTab("ratings"));
    // A second connection renames the table behind the store's back: the database stays intact,
    // but reading the ratings now fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(world.db().databasePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE ratings RENAME TO ratings_gone", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Sent by hand, because a change made through another connection does not raise the store's
    // signal.
    world.db().notifyChanged(ChangeTopic::Ratings);
    expectMessage(failureOf([&] { (void)world.db().ratingsFor(personId); }));
}

} // namespace
} // namespace flirtdex
