// The person page in the real window, opened as the people list opens it.
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/records/catalogue_rows.h"
#include "data/records/records.h"
#include "data/store/settings_keys.h"
#include "shell/app_shell_state.h"
#include "support/window/ui_window.h"

#include <QImage>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

#include <sqlite3.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

class PersonDetailWindow : public test::Window {
protected:
    QString addPerson(const QString& name)
    {
        world.db().savePerson({{u"name"_s, name}});
        return world.db().persons().first().value(u"id").toString();
    }
    // Opens the person's page and waits until it shows.
    void openPerson(const QString& id)
    {
        load();
        qobject_cast<AppShellState*>(shell)->openOverlay(u"PersonDetail.qml"_s, {{u"personId"_s, id}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("personDetail") && item("personDetail")->isVisible(); }, 3000));
    }
    // Clicks the tab and waits for its content (object name personDetail.<key>).
    void showTab(const char* key)
    {
        const QByteArray name = "personDetail.tab." + QByteArray(key);
        QQuickItem* tab = item(name.constData());
        ASSERT_NE(tab, nullptr) << key;
        // The pointer moves onto the tab first: the tooltip of the button it
        // rested on leaves with it instead of taking the click.
        QTest::mouseMove(window, tab->mapToScene({tab->width() / 2, tab->height() / 2}).toPoint());
        idle();
        click(tab);
        const QByteArray content = "personDetail." + QByteArray(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(content.constData()) && item(content.constData())->isVisible(); },
                                    2000))
            << test::takeWarnings().join(u'\n').toStdString();
    }
    bool hasTab(const char* key)
    {
        const QByteArray name = "personDetail.tab." + QByteArray(key);
        QQuickItem* tab = item(name.constData());
        return tab && tab->isVisible();
    }
    QString text(const char* name) { return item(name) ? item(name)->property("text").toString() : QString(); }
};

// The optional tabs come and go with their settings while the page is open.
TEST_F(PersonDetailWindow, TabsAppearAndDisappearWithTheSettings)
{
    openPerson(addPerson(u"Mia"_s));
    EXPECT_TRUE(hasTab("overview"));
    EXPECT_TRUE(hasTab("ratings"));
    EXPECT_TRUE(hasTab("timeline"));
    EXPECT_FALSE(hasTab("insiders"));
    EXPECT_FALSE(hasTab("negativeEvents"));

    world.db().setSetting(config::negativeEvents.key, keys::flagTrue);
    idle();
    EXPECT_TRUE(hasTab("negativeEvents"));
    world.db().setSetting(config::personalInsiders.key, keys::flagTrue);
    idle();
    EXPECT_TRUE(hasTab("insiders"));
    ASSERT_NO_FATAL_FAILURE(showTab("negativeEvents"));

    world.db().setSetting(config::negativeEvents.key, keys::flagFalse);
    idle();
    EXPECT_FALSE(hasTab("negativeEvents"));
    EXPECT_TRUE(hasTab("insiders"));
    // The removed tab's page is gone; the overview shows instead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("personDetail.overview") != nullptr; }, 2000));
    EXPECT_TRUE(item("personDetail.tab.overview")->property("shown").toBool());
}

// Deleting an insider, a negative event or an event on the person's page
// offers the same undo as the trash; "Rückgängig" brings the entry back.
TEST_F(PersonDetailWindow, EveryDeletionOnThePageCanBeUndone)
{
    world.db().setSetting(config::negativeEvents.key, keys::flagTrue);
    world.db().setSetting(config::personalInsiders.key, keys::flagTrue);
    const QString mia = addPerson(u"Mia"_s);
    world.db().savePersonalInsider(u"Pizza"_s, std::nullopt, mia, u"Essen"_s);
    world.db().saveNegativeEvent(u"zu spät"_s, std::nullopt, mia, u"Verspätung"_s);
    world.db().addEvent({mia, {}, u"Kino"_s, {}, test::fixedNow(), {}, {}});
    const auto count = [&](const char* table) { return world.db().table(QString::fromLatin1(table)).size(); };
    openPerson(mia);
    const struct {
        const char* tab;
        const char* deleteButton;
        const char* table;
        QString message;
    } kinds[] = {
        {"insiders", "notes.delete", "personal_insiders", u"Insider gelöscht."_s},
        {"negativeEvents", "notes.delete", "negative_events", u"Negatives Ereignis gelöscht."_s},
        {"timeline", "personDetail.deleteEvent", "events", u"Timeline-Eintrag gelöscht."_s},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.tab);
        // The tab row places its new tabs once it is laid out again.
        const QByteArray tabName = QByteArray("personDetail.tab.") + kind.tab;
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(tabName.constData()) && item(tabName.constData())->x() > 0; }, 3000));
        ASSERT_NO_FATAL_FAILURE(showTab(kind.tab));
        ASSERT_TRUE(QTest::qWaitFor([&] { return item(kind.deleteButton) && item(kind.deleteButton)->isVisible(); },
                                    3000));
        click(item(kind.deleteButton));
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("deleteConfirm") && item("deleteConfirm")->isVisible(); }, 3000));
        click(item("deleteConfirm"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return count(kind.table) == 0; }, 3000));
        // The question's dim lies over the message until it has closed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !item("deleteConfirm") || !item("deleteConfirm")->isVisible(); }, 3000));
        QQuickItem* message = item("personDetail.message");
        ASSERT_TRUE(QTest::qWaitFor([&] { return message->isVisible(); }, 3000));
        EXPECT_EQ(message->property("text").toString(), kind.message);
        click(item("personDetail.messageAction"));
        EXPECT_FALSE(message->isVisible());
        EXPECT_EQ(count(kind.table), 1);
    }
}

