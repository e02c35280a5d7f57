// The start-up screen's messages and the one-time goal migration dialog, in the
// real window.
#include "data/store/settings_keys.h"
#include "data/records/records.h"
#include "l10n/localized_text.h"
#include "support/animation_clock.h"
#include "support/window/ui_window.h"

#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

using test::SteppedAnimationClock;
using test::Window;

// Runs the start-up screen, the welcome and the goal migration in the real window and checks what
// is drawn as well as what is stored. The message test moves animation time by hand, which lets it
// look at a fade halfway through. The other tests write flags and goals first and then call
// load(), because those decide which dialog comes up. The migration fixture adds helpers that
// create goals, read them back and find the dialog's rows in the tree of visual items.
TEST_F(Window, StartupMessagesCrossFadeInOnePlaceAndWrapAround)
{
    // Created before the window is loaded, so the start-up animations run on this clock from the
    // beginning.
    SteppedAnimationClock clock;
    // The store never reports ready: the start-up screen stays, its progress
    // animation running all the time.
    startupMinimumMs = 60000;
    // The long minimum time has to be set before this call, which starts the window.
    load(false);
    QQuickItem* const labels[2] = {item("startupMessageFirst"), item("startupMessageSecond")};
    ASSERT_NE(labels[0], nullptr);
    ASSERT_NE(labels[1], nullptr);
    const QStringList& messages = StartupState::messages();
    const auto text = [](QQuickItem* label) { return label->property("text").toString(); };

    // The first message shows at once, without a fade.
    EXPECT_EQ(text(labels[0]), messages.at(0));
    EXPECT_DOUBLE_EQ(labels[0]->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(labels[1]->opacity(), 0.0);

    // Seven changes: through all six messages and back to the first; the two
    // labels take turns.
    for (int change = 1; change <= 7; ++change) {
        // Adds the number of the change to a failure message, since the checks below are the same
        // in each round.
        SCOPED_TRACE(change);
        // The label in front changes with each message: change 1 fades from label 0 to label 1,
        // change 2 back again.
        QQuickItem* outgoing = labels[(change - 1) % 2];
        QQuickItem* incoming = labels[change % 2];
        // The timer's next tick, in steps of 5 ms.
        int waited = 0;
        // The index wraps after six messages, so change 6 expects 0 and change 7 expects 1. The
        // limit ends the loop if the change never comes, and the assertion below then fails.
        while (startup->messageIndex() != change % 6 && waited <= 520) {
            clock.step(5);
            waited += 5;
        }
        ASSERT_EQ(startup->messageIndex(), change % 6);
        if (change > 1) {
            // The checks of the round before already used 90 + 100 = 190 ms of the 520 ms
            // interval. That leaves 330 ms, and steps of 5 allow 325 to 335. The first round has
            // no such head start and is left out.
            EXPECT_GE(waited, 520 - 190 - 5);
            EXPECT_LE(waited, 520 - 190 + 5);
        }

        // Halfway: both drawn at the same place, each partly transparent.
        clock.step(90);
        EXPECT_EQ(text(outgoing), messages.at((change - 1) % 6));
        EXPECT_EQ(text(incoming), messages.at(change % 6));
        for (QQuickItem* label : {outgoing, incoming}) {
            EXPECT_TRUE(label->isVisible());
            EXPECT_GT(label->opacity(), 0.0);
            EXPECT_LT(label->opacity(), 1.0);
        }
        // In a cross-fade one label gains what the other loses, so the two opacities add up to
        // about 1 at this moment.
        EXPECT_NEAR(outgoing->opacity() + incoming->opacity(), 1.0, 0.02);
        EXPECT_LT(outgoing->opacity(), 0.6);
        EXPECT_EQ(outgoing->mapRectToScene(QRectF(0, 0, outgoing->width(), outgoing->height())),
                  incoming->mapRectToScene(QRectF(0, 0, incoming->width(), incoming->height())));

        // 190 ms into the change the fade must be over, with one label fully drawn and the other
        // gone.
        clock.step(100);
        EXPECT_DOUBLE_EQ(outgoing->opacity(), 0.0);
        EXPECT_DOUBLE_EQ(incoming->opacity(), 1.0);
    }

    // Both labels look alike, and the one in front follows the language.
    EXPECT_EQ(labels[0]->property("font"), labels[1]->property("font"));
    EXPECT_EQ(labels[0]->property("color"), labels[1]->property("color"));
    EXPECT_EQ(labels[0]->property("horizontalAlignment"), labels[1]->property("horizontalAlignment"));
    app.setLanguage(u"it"_s);
    const QString italian = l10n::localizedText(messages.at(1), u"it"_s);
    // Makes sure that a translation exists; otherwise the next check would pass on an unchanged
    // German text.
    EXPECT_NE(italian, messages.at(1));
    // After seven changes label 1 is in front (7 % 2) and shows message 1 (7 % 6).
    EXPECT_EQ(text(labels[1]), italian);
    app.setLanguage(u"de"_s);
}

// In Italian the welcome's two paragraphs are translated as the one text they
// are, title and buttons with them.
TEST_F(Window, TheWelcomeSpeaksItalianWithBothParagraphs)
{
    world.db().setSetting(keys::onboardingComplete, keys::flagFalse);
    world.db().setSetting(config::appLanguage.key, u"it"_s);
    load();
    ASSERT_TRUE(waitOpened("welcomeDialog"));
    EXPECT_EQ(item("welcomeText")->property("text").toString(),
              u"La memoria era ieri. Il database è oggi.\n\nI tuoi dati restano esclusivamente in locale su questo "
              u"dispositivo. Puoi creare un backup completo in qualsiasi momento."_s);
    EXPECT_EQ(item("dialogTitle")->property("text").toString(), u"Benvenuto, Kavalor."_s);
    EXPECT_EQ(item("welcomeStart")->property("text").toString(), u"Inizializza Flirtdex"_s);
    app.setLanguage(u"de"_s);
    EXPECT_EQ(item("welcomeText")->property("text").toString(),
              u"Gedächtnis war gestern. Datenbank ist heute.\n\nDeine Daten bleiben ausschließlich lokal auf diesem "
              u"Gerät. Du kannst jederzeit ein vollständiges Backup erstellen."_s);
}

// ---- The goal migration -----------------------------------------------------------

class MigrationDialog : public Window {
protected:
    // Creates a goal, finds it again by its title to learn its id, and writes progress and status
    // straight into the row. Titles must be unique within a test, as the first match is the one
    // changed. ADD_FAILURE is used because an ASSERT cannot stand in a function that returns a
    // value.
    QString addGoal(const QString& title, int progress, const QString& status = u"aktiv"_s)
    {
        world.db().addFlirtdex({title, {}, {}, {}, 2, {}});
        for (const Row& row : world.db().table(u"flirtdex_entries"_s)) {
            if (row.value(u"title"_s) == title) {
                const QString id = row.value(u"id"_s).toString();
                world.db().update(u"flirtdex_entries"_s, id, {{u"progress"_s, progress}, {u"status"_s, status}});
                return id;
            }
        }
        ADD_FAILURE() << "no goal " << title.toStdString();
        return {};
    }
    // Reads the table anew on each call, so it shows the state after the dialog has written. An
    // unknown id gives an empty row.
    Row goal(const QString& id)
    {
        for (const Row& row : world.db().table(u"flirtdex_entries"_s)) {
            if (row.value(u"id"_s) == id)
                return row;
        }
        return {};
    }
    // The goal rows of the dialog, top to bottom.
    QList<QQuickItem*> rows()
    {
        // Walks the visual tree level by level from the root. That order says nothing about the
        // place on screen, hence the sorting by scene position afterwards.
        QList<QQuickItem*> found;
        QList<QQuickItem*> queue{rootItem()};
        while (!queue.isEmpty()) {
            QQuickItem* next = queue.takeFirst();
            if (next->inherits("QQuickCheckDelegate") && next->isVisible())
                found << next;
            queue.append(next->childItems());
        }
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({}).y() < b->mapToScene({}).y();
        });
        return found;
    }
    // The visible texts inside an item.
    static QStringList textsIn(QQuickItem* root)
    {
        // Walks level by level too, so texts on the same level come out in the order of their
        // siblings: the title before its progress line.
        QStringList texts;
        QList<QQuickItem*> queue{root};
        while (!queue.isEmpty()) {
            QQuickItem* next = queue.takeFirst();
            if (next->isVisible() && next->inherits("QQuickText"))
                texts << next->property("text").toString();
            queue.append(next->childItems());
        }
        return texts;
    }
};

