// The people page in the real window: the filter sheet, privacy mode, the
// trash with its undo message, the tool row's wrapping and opening a person.
#include "states/privacy.h"
#include "core/app_security.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "screens/people/people_page_state.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QImage>
#include <QSignalSpy>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class PeopleWindow : public test::Window {
protected:
    // Mia is a rated favourite with an ended contact; Lena has neither.
    void openPeople()
    {
        world.db().setSetting(u"negative_events_enabled"_s, u"true"_s);
        world.db().savePerson({{u"name"_s, u"Lena"_s}});
        world.clock().advance(1s);
        world.db().savePerson({{u"name"_s, u"Mia"_s}, {u"favorite"_s, 1}, {u"contact_ended"_s, 1}});
        mia = world.db().persons().first().value(u"id"_s).toString();
        const QString category = world.db().table(u"rating_categories"_s).first().value(u"id"_s).toString();
        world.db().saveRating(mia, category, 8);
        load();
        page = openPage(Page::People);
        ASSERT_NE(page, nullptr);
        state = page->findChild<PeoplePageState*>();
        ASSERT_NE(state, nullptr);
        settle(*state);
    }
    // The rows' pictures now drawn: the list's delegates, found through the
    // item tree.
    [[nodiscard]] QList<QQuickItem*> avatars() const
    {
        QList<QQuickItem*> found;
        QList<QQuickItem*> open{page};
        while (!open.isEmpty()) {
            QQuickItem* next = open.takeLast();
            if (next->inherits("flirtdex::AvatarImage") && next->isVisible())
                found.append(next);
            open.append(next->childItems());
        }
        return found;
    }
    // The page's sheets and dialogs are not in the window's object tree (the
    // page is a delegate of the navigation's repeater): found through the page.
    [[nodiscard]] bool popupOpen(const char* name)
    {
        QObject* popup = page->findChild<QObject*>(QString::fromLatin1(name));
        return popup && popup->property("opened").toBool();
    }
    [[nodiscard]] bool waitPopupOpened(const char* name)
    {
        return QTest::qWaitFor([&] { return popupOpen(name); }, 3000);
    }
    [[nodiscard]] bool waitPopupClosed(const char* name)
    {
        return QTest::qWaitFor([&] {
            QObject* popup = page->findChild<QObject*>(QString::fromLatin1(name));
            return popup && !popup->property("visible").toBool();
        }, 3000);
    }
    [[nodiscard]] QString text(const char* name) { return inPage(Page::People, name)->property("text").toString(); }
    // The texts of the tooltips on screen.
    [[nodiscard]] QStringList shownTips()
    {
        QStringList tips;
        QList<QQuickItem*> queue{rootItem()};
        while (!queue.isEmpty()) {
            QQuickItem* next = queue.takeFirst();
            // A popup's own item: its parent object is the popup.
            if (next->inherits("QQuickPopupItem") && next->parent()->inherits("QQuickToolTip") && next->isVisible())
                tips << next->parent()->property("text").toString();
            queue.append(next->childItems());
        }
        return tips;
    }
    // The centre of a part of the page, in window coordinates.
    [[nodiscard]] QPoint centreOf(const char* name)
    {
        QQuickItem* part = inPage(Page::People, name);
        return part ? part->mapToScene(QPointF(part->width() / 2, part->height() / 2)).toPoint() : QPoint();
    }
    // The property of the row at a position of the list.
    [[nodiscard]] QString rowText(int position, const char* name)
    {
        const QByteArray rowName = "people.row." + QByteArray::number(position);
        QQuickItem* row = inPage(Page::People, rowName.constData());
        if (!row)
            return {};
        QList<QQuickItem*> queue{row};
        while (!queue.isEmpty()) {
            QQuickItem* next = queue.takeFirst();
            if (next->objectName() == QLatin1String(name))
                return next->property("text").toString();
            queue.append(next->childItems());
        }
        return {};
    }

    QString mia;
    // Both pointers belong to the loaded window and are borrowed here.
    QQuickItem* page = nullptr;
    PeoplePageState* state = nullptr;
};

