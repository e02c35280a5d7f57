// The person page's state classes, without QML.
#include "data/store/settings_keys.h"
#include "controls/picture_images.h"
#include "states/privacy.h"
#include "data/crypto/file_cipher.h"
#include "data/crypto/key_file.h"
#include "data/crypto/recovery_code.h"
#include "data/records/records.h"
#include "screens/person_detail/custom_fields_state.h"
#include "screens/person_detail/event_dialog_state.h"
#include "screens/person_detail/person_detail_state.h"
#include "screens/person_detail/person_notes_state.h"
#include "screens/person_detail/person_timeline_state.h"
#include "screens/person_detail/ratings_tab_state.h"
#include "platform/file_dialogs.h"
#include "support/world.h"
#include "support/window/answering_dialogs.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// True for an invalid variant as well as for one holding a null. A 0 or a blank but present text
// does not count, so the tests can tell "stored as nothing" from "stored as empty".
bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// Every test gets a world of its own, opened before the body runs. The state objects are locals of
// the test bodies and take world.db(), so they are gone before the world member is destroyed; keep
// it that way when adding members here.
class PersonDetailStates : public ::testing::Test {
protected:
    // Opening is asynchronous, so the constructor waits for it; the bodies use the store at once.
    // An ASSERT cannot stand in a constructor, and a failed EXPECT here is recorded but lets the
    // body run.
    PersonDetailStates() { EXPECT_TRUE(test::waitFor(world.db().openAsync())); }

    // A new person from column values; returns the id.
    QString addPerson(QVariantMap values)
    {
        // The id is found by comparing names afterwards, so names must differ within a test: with
        // two of the same name, the first one listed would be returned.
        world.db().savePerson(values);
        for (const Row& person : world.db().persons())
            if (person.value(u"name") == values.value(u"name"_s))
                return person.value(u"id").toString();
        // ASSERT macros need a void function. This one marks the test as failed and goes on with a
        // null id, so look at this failure first when later checks fail too.
        ADD_FAILURE() << "person not stored";
        return {};
    }
    // The table must hold at least one row, as first() on an empty list is not allowed. Used for
    // the statuses and rating categories a new world already has.
    QString firstId(const char* table) { return world.db().table(QString::fromLatin1(table)).first().value(u"id").toString(); }
    // Takes the first argument of every emission, oldest first, and leaves the spy as it is. A
    // second call therefore returns the earlier texts again, which is why later checks look at
    // last().
    QStringList messagesOf(QSignalSpy& spy)
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : spy)
            texts << arguments.at(0).toString();
        return texts;
    }

    test::World world;
};

// ---- Tabs ---------------------------------------------------------------

struct TabCase {
    // Both switches are kept as raw setting texts rather than bools, so that a spelling such as
    // "True" can be tried too.
    const char* insiders;
    const char* negative;
    QStringList keys;
};

// Joins the fixture with a parameter, so that TEST_P bodies can use both GetParam() and the world
// with its helpers.
class PersonDetailTabs : public PersonDetailStates, public ::testing::WithParamInterface<TabCase> {};

// A feature counts as on only with exactly "true"; the optional tabs follow
// the three fixed ones in a fixed order.
TEST_P(PersonDetailTabs, FollowTheFeatureSwitches)
{
    const TabCase& c = GetParam();
    // Written before the state exists: this covers what is read at the start. A switch changed
    // while the page is open has its own test below.
    world.db().setSetting(config::personalInsiders.key, QString::fromLatin1(c.insiders));
    world.db().setSetting(config::negativeEvents.key, QString::fromLatin1(c.negative));
    PersonDetailState detail(world.db());
    detail.setPersonId(addPerson({{u"name"_s, u"Mia"_s}}));
    detail.setActive(true);
    EXPECT_EQ(detail.tabKeys(), c.keys);
    QStringList titles;
    for (const QVariant& tab : detail.tabs())
        titles << tab.toMap().value(u"title"_s).toString();
    // The titles are compared by text for the first tab alone; the count below ties the rest to
    // the keys, one title for each.
    EXPECT_EQ(titles.first(), u"Übersicht"_s);
    EXPECT_EQ(titles.size(), c.keys.size());
}

// Both off, each feature alone, and both on. The third case also pins the exact spelling: "True"
// leaves the insiders out, so negativeEvents moves up to the fourth place, index 3.
INSTANTIATE_TEST_SUITE_P(
    Switches, PersonDetailTabs,
    ::testing::Values(TabCase{"false", "false", {u"overview"_s, u"ratings"_s, u"timeline"_s}},
                      TabCase{"true", "false", {u"overview"_s, u"ratings"_s, u"timeline"_s, u"insiders"_s}},
                      TabCase{"True", "true", {u"overview"_s, u"ratings"_s, u"timeline"_s, u"negativeEvents"_s}},
                      TabCase{"true", "true",
                              {u"overview"_s, u"ratings"_s, u"timeline"_s, u"insiders"_s, u"negativeEvents"_s}}));

