// Default catalogues, the interview questionnaire and the demo world. None of
// these steps records activity or raises the change counter.
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <QStringList>

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Plain pointers to literals let the whole questionnaire be constexpr, which QString members would
// not; seedInterviewQuestions makes the QStrings when it binds them. fromUtf16 gets no length
// there, so each text must end with a zero, as literals do.
struct Question {
    const char16_t* category;
    const char16_t* text;
};

// The questionnaire: identifiers "interview_01" to "interview_50", positions 0 to 49.
constexpr std::array<Question, 50> questionnaire = {{
    {u"Vibe & Einvernehmen", u"War von Anfang an klar, dass ihr beide Bock auf den Abend hattet?"},
    {u"Vibe & Einvernehmen", u"Wie entspannt und locker war die Stimmung zwischen euch?"},
    {u"Vibe & Einvernehmen", u"Konntet ihr offen sagen, was für euch passt und was nicht?"},
    {u"Vibe & Einvernehmen", u"Wurde auf Grenzen und ein Nein jederzeit sauber Rücksicht genommen?"},
    {u"Vibe & Einvernehmen", u"Hattet ihr beide sichtbar Spaß an der gemeinsamen Zeit?"},
    {u"Vibe & Einvernehmen", u"Wie gut konntet ihr euch aufeinander einstellen?"},
    {u"Vibe & Einvernehmen", u"War die Chemie eher sofort da oder musste sie erst wachsen?"},
    {u"Vibe & Einvernehmen", u"Wie sicher und wohl hast du dich mit ihr gefühlt?"},
    {u"Vibe & Einvernehmen", u"War der Rahmen privat, entspannt und ohne unnötigen Stress?"},
    {u"Vibe & Einvernehmen", u"Würdest du sagen: gute Energie von Anfang bis Ende?"},
    {u"Küssen & Nähe", u"Wie gut hat das Küssen für euch gepasst?"},
    {u"Küssen & Nähe", u"War sie beim Küssen eher verspielt, ruhig oder direkt?"},
    {u"Küssen & Nähe", u"Wie natürlich hat sich die körperliche Nähe angefühlt?"},
    {u"Küssen & Nähe", u"Gab es einen Moment, der besonders hängen geblieben ist?"},
    {u"Küssen & Nähe", u"Wie gut hat sie auf deine Signale reagiert?"},
    {u"Küssen & Nähe", u"Wie gut hast du auf ihre Signale reagiert?"},
    {u"Küssen & Nähe", u"War die Stimmung eher romantisch, wild oder locker-verspielt?"},
    {u"Küssen & Nähe", u"Hattet ihr genug Zeit, ohne Druck in den Moment zu kommen?"},
    {u"Küssen & Nähe", u"Wie stark war das Gefühl von gegenseitiger Anziehung?"},
    {u"Küssen & Nähe", u"Hat sich die Nähe eher vertraut oder neu und aufregend angefühlt?"},
    {u"Kommunikation", u"Konntet ihr zwischendurch ehrlich miteinander reden?"},
    {u"Kommunikation", u"War sie klar darin, was sie mag und was nicht?"},
    {u"Kommunikation", u"Konntest du klar sagen, was dir gefällt?"},
    {u"Kommunikation", u"Wie gut war euer Zusammenspiel ohne viele Worte?"},
    {u"Kommunikation", u"Wurde gelacht und konnte man locker bleiben?"},
    {u"Kommunikation", u"Wie aufmerksam wart ihr beide füreinander?"},
    {u"Kommunikation", u"Gab es irgendwas, das ihr beim nächsten Mal anders absprechen würdet?"},
    {u"Kommunikation", u"War die Stimmung danach genauso entspannt wie davor?"},
    {u"Kommunikation", u"Wie respektvoll war der Umgang miteinander?"},
    {u"Kommunikation", u"Hat sie sich danach sichtbar wohl und ernst genommen gefühlt?"},
    {u"Gemeinsame Zeit", u"Wie lang hat sich der Abend für euch angefühlt: kurz, genau richtig oder lang?"},
    {u"Gemeinsame Zeit", u"War genug Abwechslung dabei oder eher ein klarer Vibe?"},
    {u"Gemeinsame Zeit", u"Wie gut war euer gemeinsames Timing?"},
    {u"Gemeinsame Zeit", u"Gab es einen Moment, bei dem ihr beide besonders im Flow wart?"},
    {u"Gemeinsame Zeit", u"Wie gut konntet ihr euch gegenseitig überraschen?"},
    {u"Gemeinsame Zeit", u"War es eher spontan oder bewusst geplant?"},
    {u"Gemeinsame Zeit", u"Wie locker war das Ganze ohne Leistungsdruck?"},
    {u"Gemeinsame Zeit", u"Hattet ihr das Gefühl, auf derselben Wellenlänge zu sein?"},
    {u"Gemeinsame Zeit", u"Wie gut hat die Stimmung bis zum Ende gehalten?"},
    {u"Gemeinsame Zeit", u"Gab es genug Raum für Pausen, Kuscheln oder einfach Quatschen?"},
    {u"Rückblick", u"Was war dein persönliches Highlight des Abends?"},
    {u"Rückblick", u"Was glaubst du, war ihr Highlight?"},
    {u"Rückblick", u"Was würdest du beim nächsten Treffen unbedingt wieder so machen?"},
    {u"Rückblick", u"Was würdest du beim nächsten Treffen entspannter oder anders angehen?"},
    {u"Rückblick", u"Wie stimmig war der Abend insgesamt auf einer Skala von 1 bis 10?"},
    {u"Rückblick", u"Hättest du Lust auf ein weiteres Treffen mit ihr? Warum?"},
    {u"Rückblick", u"Würde ein weiteres Treffen aus deiner Sicht für beide Sinn machen?"},
    {u"Rückblick", u"Was hast du aus der Begegnung für dich mitgenommen?"},
    {u"Rückblick", u"Gab es etwas, das du ihr beim nächsten Mal gern offen sagen würdest?"},
    {u"Rückblick", u"Ein Satz für dein Gedächtnis: Wie würdest du diesen Abend zusammenfassen?"},}};