TEST_F(PeopleWindow, TheFilterSheetForgetsItsChangesWhenClosedWithoutApplying)
{
    openPeople();
    EXPECT_EQ(text("people.summaryText"), u"2 von 2 Kontakten angezeigt"_s);
    click(inPage(Page::People, "people.filterButton"));
    ASSERT_TRUE(waitPopupOpened("people.filterSheet"));
    click(item("people.favoritesSwitch"));
    EXPECT_TRUE(item("people.favoritesSwitch")->property("checked").toBool());
    // Escape closes the sheet without applying. The summary and the button's text then have to be
    // unchanged although the switch was on.
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitPopupClosed("people.filterSheet"));
    EXPECT_EQ(text("people.summaryText"), u"2 von 2 Kontakten angezeigt"_s);
    EXPECT_EQ(inPage(Page::People, "people.filterButton")->property("text").toString(), u"Filter"_s);

    // Opened again, the sheet must show the applied filter rather than the last edits. This time
    // the switch is applied, and Mia as the one favourite gives 1 of 2.
    click(inPage(Page::People, "people.filterButton"));
    ASSERT_TRUE(waitPopupOpened("people.filterSheet"));
    EXPECT_FALSE(item("people.favoritesSwitch")->property("checked").toBool()) << "the change was discarded";
    click(item("people.favoritesSwitch"));
    click(item("people.applyFilterButton"));
    ASSERT_TRUE(waitPopupClosed("people.filterSheet"));
    EXPECT_EQ(text("people.summaryText"), u"1 von 2 Kontakten angezeigt"_s);
    EXPECT_EQ(inPage(Page::People, "people.filterButton")->property("text").toString(), u"Filter aktiv"_s);
    // The reset button shows while a filter is active, so one click both restores the full list
    // and hides the button itself.
    QQuickItem* reset = inPage(Page::People, "people.resetButton");
    ASSERT_TRUE(reset->isVisible());
    click(reset);
    EXPECT_EQ(text("people.summaryText"), u"2 von 2 Kontakten angezeigt"_s);
    EXPECT_FALSE(reset->isVisible());
}

TEST_F(PeopleWindow, PrivacyModeHidesNamesButNotStatusScoreOrTheEndedMark)
{
    openPeople();
    EXPECT_EQ(rowText(0, "people.title"), u"⛔ Mia"_s);
    EXPECT_EQ(rowText(0, "people.initial"), u"M"_s);
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(shell->property("privacy").toBool());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rowText(i, "people.title"), u"Privater Eintrag"_s);
        EXPECT_EQ(rowText(i, "people.initial"), u"•"_s);
    }
    EXPECT_EQ(rowText(0, "people.detail"), u"⛔ Kontakt beendet · Ohne Status · 8.0"_s);
    EXPECT_EQ(rowText(1, "people.detail"), u"Ohne Status · Noch keine Bewertung"_s);
    // A search finds the persons and does not name them either.
    shell->metaObject()->invokeMethod(shell, "handleSearch", Q_ARG(QString, u"Mia"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inPage(Page::People, "people.result.0") != nullptr; }, 2000));
    EXPECT_EQ(inPage(Page::People, "people.resultTitle")->property("text").toString(), u"Privater Eintrag"_s);
    EXPECT_EQ(text("pageTitle"), u"Suchergebnisse"_s);
    EXPECT_FALSE(inPage(Page::People, "people.filterButton")->isVisible()) << "no tools over search results";
}

// A row of an encrypted world draws the person's picture, decrypted in memory.
TEST_F(PeopleWindow, ARowDrawsAnEncryptedWorldsPicture)
{
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile keys =
        crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
    world.db().worldKey()->unlock(keys, std::move(key));
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(world.path(u"photo.png"_s)));
    (void)world.db().copyAvatar(world.path(u"photo.png"_s), world.db().persons().first().value(u"id"_s).toString());
    load();
    page = openPage(Page::People);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QList<QQuickItem*> found = avatars();
        return found.size() == 1 && found.first()->property("ready").toBool();
    }, 5000)) << avatars().size();
}