// Switching a feature off while its tab is shown goes back to the overview;
// switching it on again adds the tab while the page is open.
TEST_F(PersonDetailStates, ATabSwitchedOffWhileShownFallsBackToTheOverview)
{
    // Must be on first, as a tab that is not there cannot be chosen and the fallback would have
    // nothing to fall back from.
    world.db().setSetting(config::personalInsiders.key, keys::flagTrue);
    PersonDetailState detail(world.db());
    detail.setPersonId(addPerson({{u"name"_s, u"Mia"_s}}));
    detail.setActive(true);
    detail.setCurrentTab(u"insiders"_s);
    // The three fixed tabs take 0 to 2, so the first optional one stands at 3.
    EXPECT_EQ(detail.currentIndex(), 3);
    // Nothing is reloaded and no event loop runs before the checks below: the open state has to
    // follow the setting within this call.
    world.db().setSetting(config::personalInsiders.key, keys::flagFalse);
    EXPECT_EQ(detail.tabKeys().size(), 3);
    EXPECT_EQ(detail.currentTab(), u"overview"_s);
    // Index, key and source must change together; a source left behind would go on showing the tab
    // that was just taken away.
    EXPECT_EQ(detail.currentSource(), u"PersonOverviewTab.qml"_s);
    // A tab that is not there cannot be chosen.
    detail.setCurrentTab(u"negativeEvents"_s);
    EXPECT_EQ(detail.currentTab(), u"overview"_s);
}

// ---- Overview -----------------------------------------------------------

struct InfoCase {
    // Also becomes the name of the test case, so it may hold letters and digits but no spaces.
    const char* name;
    bool withStatus;
    // An invalid variant stands for no location at all, in contrast to the blank text of the
    // second case.
    QVariant location;
    bool rated;
    bool met;  // a timeline entry three days ago
    // In the order of the page's rows: status, location, rank, last contact. The arrays in the
    // test are indexed by that same order.
    bool statusGood, locationGood, rankGood, contactGood;
    // The expected texts are the sentences with "%1" still in them; the number that goes into it
    // is a separate value of the row.
    QStringList status, place, rank, contact;
    // The number for the last contact's row. The one for the rank is not listed here, because the
    // test derives it from rankGood.
    const char* filler;
};

class PersonDetailInfo : public PersonDetailStates, public ::testing::WithParamInterface<InfoCase> {};

// Green when the value is known, red when not: a status needs its id and name,
// a location must not be blank, a rank needs a score, the last contact a
// timeline entry.
TEST_P(PersonDetailInfo, RowsAreGoodOnlyWithAKnownValue)
{
    const InfoCase& c = GetParam();
    QVariantMap values{{u"name"_s, u"Mia"_s}, {u"location"_s, c.location}};
    if (c.withStatus)
        values.insert(u"status_id"_s, firstId("statuses"));
    const QString id = addPerson(values);
    // The only person in this world, so any score gives the first place.
    if (c.rated)
        world.db().saveRating(id, firstId("rating_categories"), 7);
    // 72 hours before the fixed now are three whole days, the "3" expected as the filler of "Vor
    // %1 Tagen".
    if (c.met)
        world.db().addEvent({id, {}, u"Kino"_s, {}, test::fixedNow() - std::chrono::hours(72), {}, {}});
    // Created after everything is stored, so the rows come from the first reading and not from a
    // later update.
    PersonDetailState detail(world.db());
    detail.setPersonId(id);
    detail.setActive(true);
    // The place is read on a worker: "…" until it is in.
    const auto rankText = [&detail] { return detail.infoRows().at(2).toMap().value(u"value"_s).toStringList(); };
    // Checked before the event loop has had a turn. The dots are expected in every case, also for
    // an unrated person: that there is no place is itself known only after the reading.
    EXPECT_EQ(rankText(), QStringList{u"…"_s});
    EXPECT_EQ(detail.infoRows().at(2).toMap().value(u"color"_s).value<QColor>().rgba(), 0xFF9E9E9Eu)
        << "neither green nor red while it is read";
    // Waits for the dots to go, not for a certain text, since the outcome differs from case to
    // case; the text itself is compared below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rankText() != QStringList{u"…"_s}; }, 10000));

    // Taken after the wait on purpose: a list copied earlier would still hold the dots and the
    // grey.
    const QVariantList rows = detail.infoRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(3).toMap().value(u"filler"_s).toString().toStdString(), std::string(c.filler));
    // One rated person alone is first of one; without a rating there is no number to fill in.
    EXPECT_EQ(rows.at(2).toMap().value(u"filler"_s).toString(), c.rankGood ? u"1"_s : QString());
    const bool good[] = {c.statusGood, c.locationGood, c.rankGood, c.contactGood};
    const QStringList texts[] = {c.status, c.place, c.rank, c.contact};
    for (int i = 0; i < 4; ++i) {
        const QVariantMap row = rows.at(i).toMap();
        SCOPED_TRACE(row.value(u"key"_s).toString().toStdString());
        EXPECT_EQ(row.value(u"good"_s).toBool(), good[i]);
        // Once the place is in, the colour follows the good flag alone: green or red, the grey of
        // the waiting time no longer occurs.
        EXPECT_EQ(row.value(u"color"_s).value<QColor>().rgba(), good[i] ? 0xFF4CAF50u : 0xFFEF5350u);
        EXPECT_EQ(row.value(u"value"_s).toStringList(), texts[i]);
    }
}

