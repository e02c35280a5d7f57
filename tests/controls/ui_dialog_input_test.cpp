// What is typed into an add or edit dialog is lost only on purpose: the main
// button waits while a required field is blank (the hint under the field says
// why, and Enter does nothing), a click outside leaves a changed dialog open,
// and Escape still closes it. An unchanged dialog closes on a click outside.
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// Declared ahead because the two types need each other: a case takes the fixture as argument, and
// the fixture has the case as its parameter type.
class DialogInputs;

// One row per dialog. The first test calls show once but open twice, so anything that need not be
// repeated to reopen the dialog belongs in show.
struct RequiredCase {
    const char* name;
    // Shows the page (or the page on top) that has the dialog.
    std::function<void(DialogInputs&)> show;
    // Opens the dialog there.
    std::function<void(DialogInputs&)> open;
    // Object name of the dialog, looked up by dialog() below.
    const char* dialog;
    // The required field's name: its input is name + "Input", its hint name + "Hint".
    const char* field;
    // Object name of the main button that confirms the dialog.
    const char* save;
    QString hint;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RequiredCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const RequiredCase& row, std::ostream* out)
{
    *out << row.name;
}

// Fixture and parameter in one: the test reads its row with GetParam(), and the row's functions
// get the fixture back to drive the window.
class DialogInputs : public test::Window, public ::testing::WithParamInterface<RequiredCase> {
public:
    // A person with an insider and an event, and a goal.
    DialogInputs()
    {
        world.db().setSetting(config::personalInsiders.key, keys::flagTrue);
        world.db().savePerson({{u"name"_s, u"Mia"_s}});
        // The store assigns the ids, so they are read back. Taking first() relies on the record
        // just added being the first in its list; a second person, event or goal would need a
        // closer look here.
        mia = world.db().persons().first().value(u"id").toString();
        world.db().savePersonalInsider(u"Popcorn"_s, std::nullopt, mia, u"Kino"_s);
        world.db().addEvent({mia, {}, u"Kino"_s, u"Popcorn"_s, test::localTime(2024, 3, 4)});
        event = world.db().events(mia).first().value(u"id").toString();
        GoalDraft draft;
        draft.title = u"Tanzkurs"_s;
        world.db().addFlirtdex(draft);
        goal = world.db().flirtdex().first().value(u"id").toString();
    }

    // Clicks the item once it shows (a tab's content is built when chosen).
    void clickName(const QString& name)
    {
        // Filled by the lambda on each poll, so the click goes to the item found last. Looking it
        // up once before waiting would miss an item created in the meantime.
        QQuickItem* target = nullptr;
        const auto shown = [&] {
            target = item(name.toUtf8().constData());
            return target && target->isVisible();
        };
        // A fatal failure leaves only this function, before the click on a null item. The test
        // itself stops because it wraps the calls in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitFor(shown, 3000)) << name.toStdString();
        click(target);
    }
    void showPage(Page page)
    {
        // The window is loaded here and not in the constructor, so the records already exist when
        // it comes up.
        load();
        ASSERT_NE(openPage(page), nullptr);
        idle();
    }
    void showOverlay(const QString& file, const QVariantMap& values)
    {
        load();
        qobject_cast<AppShellState*>(shell)->openOverlay(file, values);
        // Waits in two stages: first until an overlay is there at all, then until it has stopped
        // moving, since a click aimed at a moving item could miss.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item("overlays")->property("empty").toBool(); }, 3000));
        ASSERT_TRUE(waitOverlaysStill());
    }
    // The dialog: a page keeps its own out of the window's object tree.
    QObject* dialog()
    {
        // Searches the four pages first and the window last, which also covers the dialogs of
        // overlays. A page without an item is skipped, and the result is null if the name is found
        // nowhere.
        const QString name = QString::fromLatin1(GetParam().dialog);
        for (const Page page : {Page::People, Page::Flirtdex, Page::Timeline, Page::Settings}) {
            QQuickItem* top = pageItem(page);
            if (QObject* found = top ? top->findChild<QObject*>(name) : nullptr)
                return found;
        }
        return find(GetParam().dialog);
    }
    // Popup's "opened" is true only once the opening transition is over and no closing one has
    // begun, so waiting for it also waits for the animation.
    [[nodiscard]] bool isOpen()
    {
        QObject* popup = dialog();
        return popup && popup->property("opened").toBool();
    }
    // Not the opposite of isOpen(): during a transition both are false, and also when the dialog
    // can't be found. Waiting for !isOpen() would therefore end too early.
    [[nodiscard]] bool isClosed()
    {
        QObject* popup = dialog();
        return popup && !popup->property("visible").toBool();
    }
    // Joins field and suffix, so "goalDialog.title" with "Hint" gives "goalDialog.titleHint".
    [[nodiscard]] QQuickItem* part(const char* suffix)
    {
        const QByteArray name = QByteArray(GetParam().field) + suffix;
        return item(name.constData());
    }
    // The hint under the field while it shows, else "".
    [[nodiscard]] QString hint()
    {
        // A hint that is missing and one that is hidden look the same to the caller; a test that
        // expects a text fails in both cases.
        QQuickItem* label = part("Hint");
        return label && label->isVisible() ? label->property("text").toString() : QString();
    }
    // A point of the window outside every dialog.
    void clickOutside() { clickAt(QPoint(4, window->height() - 4)); }