// A locked window holds no decrypted picture: the rows let go of theirs,
// and none is kept in the avatars' cache for a row that asks while the key
// is gone. The unlock decrypts it again with the key derived anew.
TEST_F(PeopleWindow, ALockLetsGoOfTheDecryptedPictures)
{
    world.db().savePerson({{u"name"_s, u"Mia"_s}});
    ASSERT_FALSE(AppSecurity::configurePinNow(world.db(), u"4711"_s).isEmpty());
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(world.path(u"photo.png"_s)));
    (void)world.db().copyAvatar(world.path(u"photo.png"_s), world.db().persons().first().value(u"id"_s).toString());
    world.reopen();
    load(false);
    startShell(u"4711"_s);
    page = openPage(Page::People);
    ASSERT_NE(page, nullptr);
    const auto drawn = [&] {
        const QList<QQuickItem*> found = avatars();
        return found.size() == 1 && found.first()->property("ready").toBool();
    };
    ASSERT_TRUE(QTest::qWaitFor(drawn, 5000));
    QQuickItem* avatar = avatars().first();

    auto* shellState = qobject_cast<AppShellState*>(shell);
    shellState->lockNow();
    ASSERT_TRUE(shellState->locked());
    EXPECT_FALSE(world.db().hasDataKey());
    EXPECT_FALSE(avatar->property("ready").toBool());
    EXPECT_EQ(avatar->property("source").toString(), QString());

    // A row that asks for its picture now finds no decrypted copy: a cached
    // one would show at once.
    Privacy::instance()->setLocked(false);
    EXPECT_FALSE(avatar->property("ready").toBool());
    Privacy::instance()->setLocked(true);

    ASSERT_TRUE(AppSecurity::checkPinNow(world.db(), u"4711"_s));
    shellState->unlock();
    EXPECT_TRUE(QTest::qWaitFor(drawn, 5000));
}

TEST_F(PeopleWindow, TappingARowOpensThePersonPage)
{
    openPeople();
    auto* shellState = qobject_cast<AppShellState*>(shell);
    QSignalSpy requested(shellState, &AppShellState::overlayRequested);
    click(inPage(Page::People, "people.row.0"));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().at(0).toString(), u"PersonDetail.qml"_s);
    EXPECT_EQ(requested.first().at(1).toMap(), (QVariantMap{{u"personId"_s, mia}}));
    QQuickItem* overlays = item("overlays");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    ASSERT_TRUE(waitOverlaysStill());
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays->property("empty").toBool(); }, 2000));

    // The keyboard does the same: Enter on the list's current row.
    QQuickItem* list = inPage(Page::People, "people.list");
    list->forceActiveFocus();
    list->setProperty("currentIndex", 1);
    key(Qt::Key_Return);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_NE(requested.last().at(1).toMap().value(u"personId"_s), mia);

    // An Enter held down since before (the one that closed a dialog) repeats
    // into the list: a repeat opens nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlays->property("empty").toBool(); }, 2000));
    ASSERT_TRUE(waitOverlaysStill());
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlays->property("empty").toBool(); }, 2000));
    list->forceActiveFocus();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
    QCoreApplication::sendEvent(window, &repeat);
    idle();
    EXPECT_EQ(requested.count(), 2);
}

TEST_F(PeopleWindow, TheUndoMessageStaysUntilUsed)
{
    openPeople();
    click(inPage(Page::People, "people.trash.0"));
    ASSERT_TRUE(waitPopupOpened("people.trashDialog"));
    EXPECT_EQ(item("people.trashQuestion")->property("text").toString(),
              u"„Mia“ kann später im Papierkorb wiederhergestellt werden."_s);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("people.trashDialog"));
    settle(*state);
    EXPECT_EQ(text("people.summaryText"), u"1 von 1 Kontakten angezeigt"_s);

    QQuickItem* message = item("people.message");
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(), u"Profil liegt jetzt im Papierkorb."_s);
    QQuickItem* bar = message->parentItem();
    EXPECT_FALSE(bar->property("timed").toBool()) << "no time-out with an action";
    click(item("people.messageAction"));
    EXPECT_FALSE(message->isVisible());
    settle(*state);
    EXPECT_EQ(text("people.summaryText"), u"2 von 2 Kontakten angezeigt"_s);
}