// A blank location is shown as it is stored, three spaces, and still counts as not known. So the
// text of a row does not tell whether it is good. The last argument names each case after its
// first field.
INSTANTIATE_TEST_SUITE_P(
    Rows, PersonDetailInfo,
    ::testing::Values(
        InfoCase{"nothing", false, QVariant(), false, false, false, false, false, false, {u"Noch nicht gesetzt"_s},
                 {u"Noch nicht erfasst"_s}, {u"Noch keine Gesamtbewertung"_s}, {u"Noch kein Timeline-Eintrag"_s}, ""},
        InfoCase{"blankLocation", false, QVariant(u"   "_s), false, false, false, false, false, false,
                 {u"Noch nicht gesetzt"_s}, {u"   "_s}, {u"Noch keine Gesamtbewertung"_s},
                 {u"Noch kein Timeline-Eintrag"_s}, ""},
        InfoCase{"everything", true, QVariant(u"Berlin"_s), true, true, true, true, true, true, {u"Kennenlernen"_s},
                 {u"Berlin"_s}, {u"Platz %1"_s}, {u"Vor %1 Tagen"_s}, "3"}),
    [](const auto& row) { return std::string(row.param.name); });

// The page moves on to another person while the first one's place is read:
// the place shown is the second person's, never the first's arriving late.
TEST_F(PersonDetailStates, APlaceReadForTheLastPersonIsNotShownForTheNext)
{
    const QString first = addPerson({{u"name"_s, u"Mia"_s}});
    const QString second = addPerson({{u"name"_s, u"Lena"_s}});
    // The scores put the first person at place 1 and the second at place 2. The two must differ,
    // or a late result for the wrong person could not be told from the right one.
    world.db().saveRating(first, firstId("rating_categories"), 9);
    world.db().saveRating(second, firstId("rating_categories"), 5);
    PersonDetailState detail(world.db());
    detail.setActive(true);
    detail.setPersonId(first);
    // Follows the first id without a turn of the event loop in between, so the second request is
    // made before any result for the first can be taken in there.
    detail.setPersonId(second);
    // The place as the row shows it: its sentence and the number filled in.
    const auto rankText = [&detail] {
        const QVariantMap row = detail.infoRows().at(2).toMap();
        return row.value(u"value"_s).toStringList() << row.value(u"filler"_s).toString();
    };
    // Waits for the first text that is not the dots instead of for the right place; otherwise a
    // wrong place that shows briefly and is then replaced would pass unnoticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rankText().first() != u"…"_s; }, 10000));
    EXPECT_EQ(rankText(), (QStringList{u"Platz %1"_s, u"2"_s}));
    // A rating that moves the second person up reads the place again.
    world.db().saveRating(second, firstId("rating_categories"), 10);
    // 10 beats the first person's 9, so the place goes from 2 to 1. Here the wait is for the value
    // itself, because the earlier place may stay on show until the new one has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rankText() == QStringList{u"Platz %1"_s, u"1"_s}; }, 10000))
        << rankText().join(u""_s).toStdString();
}

TEST_F(PersonDetailStates, PictureTextFollowsTheRecordedPathAndPrivacy)
{
    // A name in lower case shows that the initial is put in upper case while the title keeps the
    // spelling.
    const QString id = addPerson({{u"name"_s, u"mia"_s}, {u"notes"_s, u"Trifft sich gern am See."_s}});
    PersonDetailState detail(world.db());
    detail.setPersonId(id);
    EXPECT_EQ(detail.title(), u"mia"_s);
    EXPECT_EQ(detail.pictureText(), u"M"_s);  // no picture recorded: the initial
    EXPECT_TRUE(detail.pictureSource().isEmpty());

    // A recorded picture whose file is gone: an empty circle.
    world.db().update(u"persons"_s, id, {{u"profile_image"_s, world.path(u"gone.png"_s)}});
    // A second state reads the changed row from the start. The recorded path alone decides against
    // the initial, and the missing file leaves the source empty, so neither letter nor picture is
    // shown.
    PersonDetailState missing(world.db());
    missing.setPersonId(id);
    EXPECT_EQ(missing.pictureText(), QString());
    EXPECT_TRUE(missing.pictureSource().isEmpty());

    // Read once in the clear, so that the checks after setPrivacy show the notes being hidden and
    // not just absent.
    EXPECT_EQ(missing.notes(), u"Trifft sich gern am See."_s);
    missing.setPrivacy(true);
    EXPECT_EQ(missing.title(), u"Privater Eintrag"_s);
    EXPECT_EQ(missing.pictureText(), u"•"_s);
    EXPECT_EQ(missing.notes(), u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s);
    // notes() returns a sentence in their place, so it is not empty either when the notes are
    // hidden. Whether there is something to read must be asked of hasNotes().
    EXPECT_FALSE(missing.hasNotes());
}