TEST_F(MigrationDialog, ListsUndecidedGoalsAndMovesExactlyTheTickedOnes)
{
    world.db().setSetting(keys::flirtdexProgressMigrationDone, keys::flagFalse);
    const QString full = addGoal(u"Voll"_s, 100);
    const QString negative = addGoal(u"Negativ"_s, -5);
    const QString low = addGoal(u"Dreißig"_s, 30);
    const QString high = addGoal(u"Siebzig"_s, 70);
    const QString half = addGoal(u"Fünfzig"_s, 50);
    load();
    ASSERT_TRUE(waitOpened("migrationDialog"));

    EXPECT_EQ(find("migrationDialog")->property("title").toString(), u"Flirtdex-Fortschritt umstellen"_s);
    EXPECT_DOUBLE_EQ(find("migrationDialog")->property("width").toDouble(), 560.0);
    QList<QQuickItem*> goals = rows();
    ASSERT_EQ(goals.size(), 3);
    QMap<QString, QQuickItem*> byTitle;
    for (QQuickItem* row : goals) {
        EXPECT_FALSE(row->property("checked").toBool());
        byTitle.insert(row->property("text").toString(), row);
    }
    EXPECT_EQ(textsIn(byTitle.value(u"Dreißig"_s)), (QStringList{u"Dreißig"_s, u"Bisheriger Fortschritt: 30 %"_s}));
    EXPECT_EQ(textsIn(byTitle.value(u"Siebzig"_s)), (QStringList{u"Siebzig"_s, u"Bisheriger Fortschritt: 70 %"_s}));
    // The line is one sentence with its number, so Italian words it whole.
    app.setLanguage(u"it"_s);
    EXPECT_EQ(textsIn(byTitle.value(u"Dreißig"_s)), (QStringList{u"Dreißig"_s, u"Progresso precedente: 30 %"_s}));
    app.setLanguage(u"de"_s);
    ASSERT_TRUE(byTitle.contains(u"Fünfzig"_s));
    // The settled goals were changed without asking.
    EXPECT_EQ(goal(full).value(u"status"_s), u"erreicht"_s);
    EXPECT_EQ(goal(negative).value(u"progress"_s), 0);
    // Only "Übernehmen": no way to cancel.
    EXPECT_EQ(withText(u"Abbrechen"_s), nullptr);
    EXPECT_NE(withText(u"Übernehmen"_s), nullptr);

    // It must be answered: neither Escape nor a click outside closes it.
    key(Qt::Key_Escape);
    clickAt({10, 10});
    EXPECT_TRUE(opened("migrationDialog"));

    click(byTitle.value(u"Siebzig"_s));
    click(byTitle.value(u"Fünfzig"_s));
    click(byTitle.value(u"Fünfzig"_s));  // ticked and unticked again
    EXPECT_TRUE(byTitle.value(u"Siebzig"_s)->property("checked").toBool());
    EXPECT_FALSE(byTitle.value(u"Fünfzig"_s)->property("checked").toBool());
    EXPECT_FALSE(world.db().flag(keys::flirtdexProgressMigrationDone));

    // Enter confirms: the dialog has a confirm button.
    key(Qt::Key_Return);
    ASSERT_TRUE(waitClosed("migrationDialog"));
    const Row reached = goal(high);
    EXPECT_EQ(reached.value(u"status"_s), u"erreicht"_s);
    EXPECT_EQ(reached.value(u"progress"_s), 100);
    EXPECT_EQ(reached.value(u"completed_at"_s), world.db().nowText());
    for (const QString& id : {low, half}) {
        const Row active = goal(id);
        EXPECT_EQ(active.value(u"status"_s), u"aktiv"_s);
        EXPECT_EQ(active.value(u"progress"_s), 0);
        EXPECT_TRUE(active.value(u"completed_at"_s).isNull());
    }
    EXPECT_TRUE(world.db().flag(keys::flirtdexProgressMigrationDone));
}