// Switching the world withdraws the undo message: it was about a person of
// the world before.
TEST_F(PeopleWindow, TheUndoMessageGoesWithTheWorld)
{
    openPeople();
    click(inPage(Page::People, "people.trash.0"));
    ASSERT_TRUE(waitPopupOpened("people.trashDialog"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("people.trashDialog"));
    QQuickItem* message = item("people.message");
    ASSERT_TRUE(message->isVisible());
    qobject_cast<AppShellState*>(shell)->setDemoMode(true);
    EXPECT_FALSE(message->isVisible());
    qobject_cast<AppShellState*>(shell)->setDemoMode(false);
    EXPECT_FALSE(message->isVisible());
}

// An icon's tooltip lasts as long as the pointer rests on the icon: moving on
// to the icon of the row above, after a row went to the trash under a
// resting pointer, leaves no tooltip behind over that row, and its icon
// takes the click.
TEST_F(PeopleWindow, AnIconTooltipLeavesWithThePointer)
{
    world.db().savePerson({{u"name"_s, u"Zoe"_s}});
    openPeople();
    const auto tipShown = [&] { return shownTips() == QStringList{u"In Papierkorb verschieben"_s}; };
    const QPoint secondTrash = centreOf("people.trash.1");
    QTest::mouseMove(window, secondTrash - QPoint(30, 30));
    QTest::mouseMove(window, secondTrash);
    ASSERT_TRUE(QTest::qWaitFor(tipShown, 3000));
    // The icon keeps its own hover circle under the tooltip's pointer area.
    EXPECT_TRUE(inPage(Page::People, "people.trash.1")->childItems().first()->property("containsMouse").toBool());
    QTest::mouseClick(window, Qt::LeftButton, {}, secondTrash);
    ASSERT_TRUE(waitPopupOpened("people.trashDialog"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("people.trashDialog"));
    settle(*state);
    // The next row has moved up under the pointer and shows its own.
    ASSERT_TRUE(QTest::qWaitFor(tipShown, 3000));

    QTest::mouseMove(window, centreOf("people.trash.0"));
    EXPECT_TRUE(shownTips().isEmpty()) << "the tooltip of the row below stayed";
    QTest::mouseMove(window, QPoint(600, 700));
    EXPECT_TRUE(shownTips().isEmpty());
    click(inPage(Page::People, "people.trash.0"));
    ASSERT_TRUE(waitPopupOpened("people.trashDialog"));
    EXPECT_EQ(item("people.trashQuestion")->property("text").toString(),
              u"„Mia“ kann später im Papierkorb wiederhergestellt werden."_s);
}

TEST_F(PeopleWindow, QuickEditSavesThroughThePersonEditor)
{
    openPeople();
    click(inPage(Page::People, "people.edit.1"));
    ASSERT_TRUE(waitPopupOpened("people.quickEditDialog"));
    QQuickItem* name = item("nameFieldInput");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), u"Lena"_s);
    name->forceActiveFocus();
    key(Qt::Key_End);
    type(" K.");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitPopupClosed("people.quickEditDialog"));
    EXPECT_EQ(item("people.message")->property("text").toString(), u"Grunddaten des Profils gespeichert."_s);
    settle(*state);
    EXPECT_EQ(rowText(1, "people.title"), u"Lena K."_s);
}

TEST_F(PeopleWindow, APictureTakesThePlaceOfTheInitialOutsidePrivacyMode)
{
    // Saved before openPeople, so Bea is older than both others and the first stored person is
    // still Mia.
    world.db().savePerson({{u"name"_s, u"Bea"_s},
                           {u"profile_image"_s, QStringLiteral(FLIRTDEX_PORTABLE_DIR "/assets/app_icon.png")}});
    openPeople();
    int bea = 0;
    // Bea is looked up by her title, so the test does not depend on how unrated persons are
    // ordered. If no row matches, the count ends at 3, no such row exists and the assertion below
    // stops the test.
    while (bea < 3 && rowText(bea, "people.title") != u"Bea"_s)
        ++bea;
    const QByteArray beaRow = "people.row." + QByteArray::number(bea);
    // Returns the item itself, because its visibility matters here. It is looked up anew on each
    // call, so no pointer is kept across redraws.
    const auto initial = [&] {
        QQuickItem* row = inPage(Page::People, beaRow.constData());
        QList<QQuickItem*> queue{row};
        while (row && !queue.isEmpty()) {
            QQuickItem* next = queue.takeFirst();
            if (next->objectName() == u"people.initial"_s)
                return next;
            queue.append(next->childItems());
        }
        // The cast gives both returns the same type, which the deduced return type of a lambda
        // requires.
        return static_cast<QQuickItem*>(nullptr);
    };
    ASSERT_NE(initial(), nullptr);
    // The picture may load after the row is shown. The initial stays until then, so its
    // disappearance is awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !initial()->isVisible(); }, 5000)) << "the picture is drawn";
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return initial()->isVisible(); }, 2000));
    EXPECT_EQ(initial()->property("text").toString(), u"•"_s);
}

