// The start-up screen in the real window: its minimum time and progress bar,
// the start page read behind it, and what it shows when the store cannot be
// opened.
#include "data/store/settings_keys.h"
#include "screens/dashboard/dashboard_state.h"
#include "support/window/ui_window.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

using test::Window;

// The minimum time counts from the screen's first frame, and the bar is full
// exactly when the fade begins, not before.
TEST_F(Window, TheStartupTimeCountsFromTheFirstFrameAndTheBarEndsAsTheFadeBegins)
{
    startupMinimumMs = 600;
    load(false);
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> firstFrame{-1};
    // On the render thread, where there is one.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        qint64 none = -1;
        firstFrame.compare_exchange_strong(none, clock.elapsed());
    }, Qt::DirectConnection);
    QQuickItem* bar = item("startupProgress");
    ASSERT_NE(bar, nullptr);
    double fullestBeforeReady = 0;
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (!startup->ready())
            fullestBeforeReady = std::max(fullestBeforeReady, bar->property("progress").toDouble());
    });
    qint64 readyAt = -1;
    double barAtReady = -1;
    QObject::connect(startup.get(), &StartupState::readyChanged, window, [&] {
        readyAt = clock.elapsed();
        barAtReady = bar->property("progress").toDouble();
    });

    startup->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->property("handingOver").toBool(); }, 10000));
    ASSERT_GE(firstFrame.load(), 0);
    EXPECT_GE(readyAt - firstFrame.load(), startupMinimumMs);
    EXPECT_DOUBLE_EQ(barAtReady, 1.0);
    EXPECT_LT(fullestBeforeReady, 1.0);
    EXPECT_GT(fullestBeforeReady, 0.0);
}

// The start page reads behind the start-up screen, so its content is there as
// the window fades in; the marks the first start writes then reload nothing.
TEST_F(Window, TheStartPageIsReadBehindTheStartupScreen)
{
    world.db().deleteSetting(keys::bodyCountLevelSeen);  // the first body count check writes it
    startupMinimumMs = 1500;
    load(false);
    startup->start();
    DashboardState* dashboard = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QQuickItem* page = pageItem(Page::Dashboard);
            dashboard = page ? page->findChild<DashboardState*>() : nullptr;
            return dashboard && !dashboard->busy() && dashboard->quickChecks()->rowCount() > 0;
        },
        10000));
    EXPECT_FALSE(window->property("handingOver").toBool());

    QSignalSpy reads(dashboard, &DashboardState::loadingChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->property("handingOver").toBool(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return world.db().setting(keys::bodyCountLevelSeen).has_value(); }, 5000));
    idle();
    EXPECT_EQ(reads.count(), 0);
}

QStringList visibleTexts(QQuickItem* root)
{
    QStringList texts;
    QList<QQuickItem*> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (!next->isVisible())
            continue;
        if (next->inherits("QQuickText") && !next->property("text").toString().isEmpty())
            texts << next->property("text").toString();
        queue.append(next->childItems());
    }
    return texts;
}

// A file that is no database: one German sentence, the library's words in a
// smaller line, "Beenden", and no more waiting texts or rotating messages.
TEST_F(Window, AFailedOpeningShowsOneSentenceAndAWayOutAndStopsTheMessages)
{
    world.reopen();
    test::writeFile(world.db().databasePath(), QByteArray(4096, 'x'));
    startupMinimumMs = 100;
    load(false);
    startup->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return startup->failed(); }, 10000));
    idle();
    const QString sentence = u"Die Datenbank „"_s + world.db().databasePath() + u"“ konnte nicht geöffnet werden."_s;
    EXPECT_EQ(visibleTexts(rootItem()),
              (QStringList{sentence, u"file is not a database"_s, u"Backup wiederherstellen …"_s, u"Beenden"_s}));
    EXPECT_LT(item("startupErrorDetail")->property("font").value<QFont>().pixelSize(),
              item("startupError")->property("font").value<QFont>().pixelSize());

    QObject* messages = find("startupMessageTimer");
    ASSERT_NE(messages, nullptr);
    EXPECT_FALSE(messages->property("running").toBool());
    EXPECT_FALSE(startup->ready());
}

} // namespace
} // namespace flirtdex