// The index in each of these lists becomes the row's position: "Humor" is stored with position 2.
// The demo lists below rename by the same index, so reordering a default list also changes which
// row gets which demo name.
const QStringList defaultRatingCategories = {u"Attraktivität"_s, u"Sympathie"_s, u"Humor"_s, u"Kommunikation"_s,
                                             u"Chemie"_s, u"Zuverlässigkeit"_s, u"Gesamteindruck"_s};
const QStringList defaultStatuses = {u"Kennenlernen"_s, u"Kontakt"_s, u"Dating"_s, u"Ehemalig"_s, u"Abgeschlossen"_s};
const QStringList defaultEventTypes = {u"Kennenlernen"_s, u"Date"_s, u"Treffen"_s, u"Nachricht"_s,
                                       u"Besonderes Ereignis"_s};
const QString defaultGoalCategory = u"Dating-Ziele"_s;

// Has as many names as defaultStatuses. With a shorter list the last default names would stay
// visible in the demo world; a name beyond the last stored position would match no row and be
// dropped.
const QStringList demoStatuses = {u"Privater Kontakt"_s, u"Unverbindlich"_s, u"Wiedersehen geplant"_s, u"Pausiert"_s,
                                  u"Abgeschlossen"_s};
const QStringList demoEventTypes = {u"Privates Treffen"_s, u"Übernachtung"_s, u"Nachricht"_s,
                                    u"Grenzen besprochen"_s, u"Nachbesprechung"_s};
// Seven names, in the order of DemoPerson::ratings: the value at index 2 belongs to "Respekt &
// Consent".
const QStringList demoRatingCategories = {u"Chemie"_s, u"Kommunikation"_s, u"Respekt & Consent"_s, u"Diskretion"_s,
                                          u"Kompatibilität"_s, u"Verlässlichkeit"_s, u"Gesamteindruck"_s};