// Tab walks the tools in their order and then into the list.
TEST_F(PeopleWindow, TabWalksTheToolsAndThenTheList)
{
    openPeople();
    // The filter button is the starting point and is not in the recorded order, since each name is
    // noted after a Tab.
    inPage(Page::People, "people.filterButton")->forceActiveFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        // The focus can sit on an unnamed inner part of a control, so the walk goes up to the
        // nearest named item. Without one an empty name is noted and the comparison fails.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentItem();
        order << (focused ? focused->objectName() : QString());
    }
    // The list hands the focus to its current row.
    EXPECT_EQ(order, (QStringList{u"people.sortChoice"_s, u"people.saveFilterButton"_s,
                                  u"people.savedFiltersButton"_s, u"people.addPersonButton"_s, u"people.row.0"_s}));
}

// The sheet of saved filters is as tall as what it lists at each opening:
// every row stands whole inside the window, at 1280 and at 700 pixels.
TEST_F(PeopleWindow, TheSavedFiltersSheetFitsWhatItListsNow)
{
    openPeople();
    const auto fullyShown = [&](const char* name) {
        QQuickItem* row = item(name);
        if (!row || !row->isVisible())
            return false;
        const QRectF rect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        return rect.top() >= 0 && rect.bottom() <= window->height();
    };
    for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        idle();
        for (const char* name : {"Erster", "Zweiter"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(state->saveFilter(QString::fromLatin1(name)));
            click(inPage(Page::People, "people.savedFiltersButton"));
            ASSERT_TRUE(waitPopupOpened("people.savedFiltersSheet"));
            const int rows = state->savedFilters()->rowCount();
            for (int i = 0; i < rows; ++i) {
                const QByteArray row = "people.savedFilter." + QByteArray::number(i);
                EXPECT_TRUE(QTest::qWaitFor([&] { return fullyShown(row.constData()); }, 1000)) << row.constData();
            }
            key(Qt::Key_Escape);
            ASSERT_TRUE(waitPopupClosed("people.savedFiltersSheet"));
        }
        for (const Row& filter : world.db().savedFilters())
            world.db().deleteSavedFilter(filter.value(u"id").toString());
    }

    // Taller than the window, the sheet scrolls: the arrows reach the last row.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(state->saveFilter(u"Filter "_s + QString::number(i)));
    click(inPage(Page::People, "people.savedFiltersButton"));
    ASSERT_TRUE(waitPopupOpened("people.savedFiltersSheet"));
    EXPECT_TRUE(fullyShown("people.savedFilter.0"));
    EXPECT_FALSE(fullyShown("people.savedFilter.29"));
    for (int i = 0; i < 29; ++i)
        key(Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fullyShown("people.savedFilter.29"); }, 1000));
}

TEST_F(PeopleWindow, TheToolRowWrapsBelowNineHundredPixels)
{
    openPeople();
    QQuickItem* filter = inPage(Page::People, "people.filterButton");
    QQuickItem* saved = inPage(Page::People, "people.savedFiltersButton");
    const auto top = [](QQuickItem* item) { return item->mapToScene({0, 0}).y(); };
    window->resize(1400, 800);
    idle();
    EXPECT_DOUBLE_EQ(top(filter), top(saved));
    window->resize(700, 800);
    idle();
    EXPECT_GT(top(saved), top(filter) + filter->height() - 1);
    EXPECT_LE(saved->mapToScene({saved->width(), 0}).x(), window->width());
}

} // namespace
} // namespace flirtdex