// A real picture of 4 × 4 pixels, encoded in memory. The buffer writes into bytes and has to be
// open for writing before save() is called. Also gives the size the decrypted picture is compared
// with.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using test::AnsweringDialogs;

// The content decides: a text file named like a picture is refused with a
// message and nothing is copied; a real picture is copied and shown.
TEST_F(PersonDetailStates, APictureIsTakenOnlyWhenItCanBeRead)
{
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    PersonDetailState detail(world.db());
    detail.setPersonId(id);
    QSignalSpy messages(&detail, &PersonDetailState::message);
    AnsweringDialogs dialogs;
    // The instance is shared by the whole process and points at a local of this test. It must be
    // set back to nullptr before the test ends, or a later test would reach a destroyed object.
    FileDialogs::setInstance(&dialogs);

    const QString fake = world.path(u"fake.png"_s);
    test::writeFile(fake, "not a picture at all");
    // The scripted answer stands for the file the user picks; it is changed before the second
    // pick.
    dialogs.answer = fake;
    detail.pickPicture();
    QCoreApplication::processEvents();
    EXPECT_EQ(messagesOf(messages), QStringList{u"Diese Datei kann nicht als Bild gelesen werden."_s});
    // A media folder that does not exist lists no files either, so this holds whether or not the
    // refused pick created it.
    EXPECT_TRUE(QDir(world.dataFolder() + u"/media"_s).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(isNull(world.db().personById(id)->value(u"profile_image")));

    const QString real = world.path(u"photo.png"_s);
    test::writeFile(real, pngBytes());
    dialogs.answer = real;
    detail.pickPicture();
    QCoreApplication::processEvents();
    FileDialogs::setInstance(nullptr);
    EXPECT_EQ(dialogs.titles.last(), u"Profilbild auswählen"_s);
    // The filter is split at its spaces, so each pattern has to appear whole. value(0) gives an
    // empty text if there is no filter, which fails the check instead of crashing.
    for (const char* type : {"*.png", "*.jpg", "*.jpeg", "*.webp", "*.gif", "*.bmp"})
        EXPECT_TRUE(dialogs.filters.value(0).split(u' ').contains(QString::fromLatin1(type))) << type;
    // The stored file is named after the person's id with the extension of the picked file; its
    // own name, "photo", is gone.
    const QString stored = world.db().personById(id)->value(u"profile_image").toString();
    EXPECT_TRUE(stored.endsWith(id + u".png"_s));
    EXPECT_EQ(detail.person().value(u"profile_image"_s).toString(), stored);
    EXPECT_TRUE(detail.pictureSource().startsWith(u"file:"_s));
    EXPECT_EQ(detail.pictureText(), QString());
    // Still the one refusal from the first pick: a picture that is taken shows itself and sends no
    // message.
    EXPECT_EQ(messages.count(), 1);
}

// In an encrypted world the picture is shown through the provider that
// decrypts it in memory; a file address would show nothing.
TEST_F(PersonDetailStates, AnEncryptedWorldsPictureIsShownThroughTheDecryptingProvider)
{
    crypto::SecretKey key = crypto::SecretKey::random();
    const crypto::KeyFile keys =
        crypto::KeyFile::create(key, u"4711"_s, crypto::recoverycode::generate(), crypto::KdfCost::least());
    // The key file is made from the key first, and then the key itself is moved away, so the order
    // cannot be turned round. It also has to come before copyAvatar, which encrypts the copy only
    // in a world that has a key.
    world.db().worldKey()->unlock(keys, std::move(key));
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    test::writeFile(world.path(u"photo.png"_s), pngBytes());
    EXPECT_TRUE(crypto::filecipher::isEncryptedFile(world.db().copyAvatar(world.path(u"photo.png"_s), id)));
    PersonDetailState detail(world.db());
    detail.setPersonId(id);

    const QString source = detail.pictureSource();
    const QString prefix = u"image://picture/"_s;
    ASSERT_TRUE(source.startsWith(prefix)) << source.toStdString();
    // Asked directly, with the part of the address after the prefix, which is what a QML engine
    // hands to an image provider. A null image would mean that the file was not found or not
    // decrypted.
    PictureImages provider(world.db().worldKey());
    QSize size;
    EXPECT_FALSE(provider.requestImage(source.mid(prefix.size()), &size, QSize()).isNull());
    EXPECT_EQ(size, QImage::fromData(pngBytes()).size());
}

// While negative events are off the editor shows no contact-ended box and
// hands back 0: the stored mark stays. While on, the editor's value counts.
TEST_F(PersonDetailStates, AProfileEditKeepsTheStoredContactEndedMarkWhileTheFeatureIsOff)
{
    const QString id = addPerson({{u"name"_s, u"Mia"_s}, {u"contact_ended"_s, 1}});
    PersonDetailState detail(world.db());
    detail.setPersonId(id);
    QSignalSpy messages(&detail, &PersonDetailState::message);
    const QString status = firstId("statuses");
    // The feature has not been switched on yet, so the 0 in this map must be ignored while the
    // other values are taken over.
    detail.saveProfile({{u"name"_s, u"Mila"_s}, {u"status_id"_s, status}, {u"location"_s, u"Rom"_s},
                        {u"notes"_s, QVariant()}, {u"contact_ended"_s, 0}});
    EXPECT_EQ(messagesOf(messages), QStringList{u"Profil gespeichert."_s});
    // The query has no condition and yields the column itself, not a number of rows: it works
    // because one person is stored.
    EXPECT_EQ(test::count(world.db(), "SELECT contact_ended FROM persons"), 1);
    EXPECT_EQ(detail.title(), u"Mila"_s);
    // The name was not in the saved map, only the id. It shows that the state has read the person
    // again after saving.
    EXPECT_EQ(detail.person().value(u"status_name"_s).toString(), u"Kennenlernen"_s);
    EXPECT_EQ(detail.notes(), u"Noch keine privaten Notizen."_s);

    world.db().setSetting(config::negativeEvents.key, keys::flagTrue);
    // The same 0 counts now. The map leaves out the status, and a value left out is stored as none
    // instead of being kept, as the status_name below shows; a caller has to hand over the
    // complete profile.
    detail.saveProfile({{u"name"_s, u"Mila"_s}, {u"contact_ended"_s, 0}});
    EXPECT_EQ(test::count(world.db(), "SELECT contact_ended FROM persons"), 0);
    EXPECT_FALSE(detail.person().value(u"status_name"_s).isValid());

    // A person trashed meanwhile: the failure is reported with its prefix.
    world.db().softDeletePerson(id);
    // The failure reaches the page as a message and not as an exception. The spy still holds the
    // texts of the two successful saves, hence last().
    detail.saveProfile({{u"name"_s, u"Mila"_s}});
    EXPECT_EQ(messagesOf(messages).last(),
              u"Profil konnte nicht gespeichert werden: Dieses Profil wurde nicht gefunden oder ist gelöscht."_s);
}

// After each toggle both sides are checked, the colour or flag of the state and the column in the
// store, so the two cannot drift apart unnoticed.
TEST_F(PersonDetailStates, TheStarTogglesBackAndForth)
{
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    PersonDetailState detail(world.db());
    detail.setPersonId(id);
    EXPECT_EQ(detail.starColor(), QColor(Qt::white));
    detail.toggleFavorite();
    EXPECT_EQ(detail.starColor().rgba(), 0xFFFFC107u);
    EXPECT_EQ(test::count(world.db(), "SELECT favorite FROM persons"), 1);
    detail.toggleFavorite();
    EXPECT_FALSE(detail.favorite());
    EXPECT_EQ(test::count(world.db(), "SELECT favorite FROM persons"), 0);
}

// ---- Ratings ------------------------------------------------------------

struct ScaleCase {
    QVariant max;
    double maximum;
    int steps;
};

// Needs no world: scaleFor is static and works on the maximum alone.
class RatingScale : public ::testing::TestWithParam<ScaleCase> {};

// The steps are the whole units rounded down, but at least one: 7.5 gives 7 steps over a length of
// 7.5, and 0.5 gives one step while the maximum stays 0.5.
TEST_P(RatingScale, HasTheWholeUnitsAsStepsAndAtLeastOne)
{
    const RatingsTabState::Scale scale = RatingsTabState::scaleFor(GetParam().max);
    EXPECT_DOUBLE_EQ(scale.maximum, GetParam().maximum);
    EXPECT_EQ(scale.steps, GetParam().steps);
}

// Zero, negative, missing and infinite maxima all become a scale of 1 with one step, so a slider
// never gets an empty or endless range.
INSTANTIATE_TEST_SUITE_P(Maxima, RatingScale,
                         ::testing::Values(ScaleCase{10.0, 10, 10}, ScaleCase{7.5, 7.5, 7}, ScaleCase{1.0, 1, 1},
                                           ScaleCase{0.5, 0.5, 1}, ScaleCase{0.0, 1, 1}, ScaleCase{-3.0, 1, 1},
                                           ScaleCase{QVariant(), 1, 1},
                                           ScaleCase{std::numeric_limits<double>::infinity(), 1, 1}));

// The slider starts at the stored value clamped into 0 … max, 0 when unrated,
// and each save lands in the store.
TEST_F(PersonDetailStates, SlidersStartAtTheClampedStoredValue)
{
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    // Lists the categories before anything is rated, so a row exists for an unrated one as well.
    // The model is expected to keep this order, which is why the same indices are used for both.
    const Rows categories = world.db().ratingsFor(id);
    const QString high = categories.at(0).value(u"id").toString();
    const QString low = categories.at(1).value(u"id").toString();
    // The store takes values outside the scale as they are. The clamping is done for the slider:
    // 14 becomes 10 and -2 becomes 0, while the third category, without a rating, also starts at
    // 0.
    world.db().saveRating(id, high, 14);
    world.db().saveRating(id, low, -2);
    RatingsTabState ratings(world.db());
    // Attached before the model is filled, so that it watches the rows arrive. Fatal ends the run
    // at the first broken model signal or index.
    QAbstractItemModelTester tester(ratings.categories(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ratings.setPersonId(id);
    ratings.setActive(true);
    const RowListModel& model = *ratings.categories();
    ASSERT_EQ(model.count(), categories.size());
    EXPECT_DOUBLE_EQ(model.get(0).value(u"position"_s).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(model.get(1).value(u"position"_s).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(model.get(2).value(u"position"_s).toDouble(), 0.0);

    ratings.save(categories.at(2).value(u"id").toString(), 6);
    EXPECT_DOUBLE_EQ(model.get(2).value(u"position"_s).toDouble(), 6.0);  // reloaded at once while shown
}

// ---- Custom fields ------------------------------------------------------

TEST_F(PersonDetailStates, CustomFieldsSaveExactlyWhatWasGiven)
{
    // One field of each kind. The rows below are addressed by position and rely on the model
    // listing the fields in the order they were added.
    world.db().addCustomField(u"Beruf"_s, u"Text"_s);
    world.db().addCustomField(u"Alter"_s, u"Zahl"_s);
    world.db().addCustomField(u"Geburtstag"_s, u"Datum"_s);
    world.db().addCustomField(u"Raucher"_s, u"Ja/Nein"_s);
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    CustomFieldsState fields(world.db());
    QAbstractItemModelTester tester(fields.fields(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    fields.setPersonId(id);
    fields.setActive(true);
    const RowListModel& model = *fields.fields();
    ASSERT_EQ(model.count(), 4);
    const struct {
        const char* editor;
        int hints;
    } expected[] = {{"text", Qt::ImhNone},
                    {"text", Qt::ImhFormattedNumbersOnly},
                    {"text", Qt::ImhDate | Qt::ImhTime},
                    {"switch", Qt::ImhNone}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(model.get(i).value(u"editor"_s).toString(), QString::fromLatin1(expected[i].editor));
        // Comparing with a string_view compares the text; two plain char pointers would compare
        // addresses. The switch takes no typing, so its hints are not looked at.
        if (expected[i].editor == std::string_view("text")) {
            EXPECT_EQ(model.get(i).value(u"inputHints"_s).toInt(), expected[i].hints);
        }
    }

    // The spaces around the text are kept, unlike titles in the event and note editors, which are
    // trimmed.
    fields.save(model.get(0).value(u"fieldId"_s).toString(), u"  Ärztin "_s);
    fields.save(model.get(1).value(u"fieldId"_s).toString(), u"zwölf"_s);  // not checked
    // A switch is stored as the text "true" or "false". Switching off writes "false" and does not
    // clear the value.
    fields.saveSwitch(model.get(3).value(u"fieldId"_s).toString(), true);
    const QMap<QString, QString> stored = world.db().customValues(id);
    EXPECT_EQ(stored.value(model.get(0).value(u"fieldId"_s).toString()), u"  Ärztin "_s);
    EXPECT_EQ(stored.value(model.get(1).value(u"fieldId"_s).toString()), u"zwölf"_s);
    EXPECT_EQ(stored.value(model.get(3).value(u"fieldId"_s).toString()), u"true"_s);
    EXPECT_TRUE(model.get(3).value(u"checked"_s).toBool());
    fields.saveSwitch(model.get(3).value(u"fieldId"_s).toString(), false);
    EXPECT_EQ(world.db().customValues(id).value(model.get(3).value(u"fieldId"_s).toString()), u"false"_s);
    EXPECT_FALSE(model.get(3).value(u"checked"_s).toBool());
}

// In privacy mode the fields show placeholders; leaving one must not store
// the placeholder over the value it hides.
TEST_F(PersonDetailStates, PrivacyModeKeepsCustomValuesAsTheyAre)
{
    world.db().addCustomField(u"Beruf"_s, u"Text"_s);
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    CustomFieldsState fields(world.db());
    fields.setPersonId(id);
    fields.setActive(true);
    // Fetched before privacy mode is on, and used for both the saves and the final check.
    const QString fieldId = fields.fields()->get(0).value(u"fieldId"_s).toString();
    fields.save(fieldId, u"Ärztin"_s);

    // Privacy is one object for the whole process, so it must be off again before the test ends,
    // or the tests after it would see placeholders.
    Privacy::instance()->setOn(true);
    // Reads through data() with the role looked up by name, the way a view's delegate gets its
    // value.
    const QString shown = fields.fields()->data(fields.fields()->index(0), fields.fields()->roleNames().key("value"))
                              .toString();
    EXPECT_EQ(shown, u"—"_s);
    // Hands the placeholder back as a field does when it is left. Both ways of saving must do
    // nothing while privacy mode is on, else "—" or "true" would replace the real value.
    fields.save(fieldId, shown);
    fields.saveSwitch(fieldId, true);
    Privacy::instance()->setOn(false);
    EXPECT_EQ(world.db().customValues(id).value(fieldId), u"Ärztin"_s);
}

// ---- Timeline and the event dialog ---------------------------------------

TEST_F(PersonDetailStates, TheEventSummaryNamesTypeDateStarsAndTags)
{
    // Of the time only the day is shown, and a rating of 3 is drawn as three full and two empty
    // stars out of five.
    const Row rated{{u"type_name"_s, u"Date"_s}, {u"happened_at"_s, u"2024-05-01T18:30:00.000"_s},
                    {u"rating"_s, 3}, {u"tag_names"_s, u"a, b"_s}};
    EXPECT_EQ(PersonTimelineState::summary(rated).join(QString()), u"Date · 2024-05-01 · ★★★☆☆ · a, b"_s);
    // Missing parts leave with their separators, so no stray dot remains; a missing type reads
    // "Ereignis". The separators are entries of their own in the list: three entries for two
    // parts.
    const Row plain{{u"type_name"_s, QVariant()}, {u"happened_at"_s, u"2024-05-01T18:30:00.000"_s},
                    {u"rating"_s, QVariant()}, {u"tag_names"_s, QVariant()}};
    EXPECT_EQ(PersonTimelineState::summary(plain), (QStringList{u"Ereignis"_s, u" · "_s, u"2024-05-01"_s}));
}

// A new event needs a title and a type: "Speichern" waits for both, with a
// hint for each; without an event type nothing is saved.
TEST_F(PersonDetailStates, ANewEventNeedsATitleAndAType)
{
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    // Leaves the dialog without a type to choose, which gives the index -1. The dialog reads the
    // types in loadNew, so this has to come before it.
    sqlite3_exec(world.db().db(), "DELETE FROM event_types", nullptr, nullptr, nullptr);
    EventDialogState dialog(world.db());
    dialog.loadNew(id);
    EXPECT_EQ(dialog.typeIndex(), -1);
    dialog.setTypedTitle(u"Kino"_s);
    EXPECT_FALSE(dialog.canSave());
    EXPECT_EQ(dialog.titleHint(), QString());
    EXPECT_EQ(dialog.typeHint(), u"Lege zuerst in den Einstellungen Ereignistypen an."_s);
    // save() refuses by itself and does not rely on the button being disabled through canSave().
    EXPECT_FALSE(dialog.save(u"Kino"_s, QString()));
    EXPECT_TRUE(world.db().events(id).isEmpty());

    world.db().insertCategory(u"event_types"_s, u"Date"_s);
    // Loaded again to pick up the new type, which is then preselected: for a new event, index 0 is
    // the first real type.
    dialog.loadNew(id);
    EXPECT_EQ(dialog.typeIndex(), 0);
    EXPECT_EQ(dialog.typeHint(), QString());
    for (const QString& blank : {QString(), u"  \t"_s}) {
        dialog.setTypedTitle(blank);
        EXPECT_FALSE(dialog.canSave());
        EXPECT_EQ(dialog.titleHint(), u"Bitte gib einen Titel ein."_s);
    }
    dialog.setTypedTitle(u" Kino "_s);
    EXPECT_TRUE(dialog.canSave());
    EXPECT_EQ(dialog.titleHint(), QString());
    // The title handed to save() is checked, not the one typed before: " Kino " still stands in
    // the dialog and would be enough for canSave().
    EXPECT_FALSE(dialog.save(u"   "_s, u"x"_s));
    dialog.chooseRating(4);
    dialog.pickDate(QDate(2024, 2, 29));
    EXPECT_EQ(dialog.dateLabel(), u"Datum: 2024-02-29"_s);
    // The title is stored trimmed, and a description of nothing but spaces is stored as null. The
    // picked day replaces the time as well, so the event lies at midnight.
    ASSERT_TRUE(dialog.save(u" Kino "_s, u"  "_s));
    const Row event = world.db().events(id).value(0);
    EXPECT_EQ(event.value(u"title").toString(), u"Kino"_s);
    EXPECT_EQ(event.value(u"type_name").toString(), u"Date"_s);
    EXPECT_TRUE(isNull(event.value(u"description")));
    EXPECT_EQ(event.value(u"rating").toInt(), 4);
    EXPECT_EQ(event.value(u"happened_at").toString(), u"2024-02-29T00:00:00.000"_s);
}

// The date picker's range: 1 January 2000 to a year ahead of now.
TEST_F(PersonDetailStates, PickedDaysOutsideTheRangeChangeNothing)
{
    EventDialogState dialog(world.db());
    dialog.loadNew(addPerson({{u"name"_s, u"Mia"_s}}));
    EXPECT_EQ(dialog.lastDate(), QDate(2025, 5, 1));  // now is 2024-05-01T18:30
    const QString before = dialog.dateLabel();
    // The days just outside each end: one before the first day and one after the last. The label
    // must not move for either, while the first day itself is accepted below.
    dialog.pickDate(QDate(1999, 12, 31));
    dialog.pickDate(QDate(2025, 5, 2));
    EXPECT_EQ(dialog.dateLabel(), before);
    dialog.pickDate(QDate(2000, 1, 1));
    EXPECT_EQ(dialog.dateLabel(), u"Datum: 2000-01-01"_s);
}

// The edit form offers "Ohne Typ"; a type deleted meanwhile reads as none and
// is saved as none unless one is chosen.
TEST_F(PersonDetailStates, EditingAnEventWhoseTypeIsGoneShowsNoType)
{
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    world.db().insertCategory(u"event_types"_s, u"Weg"_s);
    QString gone;
    // Finds the id by the name, as the world may hold other types besides this one.
    for (const Row& type : world.db().table(u"event_types"_s))
        if (type.value(u"name").toString() == u"Weg"_s)
            gone = type.value(u"id").toString();
    world.db().addEvent({.personId = id, .typeId = gone, .title = u"Alt"_s, .happenedAt = test::fixedNow()});
    sqlite3_exec(world.db().db(), "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(world.db().db(), "DELETE FROM event_types WHERE name='Weg'", nullptr, nullptr, nullptr);
    sqlite3_exec(world.db().db(), "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);

    EventDialogState dialog(world.db());
    dialog.loadEvent(world.db().events(id).value(0).toMap());
    EXPECT_TRUE(dialog.editing());
    EXPECT_EQ(dialog.heading(), u"Ereignis bearbeiten"_s);
    // When editing, index 0 is "Ohne Typ" and the real types follow; for a new event index 0 is
    // already a real type. The two lists must not be mixed up.
    EXPECT_EQ(dialog.typeIndex(), 0);
    EXPECT_EQ(dialog.typeChoices().value(0).toMap().value(u"name"_s).toString(), u"Ohne Typ"_s);
    EXPECT_TRUE(dialog.tagChoices().isEmpty());
    // No type is needed here: the stored title is enough.
    EXPECT_TRUE(dialog.canSave());
    EXPECT_EQ(dialog.typeHint(), QString());
    ASSERT_TRUE(dialog.save(u"Neu"_s, u"Text"_s));
    const Row event = world.db().events(id).value(0);
    EXPECT_EQ(event.value(u"title").toString(), u"Neu"_s);
    EXPECT_TRUE(isNull(event.value(u"type_id")));
    // No day was picked, so the stored moment is kept with its time of day and not cut to
    // midnight.
    EXPECT_EQ(event.value(u"happened_at").toString(), timestamp(test::fixedNow()));
}

// ---- Insiders and negative events -----------------------------------------

class PersonNotes : public PersonDetailStates, public ::testing::WithParamInterface<PersonNotesState::Kind> {};

// An entry without title or content is refused with the hint, for both kinds;
// a complete one is stored trimmed, and an edit moves it to the top.
TEST_P(PersonNotes, RefuseAnIncompleteEntryWithAHint)
{
    // Needed for the negative events; set for both kinds so that the same body serves them.
    world.db().setSetting(config::negativeEvents.key, keys::flagTrue);
    const QString id = addPerson({{u"name"_s, u"Mia"_s}});
    PersonNotesState notes(world.db());
    notes.setKind(GetParam());
    notes.setPersonId(id);
    notes.setActive(true);
    QSignalSpy messages(&notes, &PersonNotesState::message);
    // An empty id asks for a new entry; an edit further down passes the id of a stored one.
    EXPECT_FALSE(notes.save(QString(), u"Titel"_s, u"   "_s));
    EXPECT_FALSE(notes.save(QString(), u" "_s, u"Inhalt"_s));
    EXPECT_EQ(messagesOf(messages),
              QStringList(2, u"Bitte Überschrift und Inhalt ausfüllen."_s));
    EXPECT_EQ(notes.entries()->count(), 0);

    ASSERT_TRUE(notes.save(QString(), u" Erstes "_s, u" Inhalt "_s));
    // The entries are ordered by time. Without moving the clock, two saves would carry the same
    // moment and their order would be open.
    world.clock().advance(std::chrono::seconds(1));
    ASSERT_TRUE(notes.save(QString(), u"Zweites"_s, u"Mehr"_s));
    ASSERT_EQ(notes.entries()->count(), 2);
    EXPECT_EQ(notes.entries()->get(1).value(u"title"_s).toString(), u"Erstes"_s);
    EXPECT_EQ(notes.entries()->get(1).value(u"content"_s).toString(), u"Inhalt"_s);

    world.clock().advance(std::chrono::seconds(1));
    // The older entry at position 1 is saved again a second later, so it now stands at 0 with its
    // new content, and "Zweites" moves down. The removal below therefore takes the edited one.
    ASSERT_TRUE(notes.save(notes.entries()->get(1).value(u"id"_s).toString(), u"Erstes"_s, u"Neu"_s));
    EXPECT_EQ(notes.entries()->get(0).value(u"content"_s).toString(), u"Neu"_s);
    notes.remove(notes.entries()->get(0).value(u"id"_s).toString());
    EXPECT_EQ(notes.entries()->count(), 1);
}

// Both kinds run through the same steps, so a rule changed for one of them alone shows up here.
INSTANTIATE_TEST_SUITE_P(Kinds, PersonNotes,
                         ::testing::Values(PersonNotesState::Kind::Insiders, PersonNotesState::Kind::NegativeEvents));

} // namespace
} // namespace flirtdex