const QString demoGoalCategory = u"Private Wünsche & Erfahrungen"_s;
const QStringList demoTags = {u"diskret"_s, u"gute Kommunikation"_s, u"Grenzen geklärt"_s, u"Wiedersehen"_s,
                              u"safer Rahmen"_s, u"No-Go"_s};

struct DemoField {
    QString name;
    QString type;
};
const std::array<DemoField, 5> demoFields = {{{u"Präferenzen"_s, u"Text"_s},
                                              {u"Grenzen"_s, u"Text"_s},
                                              {u"Schutz besprochen"_s, u"Ja/Nein"_s},
                                              {u"Wiedersehen gewünscht"_s, u"Ja/Nein"_s},
                                              {u"Privater Treffpunkt"_s, u"Text"_s}}};

// The ratings carry no category of their own. seedDemo pairs them by index with the categories
// sorted by position, so the order of the numbers matters.
struct DemoPerson {
    QString name;
    QString location;
    int favorite;
    std::array<double, 7> ratings;
};
const std::array<DemoPerson, 3> demoPersons = {{
    {u"Luca Bellini"_s, u"Privater Rahmen"_s, 1, {8, 9, 10, 9, 8, 8, 9}},
    {u"Nico Romano"_s, u"Bar"_s, 0, {7, 8, 9, 8, 8, 7, 8}},
    {u"Marco Stella"_s, u"Konzert"_s, 0, {9, 8, 8, 9, 8, 9, 8}},
}};

const QString demoNotes =
    u"Vollständig erfundener, erwachsener Demo-Eintrag. Respekt, Einvernehmen und Diskretion stehen immer zuerst."_s;
const QString demoEventTitle = u"Privates Treffen"_s;
const QString demoEventDescription =
    u"Erfundener Demo-Eintrag: klare Kommunikation, gegenseitiges Einverständnis und diskreter Rahmen."_s;
const QString demoGoalTitle = u"Eine klare private Wunschliste führen"_s;
const QString demoGoalDescription = u"Erfundene Vorlage für erwachsene, respektvolle und einvernehmliche Begegnungen."_s;

// The statement must take identifier, name and position as its parameters, in that order. It is
// prepared once and run for each name, and an empty list inserts nothing. It opens no transaction,
// so the caller's decides whether the rows are kept together.
void insertNamedRows(sqlite3* db, const char* statementText, const QStringList& names)
{
    sql::Statement statement(db, statementText);
    for (int position = 0; position < names.size(); ++position) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes before the new values in each round.
        statement.reset();
        statement.bind(1, newId()).bind(2, names.at(position)).bind(3, position).run();
    }
}

// Changes only the name, so identifiers stay and rows that refer to them remain linked. With
// demoStatuses, position 2 turns from "Dating" into "Wiedersehen geplant". The update asks only
// for the position: a name the user gave that row is replaced, a position without a row is passed
// over, and rows sharing one position all get the same name.
void renameByPosition(sqlite3* db, const char* statementText, const QStringList& names)
{
    sql::Statement statement(db, statementText);
    for (int position = 0; position < names.size(); ++position) {
        statement.reset();
        statement.bind(1, names.at(position)).bind(2, position).run();
    }
}

} // namespace