    // Ids of the records from the constructor. The cases need them at run time for names such as
    // "flirtdex.goal." + goal, which can't be known when the table is written.
    QString mia;
    QString event;
    QString goal;
};

TEST_P(DialogInputs, TheMainButtonWaitsForTheRequiredFieldAndAClickOutsideKeepsTheInput)
{
    const RequiredCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.show(*this));
    ASSERT_NO_FATAL_FAILURE(c.open(*this));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isOpen(); }, 3000));
    // First round: nothing has been typed, so the click outside may close the dialog. This also
    // shows that the click really lands outside, which the second round depends on.
    clickOutside();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isClosed(); }, 3000)) << "unchanged, it closes";

    // The page is still showing, so only the opening steps are repeated.
    ASSERT_NO_FATAL_FAILURE(c.open(*this));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isOpen(); }, 3000));
    QQuickItem* input = part("Input");
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    // Select all and delete brings new and edit dialogs to the same state, whether or not the
    // field was filled at the start.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    // Fatal, because the checks of hint and button mean nothing unless the field is really blank.
    ASSERT_EQ(input->property("text").toString(), QString());
    EXPECT_EQ(hint(), c.hint);
    EXPECT_FALSE(item(c.save)->isEnabled());
    // The button being disabled doesn't prove this: Enter reaches the dialog through the keyboard
    // and needs its own guard.
    key(Qt::Key_Return);
    ASSERT_TRUE(isOpen()) << "Enter waits for the field too";

    type("Neu");
    EXPECT_EQ(hint(), QString());
    EXPECT_TRUE(item(c.save)->isEnabled());
    clickOutside();
    // There is no event to wait for when nothing should happen, so pending work is run first. A
    // dialog that had begun to close would no longer count as opened.
    idle();
    EXPECT_TRUE(isOpen()) << "a click outside keeps what was typed";
    EXPECT_EQ(input->property("text").toString(), u"Neu"_s);
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isClosed(); }, 3000)) << "Escape still closes";
}

// Returns a function for RequiredCase::show. The page is captured by value because the function is
// called long after this one has returned.
const auto onPage = [](Page page) { return [page](DialogInputs& w) { w.showPage(page); }; };
// Returns a function that clicks the named items one after the other.
const auto clicking = [](std::initializer_list<const char*> names) {
    // Copies the names into a list of their own, as the array behind an initializer_list doesn't
    // outlive the call that the rows make.
    const QStringList list = [&] {
        QStringList all;
        for (const char* name : names)
            all << QString::fromLatin1(name);
        return all;
    }();
    return [list](DialogInputs& w) {
        // A failed click ends only clickName(), so the loop goes on; the test stops once the whole
        // function has returned.
        for (const QString& name : list)
            w.clickName(name);
    };
};
// The hints must match the app's German texts letter for letter.
const QString titleHint = u"Bitte gib einen Titel ein."_s;
const QString nameHint = u"Bitte gib einen Namen ein."_s;