// Privacy mode hides the name and the picture, in the app bar and the overview.
TEST_F(PersonDetailWindow, PrivacyModeHidesNameAndPicture)
{
    openPerson(addPerson(u"Mia"_s));
    EXPECT_EQ(text("overlay.title"), u"Mia"_s);
    EXPECT_EQ(text("personDetail.pictureText"), u"M"_s);
    shell->setProperty("privacy", true);
    idle();
    EXPECT_EQ(text("overlay.title"), u"Privater Eintrag"_s);
    EXPECT_EQ(text("personDetail.pictureText"), u"•"_s);
    EXPECT_EQ(item("personDetail.overview")->findChild<QQuickItem*>(u"pageTitle"_s)->property("text").toString(),
              u"Privater Eintrag"_s);
    app.setLanguage(u"it"_s);
    idle();
    EXPECT_EQ(text("overlay.title"), u"Voce privata"_s);
}

// An encrypted world's picture is decrypted in memory and shown.
TEST_F(PersonDetailWindow, ShowsAnEncryptedWorldsPicture)
{
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile keys =
        crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
    world.db().worldKey()->unlock(keys, std::move(key));
    const QString id = addPerson(u"Mia"_s);
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(world.path(u"photo.png"_s)));
    (void)world.db().copyAvatar(world.path(u"photo.png"_s), id);

    openPerson(id);
    QQuickItem* picture = item("personDetail.picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->property("source").toString().startsWith(u"image://picture/"_s));
    constexpr int ready = 1;  // Image.Ready
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == ready; }, 3000))
        << picture->property("status").toInt();
    EXPECT_EQ(picture->property("sourceSize").toSize(), QSize(168, 168));
}

// Every visible text item below top whose text is cut.
QStringList cutTexts(QQuickItem* top, const QString& name)
{
    QStringList cut;
    QList<QQuickItem*> queue{top};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->isVisible() && next->objectName() == name && next->property("truncated").toBool())
            cut << next->property("text").toString();
        queue.append(next->childItems());
    }
    return cut;
}

// At 700 pixels and in Italian, with every tab on: no tab name, no value of
// the overview and no hint of the insider dialog is cut.
TEST_F(PersonDetailWindow, LongTabNamesValuesAndHintsAreWholeInANarrowWindow)
{
    world.db().setSetting(config::negativeEvents.key, keys::flagTrue);
    world.db().setSetting(config::personalInsiders.key, keys::flagTrue);
    const QString id = addPerson(u"Mia"_s);
    for (const QString& language : {u"de"_s, u"it"_s}) {
        app.setLanguage(language);
        if (!window)
            openPerson(id);
        window->resize(700, 800);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("personDetail.info.rank") != nullptr; }, 2000));
        idle();
        EXPECT_EQ(cutTexts(item("personDetail.tabs"), u"personDetail.tabLabel"_s), QStringList()) << language.toStdString();
        EXPECT_EQ(cutTexts(item("personDetail.overview"), u"infoValue"_s), QStringList()) << language.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(showTab("insiders"));
    click(item("notes.add"));
    ASSERT_TRUE(waitOpened("noteDialog"));
    QQuickItem* hint = item("noteDialog.contentPlaceholder");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(hint->property("truncated").toBool());
    EXPECT_LE(hint->property("contentWidth").toReal(), hint->width());
    app.setLanguage(u"de"_s);
}

// "Profilbild auswählen" and "Bearbeiten" carry their icons: one glyph of
// the icon font each, not the icon's name written out.
TEST_F(PersonDetailWindow, ThePictureAndTagButtonsShowTheirIcons)
{
    openPerson(addPerson(u"Mia"_s));
    for (const char* name : {"personDetail.pickPicture", "personDetail.editTags"}) {
        QQuickItem* button = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (button = item(name)) != nullptr; }, 2000)) << name;
        QQuickItem* icon = button->findChild<QQuickItem*>(u"buttonIcon"_s);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_TRUE(icon->isVisible()) << name;
        EXPECT_FALSE(icon->property("text").toString().isEmpty()) << name;
        EXPECT_LE(icon->property("implicitWidth").toReal(), 2 * icon->property("size").toReal()) << name;
    }
}