// Fills the catalogues and first settings of a database that has no rating categories. That one
// table stands for all the catalogues: as soon as it holds a row, the others are not looked at,
// even if they are empty.
void AppDatabase::seed(sqlite3* db)
{
    if (sql::scalarInt(db, "SELECT count(*) FROM rating_categories") > 0)
        return;
    const QString now = nowText();
    // All inserts share one commit because the check above reads only rating_categories. If those
    // rows were stored alone, the next call would return early and the statuses, event types and
    // settings would never follow.
    sql::Transaction transaction(db);
    insertNamedRows(db, "INSERT INTO rating_categories(id,name,position) VALUES(?,?,?)", defaultRatingCategories);
    insertNamedRows(db, "INSERT INTO statuses(id,name,position) VALUES(?,?,?)", defaultStatuses);
    insertNamedRows(db, "INSERT INTO event_types(id,name,position) VALUES(?,?,?)", defaultEventTypes);
    // A list of one name gives position 0, the row that seedDemo later renames through its fixed
    // position=0.
    insertNamedRows(db, "INSERT INTO flirtdex_categories(id,name,position) VALUES(?,?,?)", {defaultGoalCategory});
    // A key that exists already keeps its value: this happens when every rating
    // category was deleted and the catalogues are added once more.
    sql::Statement setting(db, "INSERT OR IGNORE INTO settings(key,value) VALUES(?,?)");
    const std::array<std::pair<QString, QString>, 3> settings = {{{keys::onboardingComplete, keys::flagFalse},
                                                                 {config::themeMode.key, config::themeMode.fallback},
                                                                 {keys::createdAt, now}}};
    for (const auto& [key, value] : settings) {
        setting.reset();
        setting.bind(1, key).bind(2, value).run();
    }
    transaction.commit();
}

// Adds the questions whose identifiers are not there yet. The loop always offers the whole
// questionnaire and leaves it to INSERT OR IGNORE to skip the existing ones, so a database with 49
// of them gains just the missing one.
void AppDatabase::seedInterviewQuestions(sqlite3* db)
{
    // Once every question of the questionnaire is there, one count says so:
    // the 50 INSERT OR IGNOREs in a write transaction at every opening were
    // a tenth of a reopening. A question deleted since is still added back.
    const qint64 present = sql::scalarInt(db, "SELECT count(*) FROM interview_questions "
                                              "WHERE id GLOB 'interview_[0-9][0-9]' "
                                              "AND id BETWEEN 'interview_01' AND 'interview_50'");
    // BETWEEN compares text, so "interview_100" would lie in the range; the two-digit GLOB keeps
    // it out, and the range keeps out "interview_00" and "interview_51". If the questionnaire
    // grows, the upper bound in the query must grow with it, or the count never reaches the new
    // size and the inserts run on every call.
    if (present == qint64(questionnaire.size()))
        return;
    sql::Transaction transaction(db);
    // An ignored insert leaves the stored row as it is. A changed wording in the questionnaire
    // therefore reaches only databases that lack that identifier.
    sql::Statement statement(db, "INSERT OR IGNORE INTO interview_questions(id,category,question,position) VALUES(?,?,?,?)");
    for (int index = 0; index < int(questionnaire.size()); ++index) {
        const Question& question = questionnaire.at(index);
        statement.reset();
        // The identifier comes from the index, padded to two digits: index 6 gives "interview_07"
        // with position 6. Moving or inserting an entry in the middle shifts the identifiers after
        // it, and stored answers, which name their question by question_id, would then belong to
        // another text.
        statement.bind(1, u"interview_"_s + QString::number(index + 1).rightJustified(2, u'0'))
            .bind(2, QString::fromUtf16(question.category))
            .bind(3, QString::fromUtf16(question.text))
            .bind(4, index)
            .run();
    }
    transaction.commit();
}