INSTANTIATE_TEST_SUITE_P(
    EveryForm, DialogInputs,
    ::testing::Values(
        RequiredCase{"NewGoal", onPage(Page::Flirtdex), clicking({"flirtdex.add"}), "flirtdex.goalDialog",
                     "goalDialog.title", "goalDialog.save", titleHint},
        RequiredCase{"GoalEdit", onPage(Page::Flirtdex),
                     [](DialogInputs& w) { w.clickName(u"flirtdex.goal."_s + w.goal); }, "flirtdex.goalDialog",
                     "goalDialog.title", "goalDialog.save", titleHint},
        RequiredCase{"EventEdit", onPage(Page::Timeline),
                     [](DialogInputs& w) { w.clickName(u"timeline.edit."_s + w.event); }, "timeline.eventDialog",
                     "eventDialog.title", "eventDialog.save", titleHint},
        RequiredCase{"NewPerson", onPage(Page::People), clicking({"addPersonButton"}), "personEditorDialog",
                     "nameField", "saveButton", nameHint},
        RequiredCase{"SaveFilter", onPage(Page::People), clicking({"people.saveFilterButton"}),
                     "people.saveFilterDialog", "people.filterName", "people.saveFilterConfirm", nameHint},
        RequiredCase{"CategoryEdit",
                     [](DialogInputs& w) {
                         // Choosing the section is part of show, so the second opening needs only
                         // the edit button.
                         w.showPage(Page::Settings);
                         w.clickName(u"settings.categories"_s);
                     },
                     clicking({"settings.categoryEditButton.0"}), "settings.categoryEdit", "settings.categoryName", "settings.categorySave", nameHint},
        RequiredCase{"NewTag",
                     [](DialogInputs& w) { w.showOverlay(u"ConfigListPage.qml"_s, {{u"table"_s, u"tags"_s},
                                                                                    {u"title"_s, u"Tags"_s}}); },
                     clicking({"configList.add"}), "configList.addDialog", "configList.addDialog.name",
                     "configList.addDialog.confirm", nameHint},
        RequiredCase{"NewCustomField", [](DialogInputs& w) { w.showOverlay(u"CustomFieldsPage.qml"_s, {}); },
                     clicking({"customFields.add"}), "customFields.addDialog", "customFields.name",
                     "customFields.confirm", nameHint},
        RequiredCase{"InsiderEdit",
                     [](DialogInputs& w) {
                         // The insider's edit button sits on a tab whose content is built when
                         // chosen, so the tab is clicked here before open looks for the button.
                         w.showOverlay(u"PersonDetail.qml"_s, {{u"personId"_s, w.mia}});
                         w.clickName(u"personDetail.tab.insiders"_s);
                     },
                     clicking({"notes.edit"}), "noteDialog", "noteDialog.title", "noteDialog.save",
                     u"Bitte gib eine Überschrift ein."_s}),
    [](const ::testing::TestParamInfo<RequiredCase>& row) { return std::string(row.param.name); });

// The dialogs that show a record's content hide it while privacy mode is
// on, from their first frame, and Enter saves nothing meanwhile; once
// privacy mode is off the content is there again as it was.
class PrivateDialogs : public DialogInputs {};

TEST_P(PrivateDialogs, HideTheirContentInPrivacyMode)
{
    const RequiredCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.show(*this));
    auto* shellState = qobject_cast<AppShellState*>(shell);
    // Switched on after the page is reached but before the dialog opens, so the dialog has to
    // start out hidden instead of being covered later.
    shellState->setPrivacy(true);
    ASSERT_NO_FATAL_FAILURE(c.open(*this));
    ASSERT_TRUE(QTest::qWaitFor([&] { return isOpen(); }, 3000));
    QQuickItem* input = part("Input");
    ASSERT_NE(input, nullptr);
    // Read while the field is hidden: hiding must not empty it, and the same text is expected when
    // privacy ends.
    const QString text = input->property("text").toString();
    // Taken after the dialog has opened, so any difference later comes from the Enter key.
    const int changes = world.db().changes();
    EXPECT_FALSE(input->isVisible());
    EXPECT_FALSE(item(c.save)->isVisible());
    key(Qt::Key_Return);
    EXPECT_TRUE(isOpen()) << "nothing to confirm while hidden";
    EXPECT_EQ(world.db().changes(), changes);

    shellState->setPrivacy(false);
    // No waiting here: the content has to be back as soon as setPrivacy() returns.
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(input->property("text").toString(), text);
    key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isClosed(); }, 3000));
}

// The hint stays empty in these rows because this test never reads it.
INSTANTIATE_TEST_SUITE_P(
    RecordForms, PrivateDialogs,
    ::testing::Values(
        RequiredCase{"GoalEdit", onPage(Page::Flirtdex),
                     [](DialogInputs& w) { w.clickName(u"flirtdex.goal."_s + w.goal); }, "flirtdex.goalDialog",
                     "goalDialog.title", "goalDialog.save", {}},
        RequiredCase{"EventEdit", onPage(Page::Timeline),
                     [](DialogInputs& w) { w.clickName(u"timeline.edit."_s + w.event); }, "timeline.eventDialog",
                     "eventDialog.title", "eventDialog.save", {}},
        RequiredCase{"NewPerson", onPage(Page::People), clicking({"addPersonButton"}), "personEditorDialog",
                     "nameField", "saveButton", {}},
        RequiredCase{"InsiderEdit",
                     [](DialogInputs& w) {
                         w.showOverlay(u"PersonDetail.qml"_s, {{u"personId"_s, w.mia}});
                         w.clickName(u"personDetail.tab.insiders"_s);
                     },
                     clicking({"notes.edit"}), "noteDialog", "noteDialog.title", "noteDialog.save", {}}),
    [](const ::testing::TestParamInfo<RequiredCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace flirtdex