TEST_F(MigrationDialog, ManyGoalsScrollInsideTheWindowAndTheStepRunsOnce)
{
    world.db().setSetting(keys::flirtdexProgressMigrationDone, keys::flagFalse);
    QStringList ids;
    for (int i = 1; i <= 25; ++i)
        ids << addGoal(u"Ziel %1"_s.arg(i), i * 3);
    load();
    ASSERT_TRUE(waitOpened("migrationDialog"));
    QObject* dialog = find("migrationDialog");
    const double bottom = dialog->property("y").toDouble() + dialog->property("height").toDouble();
    EXPECT_LE(bottom, window->height());
    // The last goals lie below the dialog's edge and scroll into view.
    QQuickItem* last = rows().last();
    EXPECT_GT(last->mapToScene({0, 0}).y(), bottom);
    // Dragging the scroll bar's handle to the end.
    QQuickItem* bar = nullptr;
    QList<QQuickItem*> queue{rootItem()};
    while (!queue.isEmpty() && !bar) {
        QQuickItem* next = queue.takeFirst();
        if (next->inherits("QQuickScrollBar") && next->isVisible())
            bar = next;
        queue.append(next->childItems());
    }
    ASSERT_NE(bar, nullptr);
    QQuickItem* handle = qvariant_cast<QQuickItem*>(bar->property("contentItem"));
    const QPoint from = handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
    const QPoint to(from.x(), window->height() - 10);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (QPoint at = from; at.y() < to.y(); at.ry() += 20)
        QTest::mouseMove(window, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    idle();
    EXPECT_LT(last->mapToScene({0, last->height()}).y(), bottom);

    // Nothing ticked: every goal becomes active at 0 %.
    click(withText(u"Übernehmen"_s));
    ASSERT_TRUE(waitClosed("migrationDialog"));
    for (const QString& id : std::as_const(ids)) {
        EXPECT_EQ(goal(id).value(u"status"_s), u"aktiv"_s);
        EXPECT_EQ(goal(id).value(u"progress"_s), 0);
    }
    EXPECT_TRUE(world.db().flag(keys::flirtdexProgressMigrationDone));

    // The next start goes straight to the dashboard.
    engine.reset();
    load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell->property("starting").toBool(); }, 3000));
    EXPECT_FALSE(opened("migrationDialog"));
}

} // namespace
} // namespace flirtdex