// In the insider's content field Enter makes a new line; it does not save.
TEST_F(PersonDetailWindow, EnterInTheNoteFieldAddsALineBreak)
{
    world.db().setSetting(config::personalInsiders.key, keys::flagTrue);
    const QString id = addPerson(u"Mia"_s);
    openPerson(id);
    ASSERT_NO_FATAL_FAILURE(showTab("insiders"));
    click(item("notes.add"));
    ASSERT_TRUE(waitOpened("noteDialog"));
    type("Kino");
    item("noteDialog.contentInput")->forceActiveFocus();
    type("eins");
    key(Qt::Key_Return);
    type("zwei");
    EXPECT_EQ(text("noteDialog.contentInput"), u"eins\nzwei"_s);
    EXPECT_TRUE(opened("noteDialog"));
    EXPECT_TRUE(world.db().personalInsidersForPerson(id).isEmpty());

    // Enter in the single-line title confirms.
    item("noteDialog.titleInput")->forceActiveFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitClosed("noteDialog"));
    const Rows stored = world.db().personalInsidersForPerson(id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value(u"content").toString(), u"eins\nzwei"_s);
}

// Every step of the slider is saved, in the order reached.
TEST_F(PersonDetailWindow, SliderStepsSaveInOrder)
{
    const QString id = addPerson(u"Mia"_s);
    openPerson(id);
    ASSERT_NO_FATAL_FAILURE(showTab("ratings"));
    QQuickItem* slider = nullptr;
    const char* name = "rating.Humor";
    ASSERT_TRUE(QTest::qWaitFor([&] { return (slider = item(name)) != nullptr; }, 2000));
    EXPECT_DOUBLE_EQ(slider->property("stepSize").toDouble(), 1.0);

    QList<double> saved;
    QObject::connect(&world.db(), &AppDatabase::changed, slider, [&] {
        for (const Row& category : world.db().ratingsFor(id))
            if (category.value(u"name").toString() == u"Humor"_s)
                saved << category.value(u"value").toDouble();
    });
    slider->forceActiveFocus();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(saved, (QList<double>{1, 2, 3, 2}));
    EXPECT_EQ(test::count(world.db(), "SELECT count(*) FROM activity_log WHERE action='rating_saved'"), 4);
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 2.0);
}

// A custom text field saves on Enter and when it loses the focus: the text
// shown is the text stored. Leaving it untouched stores nothing.
TEST_F(PersonDetailWindow, ACustomTextFieldSavesWhenLeftAsOnEnter)
{
    world.db().addCustomField(u"Beruf"_s, u"Text"_s);
    const QString id = addPerson(u"Mia"_s);
    const QString field = world.db().customFields().first().value(u"id").toString();
    world.db().saveCustomValue(field, id, u"Alt"_s);
    openPerson(id);
    QQuickItem* input = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (input = item("customField.text.BerufInput")) != nullptr; }, 2000));
    EXPECT_EQ(input->property("text").toString(), u"Alt"_s);

    const int changes = world.db().changes();
    input->forceActiveFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(world.db().changes(), changes) << "untouched, nothing is written";

    input->forceActiveFocus();
    key(Qt::Key_End);
    type("er");
    key(Qt::Key_Tab);
    EXPECT_FALSE(input->hasActiveFocus());
    EXPECT_EQ(world.db().customValues(id).value(field), u"Alter"_s);
    EXPECT_EQ(input->property("text").toString(), u"Alter"_s);

    input->forceActiveFocus();
    type(" Wert");
    key(Qt::Key_Return);
    EXPECT_EQ(world.db().customValues(id).value(field), u"Alter Wert"_s);
}