// Turns seeded catalogues into the demo world. The renames only update, so seed must have filled
// the catalogues before. Names, tags and fields are handled on every call, while persons, ratings,
// events and the goal are added only when there is no person yet.
void AppDatabase::seedDemo(sqlite3* db)
{
    // One transaction: a failure or a crash leaves no half world (persons
    // without their ratings, a world without its goal), and the next opening
    // builds it whole.
    sql::Transaction transaction(db);
    // Counts every row, including persons with deleted_at set, so a world whose persons are merely
    // marked as deleted is not filled again.
    const bool hadPersons = sql::scalarInt(db, "SELECT count(*) FROM persons") > 0;

    renameByPosition(db, "UPDATE statuses SET name=? WHERE position=?", demoStatuses);
    renameByPosition(db, "UPDATE event_types SET name=? WHERE position=?", demoEventTypes);
    renameByPosition(db, "UPDATE rating_categories SET name=? WHERE position=?", demoRatingCategories);
    sql::Statement goalCategory(db, "UPDATE flirtdex_categories SET name=? WHERE position=0");
    goalCategory.bind(1, demoGoalCategory).run();

    {
        // Each attempt brings a new identifier, so a repeated call skips a tag only where the
        // table refuses a second one of the same name.
        sql::Statement tag(db, "INSERT OR IGNORE INTO tags(id,name) VALUES(?,?)");
        for (const QString& name : demoTags) {
            tag.reset();
            tag.bind(1, newId()).bind(2, name).run();
        }
    }

    // One custom field of any scope is enough to leave out all five, so fields the user has set up
    // are not mixed with the demo ones.
    if (sql::scalarInt(db, "SELECT count(*) FROM custom_fields") == 0) {
        sql::Statement field(db, "INSERT INTO custom_fields(id,scope,name,field_type,position) VALUES(?,'person',?,?,0)");
        for (const DemoField& demoField : demoFields) {
            field.reset();
            field.bind(1, newId()).bind(2, demoField.name).bind(3, demoField.type).run();
        }
    }

    // The commit is needed on this path too: the renames, tags and fields above belong to the same
    // transaction and would otherwise not be kept.
    if (hadPersons) {
        transaction.commit();
        return;
    }

    // The first status in table order. Without ORDER BY the query planner
    // answers from the smaller primary-key index, which gives the smallest
    // (random) identifier instead.
    QVariant statusId;
    {
        sql::Statement status(db, "SELECT id FROM statuses ORDER BY rowid LIMIT 1");
        // Without any status, statusId stays an invalid QVariant and the persons are inserted with
        // that.
        if (status.step())
            statusId = status.value(0);
    }
    QStringList categoryIds;
    {
        // The order is what links categories to values: the id at index i is paired with
        // ratings[i] of each person.
        sql::Statement categories(db, "SELECT id FROM rating_categories ORDER BY position");
        while (categories.step())
            categoryIds << categories.text(0);
    }

    const QString now = nowText();
    sql::Statement person(db, "INSERT INTO persons(id,alias,name,location,status_id,favorite,notes,created_at,updated_at) "
                              "VALUES(?,?,?,?,?,?,?,?,?)");
    sql::Statement rating(db, "INSERT INTO ratings(id,person_id,category_id,value,created_at,updated_at) VALUES(?,?,?,?,?,?)");
    sql::Statement event(db, "INSERT INTO events(id,person_id,happened_at,title,description,created_at) VALUES(?,?,?,?,?,?)");
    for (const DemoPerson& demo : demoPersons) {
        // Kept in a variable because the ratings and the event below refer to it, and because it
        // makes the alias different for each person. The person is inserted first so that those
        // rows refer to one that exists.
        const QString id = newId();
        person.reset();
        person.bindAll({id, QString(u"_anonymous_"_s + id), demo.name, demo.location, statusId, demo.favorite, demoNotes, now, now})
            .run();
        // Bounds both lists at once. With five categories left each person gets five ratings; with
        // nine, the seven values are used and the last two categories stay unrated.
        const int count = std::min<int>(int(categoryIds.size()), int(demo.ratings.size()));
        for (int index = 0; index < count; ++index) {
            rating.reset();
            rating.bindAll({newId(), id, categoryIds.at(index), demo.ratings.at(index), now, now}).run();
        }
        event.reset();
        // Names no type_id, so the event is stored with whatever that column holds by default, and
        // it happens at the same moment the world is created.
        event.bindAll({newId(), id, now, demoEventTitle, demoEventDescription, now}).run();
    }
    // Reached only when there were no persons before, so a repeated call does not add a second
    // goal. It sets neither category_id nor person_id.
    sql::Statement goal(db, "INSERT INTO flirtdex_entries(id,title,description,status,progress,created_at) VALUES(?,?,?,?,?,?)");
    goal.bindAll({newId(), demoGoalTitle, demoGoalDescription, u"aktiv"_s, 45, now}).run();
    transaction.commit();
}

} // namespace flirtdex
