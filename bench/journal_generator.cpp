/*
 * Fills a journal database with random but plausible rows, all inside one transaction. One
 * generator started from the seed supplies the draws, so their order decides which data a seed
 * gives. Catalogue ids are read first; then tags and persons go in, and their ids are kept in
 * lists that ratings, events, answers and goals refer to. The optional ranking history comes after
 * these, because it starts from the scores read back from the store.
 */
#include "journal_generator.h"

#include "data/app_database.h"
#include "data/rewards/rewards.h"
#include "data/store/sqlite_wrap.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <vector>

namespace flirtdex::bench {

using namespace Qt::StringLiterals;

// Starts from the default sizes and multiplies only persons and goals. The per-person counts stay,
// yet their totals grow with the persons: factor 3 gives 6,000 persons and, at 20 each, 120,000
// events. snapshotDays stays 0.
JournalSize JournalSize::scaled(int factor)
{
    JournalSize size;
    size.persons *= factor;
    size.goals *= factor;
    return size;
}

namespace {

// The length and order of these lists are part of what a seed produces: adding or moving an entry
// changes the generated text.
const std::array<QString, 16> firstNames = {u"Anna"_s, u"Bea"_s, u"Clara"_s, u"Dana"_s, u"Elena"_s, u"Fiona"_s,
                                            u"Greta"_s, u"Hanna"_s, u"Ida"_s, u"Jana"_s, u"Kira"_s, u"Lea"_s,
                                            u"Mara"_s, u"Nora"_s, u"Paula"_s, u"Zoe"_s};
const std::array<QString, 6> places = {u"Bar"_s, u"Konzert"_s, u"Uni"_s, u"Arbeit"_s, u"Party"_s, u"App"_s};
const std::array<QString, 5> eventTitles = {u"Date"_s, u"Kaffee"_s, u"Kino"_s, u"Abendessen"_s, u"Spaziergang"_s};

// Draws an index from 0 to size - 1 with equal chance. The list must hold at least one entry,
// since at() has no valid index in an empty one.
QString pick(QRandomGenerator& random, const auto& list)
{
    return list.at(random.bounded(int(list.size())));
}

// A moment within the six years before end (the store's now), so that the
// months the statistics chart shows hold entries too.
QString randomMoment(QRandomGenerator& random, TimePoint end)
{
    // 189,216,000 seconds. The draw stays below this, so the whole seconds end at least one second
    // before end, and the added 0 to 999 milliseconds can't reach it.
    const qint64 spanSeconds = 6LL * 365 * 24 * 3600;
    return timestamp(end - std::chrono::seconds(spanSeconds) + std::chrono::seconds(random.bounded(spanSeconds)) +
                     std::chrono::microseconds(random.bounded(1000) * 1000));
}

// Collects the first column of the result as text, in row order, so the caller's ORDER BY decides
// the order of the list.
QStringList columnIds(sqlite3* db, const char* query)
{
    QStringList ids;
    sql::Statement statement(db, query);
    while (statement.step())
        ids << statement.text(0);
    return ids;
}

} // namespace

void generateJournal(AppDatabase& database, const JournalSize& size, quint32 seed)
{
    QRandomGenerator random(seed);
    sqlite3* db = database.db();
    const QStringList statuses = columnIds(db, "SELECT id FROM statuses ORDER BY position");
    const QStringList categories = columnIds(db, "SELECT id FROM rating_categories ORDER BY position");
    const QStringList types = columnIds(db, "SELECT id FROM event_types ORDER BY position");
    const QStringList questions = columnIds(db, "SELECT id FROM interview_questions ORDER BY position");
    const QString now = database.nowText();
    const TimePoint end = database.now();

    // Without a surrounding transaction SQLite would commit each insert on its own, which is very
    // slow for this many rows.
    sql::Transaction transaction(db);
    sql::Statement activity(db, "INSERT INTO activity_log(id,action,points,created_at) VALUES(?,?,?,?)");
    // Adds the activity row that belongs to a record, with that record's own timestamp. The one
    // prepared statement is shared by the calls; SQLite takes new bindings only after a reset,
    // hence the reset before each use, here and in the loops below.
    const auto log = [&](QStringView action, const QString& at) {
        activity.reset();
        activity.bindAll({newId(), action.toString(), rewards::pointsFor(action), at}).run();
    };

    QStringList tags;
    {
        sql::Statement tag(db, "INSERT INTO tags(id,name) VALUES(?,?)");
        for (int index = 0; index < size.tags; ++index) {
            tags << newId();
            tag.reset();
            tag.bind(1, tags.last()).bind(2, u"tag "_s + QString::number(index)).run();
        }
    }

    QStringList persons;
    sql::Statement person(db, "INSERT INTO persons(id,alias,name,location,status_id,favorite,notes,created_at,"
                              "updated_at,deleted_at,contact_ended) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    for (int index = 0; index < size.persons; ++index) {
        const QString id = newId();
        persons << id;
        const QString created = randomMoment(random, end);
        const QString name = pick(random, firstNames) + u' ' + QString::number(index);
        const QString notes = u"Kennengelernt: "_s + pick(random, places) + u", mag "_s + pick(random, eventTitles);
        person.reset();
        // Values in a braced list are evaluated left to right, so reordering them also reorders
        // the draws. The id inside the alias keeps aliases distinct. Index 19, 39, 59 and so on
        // get a deletion time: 100 of 2,000 persons.
        person
            .bindAll({id, QString(u"_anonymous_"_s + id), name, pick(random, places), pick(random, statuses),
                      random.bounded(10) == 0 ? 1 : 0, notes, created, randomMoment(random, end),
                      index % 20 == 19 ? QVariant(now) : QVariant(), random.bounded(8) == 0 ? 1 : 0})
            .run();
        log(rewards::actions::personAdded, created);
    }

    sql::Statement rating(db, "INSERT INTO ratings(id,person_id,category_id,value,created_at,updated_at) "
                              "VALUES(?,?,?,?,?,?)");
    sql::Statement event(db, "INSERT INTO events(id,person_id,type_id,happened_at,title,description,rating,"
                             "created_at) VALUES(?,?,?,?,?,?,?,?)");
    sql::Statement eventTag(db, "INSERT OR IGNORE INTO event_tags(event_id,tag_id) VALUES(?,?)");
    sql::Statement answer(db, "INSERT INTO interview_answers(id,person_id,question_id,answer,rating,updated_at) "
                              "VALUES(?,?,?,?,?,?)");
    for (const QString& personId : std::as_const(persons)) {
        // Walks the categories in order, so a person gets at most one rating per category, and
        // fewer than ratingsPerPerson when the store has fewer categories.
        for (int index = 0; index < size.ratingsPerPerson && index < categories.size(); ++index) {
            const QString at = randomMoment(random, end);
            rating.reset();
            // The upper bound is exclusive: whole values from 1 to 10.
            rating.bindAll({newId(), personId, categories.at(index), double(random.bounded(1, 11)), at, at}).run();
            log(rewards::actions::ratingSaved, at);
        }
        for (int index = 0; index < size.eventsPerPerson; ++index) {
            const QString id = newId();
            const QString at = randomMoment(random, end);
            event.reset();
            // About a quarter of the events have no type and a third no rating, so the null cases
            // occur too; the other ratings run from 1 to 5.
            event
                .bindAll({id, personId, random.bounded(4) == 0 ? QVariant() : QVariant(pick(random, types)), at,
                          pick(random, eventTitles), QString(u"Schöner Abend in der "_s + pick(random, places)),
                          random.bounded(3) == 0 ? QVariant() : QVariant(random.bounded(1, 6)), at})
                .run();
            // Draws zero to three tags. The same tag can come up twice for one event; OR IGNORE
            // skips a row that breaks a uniqueness constraint instead of failing, so an event may
            // end up with fewer tags than draws.
            for (int tag = random.bounded(4); tag > 0; --tag) {
                eventTag.reset();
                eventTag.bind(1, id).bind(2, pick(random, tags)).run();
            }
            log(rewards::actions::timelineAdded, at);
        }
        // Taking the questions by index gives a person at most one answer to each, and stops early
        // when there are fewer questions than asked for.
        for (int index = 0; index < size.answersPerPerson && index < questions.size(); ++index) {
            const QString at = randomMoment(random, end);
            answer.reset();
            answer
                .bindAll({newId(), personId, questions.at(index), QString(u"Antwort "_s + QString::number(index)),
                          random.bounded(2) == 0 ? QVariant() : QVariant(random.bounded(1, 6)), at})
                .run();
            log(rewards::actions::interviewSaved, at);
        }
    }

    sql::Statement goal(db, "INSERT INTO flirtdex_entries(id,title,description,status,priority,progress,person_id,"
                            "created_at,completed_at) VALUES(?,?,?,?,?,?,?,?,?)");
    for (int index = 0; index < size.goals; ++index) {
        // Drawn once and used for status, progress and completion time, so that these agree: a
        // reached goal has 100 and a completion time, an active one 0 and null.
        const bool reached = random.bounded(3) == 0;
        const QString at = randomMoment(random, end);
        goal.reset();
        goal.bindAll({newId(), QString(u"Ziel "_s + QString::number(index)), QString(u"Ein Date im "_s + pick(random, places)),
                      reached ? u"erreicht"_s : u"aktiv"_s, random.bounded(1, 5), reached ? 100 : 0,
                      random.bounded(2) == 0 ? QVariant() : QVariant(pick(random, persons)), at,
                      reached ? QVariant(at) : QVariant()})
            .run();
        log(rewards::actions::flirtdexAdded, at);
    }

    // These draws come after all the others, so for one seed the number of snapshot days doesn't
    // alter the random choices made above.
    if (size.snapshotDays > 0) {
        // Today's scores, walked back day by day: each day some persons'
        // scores were a little different, so the places move as they would
        // with ratings changed now and then, and the newest history is close
        // to today's ranking.
        QStringList ranked;
        std::vector<double> scores;
        for (const Row& row : database.persons({}, true)) {
            if (row.value(u"score"_s).isNull())
                continue;
            // ranked and scores are filled in step: the same index means the same person in both.
            // Persons without a score are left out of both.
            ranked << row.value(u"id"_s).toString();
            scores.push_back(row.value(u"score"_s).toDouble());
        }
        // Holds indexes into ranked and scores. Only this list is sorted, so the pairing of those
        // two stays intact.
        std::vector<int> order(ranked.size());
        for (std::size_t index = 0; index < order.size(); ++index)
            order[index] = int(index);
        sql::Statement snapshot(db, "INSERT INTO ranking_snapshots(snapshot_date,person_id,rank,score) VALUES(?,?,?,?)");
        const TimePoint today = database.now();
        for (int daysAgo = 1; daysAgo <= size.snapshotDays; ++daysAgo) {
            for (double& score : scores) {
                // About one score in ten moves per day, by -0.5 up to just under +0.5, within 1 to
                // 10. For example, 9.8 with a draw of 0.9 gives 10.2, which is cut to 10.0.
                if (random.bounded(10) == 0)
                    score = std::clamp(score + random.bounded(1.0) - 0.5, 1.0, 10.0);
            }
            // Highest score first. The order carries over from the previous pass, and the stable
            // sort leaves equal scores in it, so ties don't swap places from day to day.
            std::stable_sort(order.begin(), order.end(), [&scores](int left, int right) { return scores[left] > scores[right]; });
            const QString day = dateKey(today - std::chrono::hours(24) * daysAgo);
            for (std::size_t place = 0; place < order.size(); ++place) {
                snapshot.reset();
                // Ranks start at 1. If order begins with 2, rank 1 goes to ranked[2] with
                // scores[2].
                snapshot.bindAll({day, ranked.at(order[place]), qint64(place + 1), scores[order[place]]}).run();
            }
        }
    }

    sql::Statement purchase(db, "INSERT INTO store_purchases(item_id,purchased_at) VALUES(?,?)");
    purchase.bind(1, u"spark_crown"_s).bind(2, now).run();
    // Must stay last: the inserts above take lasting effect only with this commit.
    transaction.commit();
}

} // namespace flirtdex::bench