// Without an event type the new-entry dialog saves nothing: "Speichern" waits,
// and the hint says where to create one. With one, the new event is listed at
// once.
TEST_F(PersonDetailWindow, TheNewEntryDialogRefusesAMissingType)
{
    const QString id = addPerson(u"Mia"_s);
    sqlite3_exec(world.db().db(), "DELETE FROM event_types", nullptr, nullptr, nullptr);
    openPerson(id);
    ASSERT_NO_FATAL_FAILURE(showTab("timeline"));
    click(item("personDetail.addEvent"));
    ASSERT_TRUE(waitOpened("eventDialog"));
    EXPECT_EQ(text("dialogTitle"), u"Neues Ereignis"_s);
    item("eventDialog.titleInput")->forceActiveFocus();
    type("Kino");
    EXPECT_EQ(text("eventDialog.typeHint"), u"Lege zuerst in den Einstellungen Ereignistypen an."_s);
    EXPECT_FALSE(item("eventDialog.save")->isEnabled());
    key(Qt::Key_Return);
    EXPECT_TRUE(opened("eventDialog"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitClosed("eventDialog"));
    EXPECT_TRUE(world.db().events(id).isEmpty());

    world.db().insertCategory(u"event_types"_s, u"Date"_s);
    click(item("personDetail.addEvent"));
    ASSERT_TRUE(waitOpened("eventDialog"));
    item("eventDialog.titleInput")->forceActiveFocus();
    type("Kino");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitClosed("eventDialog"));
    ASSERT_EQ(world.db().events(id).size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("eventTitle") == u"Kino"_s; }, 2000));
    EXPECT_EQ(text("eventSummary"), u"Date · 2024-05-01"_s);
}

// The tags chosen for a new event are stored with it, and the dialog opens
// with none chosen the next time.
TEST_F(PersonDetailWindow, TheNewEventKeepsItsTagsAndTheNextStartsWithout)
{
    const QString id = addPerson(u"Mia"_s);
    ASSERT_TRUE(addTag(world.db(), u"diskret"_s));
    world.clock().advance(std::chrono::milliseconds(1));  // a tag's id is the time
    ASSERT_TRUE(addTag(world.db(), u"Wiedersehen"_s));
    openPerson(id);
    ASSERT_NO_FATAL_FAILURE(showTab("timeline"));
    click(item("personDetail.addEvent"));
    ASSERT_TRUE(waitOpened("eventDialog"));
    item("eventDialog.titleInput")->forceActiveFocus();
    type("Kino");
    click(item("eventDialog.tag.Wiedersehen"));
    EXPECT_TRUE(item("eventDialog.tag.Wiedersehen")->property("checked").toBool());
    // The keyboard toggles a chip and stays on it: the chips are not rebuilt.
    QPointer<QQuickItem> chip = item("eventDialog.tag.diskret");
    chip->forceActiveFocus();
    for (const bool checked : {true, false}) {
        key(Qt::Key_Space);
        ASSERT_FALSE(chip.isNull()) << "the chip was built anew";
        EXPECT_EQ(chip->property("checked").toBool(), checked);
        EXPECT_TRUE(chip->hasActiveFocus());
    }
    item("eventDialog.titleInput")->forceActiveFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitClosed("eventDialog"));
    ASSERT_EQ(world.db().events(id).size(), 1);
    EXPECT_EQ(world.db().events(id).first().value(u"tag_names").toString(), u"Wiedersehen"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("eventSummary").endsWith(u" · Wiedersehen"_s); }, 2000))
        << text("eventSummary").toStdString();

    click(item("personDetail.addEvent"));
    ASSERT_TRUE(waitOpened("eventDialog"));
    EXPECT_FALSE(item("eventDialog.tag.Wiedersehen")->property("checked").toBool());
    EXPECT_FALSE(item("eventDialog.tag.diskret")->property("checked").toBool());
}

// The profile edit saves through the person editor and shows the new values
// at once; a picked day in the date picker becomes the new event's date.
TEST_F(PersonDetailWindow, AProfileEditAndAPickedDayShowAtOnce)
{
    const QString id = addPerson(u"Mia"_s);
    openPerson(id);
    // The window has an editor of its own; the page's is the one shown.
    const auto editorShown = [&] { return item("editorHeading") && item("editorHeading")->isVisible(); };
    click(item("personDetail.editButton"));
    ASSERT_TRUE(QTest::qWaitFor(editorShown, 3000));
    // Typed keys go to the name field once the dialog has moved its focus there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("nameFieldInput") && item("nameFieldInput")->hasActiveFocus(); }, 3000));
    key(Qt::Key_A, Qt::ControlModifier);
    type("Mila");
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editorShown(); }, 3000));
    EXPECT_EQ(text("overlay.title"), u"Mila"_s);
    EXPECT_EQ(text("shortMessage"), u"Profil gespeichert."_s);
    EXPECT_EQ(world.db().personById(id)->value(u"name").toString(), u"Mila"_s);

    ASSERT_NO_FATAL_FAILURE(showTab("timeline"));
    click(item("personDetail.addEvent"));
    ASSERT_TRUE(waitOpened("eventDialog"));
    click(item("eventDialog.date"));
    ASSERT_TRUE(waitOpened("datePicker"));
    click(item("datePicker.back"));
    click(withText(u"15"_s));
    click(item("datePicker.ok"));
    ASSERT_TRUE(waitClosed("datePicker"));
    EXPECT_EQ(text("eventDialog.date"), u"Datum: 2024-04-15"_s);
}

} // namespace
} // namespace flirtdex
