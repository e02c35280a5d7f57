/*
 * Assembles SQL texts from shared fragments and leaves preparing, binding and running them to the
 * caller. The fragments refer to fixed table aliases such as p, s, e and pb, so a query that uses
 * one must give its tables the same aliases. Parameter numbers belong to the single query: the
 * same number can mean a flag in one and a text in another. The LIKE searches also need the SQL
 * function fold() on the connection. Persons in the trash are left out of the person queries, but
 * their events and goals are still read.
 */
#include "data/records/record_queries.h"
#include "data/store/schema_catalog.h"
#include "data/store/sqlite_wrap.h"

namespace flirtdex::queries {

using namespace Qt::StringLiterals;

namespace {

// The stored columns of persons, except contact_ended, which the queries
// compute from the setting.
QString storedPersonColumns()
{
    QStringList columns;
    // Taking the names from the schema lets a new column appear in the rows without a change here.
    // Leaving contact_ended out avoids two result columns of the same name.
    for (const QString& column : schema::findTable(u"persons"_s)->columns) {
        if (column != u"contact_ended"_s)
            columns << u"p."_s + sql::quoted(column);
    }
    return columns.join(u',');
}

// The score of a person: the weighted average of its ratings in active
// categories; NULL without such a rating or when their weights add up to 0.
const QString scoreColumn =
    u"(SELECT sum(r.value * c.weight) / nullif(sum(c.weight),0) FROM ratings r "
    "JOIN rating_categories c ON c.id=r.category_id WHERE r.person_id=p.id AND c.active=1) AS score"_s;

// The time of the person's newest timeline entry, NULL without one.
const QString lastContactColumn =
    u"(SELECT max(e.happened_at) FROM events e WHERE e.person_id=p.id) AS last_contact"_s;

// The flag's parameter is passed in because its number differs: ?2 in persons(), ?1 in
// personById(). With the flag at 0, contact_ended reads 0 whatever is stored. For the score,
// ratings 8 with weight 1 and 5 with weight 2 give 18 / 3 = 6.
QString personColumns(const QString& enabledParameter)
{
    return storedPersonColumns() + u",CASE WHEN "_s + enabledParameter
           + u" THEN p.contact_ended ELSE 0 END AS contact_ended,s.name AS status_name,"_s + scoreColumn + u',' + lastContactColumn;
}

// A subquery instead of a join keeps one row per event however many tags it has. Without tags the
// result is NULL.
const QString tagNamesOfEvent =
    u"(SELECT group_concat(tags.name, ', ') FROM event_tags et JOIN tags ON tags.id=et.tag_id "
    "WHERE et.event_id=e.id) AS tag_names"_s;

const QString tagNamesOfGoal =
    u"(SELECT group_concat(tags.name, ', ') FROM flirtdex_tags pt JOIN tags ON tags.id=pt.tag_id "
    "WHERE pt.flirtdex_id=pb.id) AS tag_names"_s;

} // namespace

// SQLite sorts NULL below every number, so in the ranking persons without a score come last. The
// id as final key keeps the order of otherwise equal persons fixed.
QString persons(bool rankingOrder, bool withGoalCount, bool matching)
{
    // Each optional piece brings its own comma or closing blank, so the text stays valid SQL with
    // any of them left out.
    return u"SELECT "_s + personColumns(u"?2"_s)
           + (withGoalCount ? u",(SELECT count(*) FROM flirtdex_entries f WHERE f.person_id=p.id AND "
                              "f.status='erreicht') AS completed_flirtdex_count"_s
                            : QString())
           + u" FROM persons p LEFT JOIN statuses s ON s.id=p.status_id "
             "WHERE p.deleted_at IS NULL "_s
           + (matching ? u"AND (fold(coalesce(p.name,'')) LIKE ?1 OR fold(coalesce(p.notes,'')) LIKE ?1) "_s : QString())
           + (rankingOrder ? u"ORDER BY score DESC, p.favorite DESC, lower(coalesce(p.name,'')) ASC, p.id ASC"_s
                           : u"ORDER BY p.updated_at DESC"_s);
}

QString personById()
{
    return u"SELECT "_s + personColumns(u"?1"_s)
           + u" FROM persons p LEFT JOIN statuses s ON s.id=p.status_id WHERE p.id=?2 AND p.deleted_at IS NULL "
             "LIMIT 1"_s;
}

namespace {

// Every event is read in the table's own order and sorted in memory: in the
// order of the date index each row is a seek into a table far larger than
// the page cache (400,000 entries took 2.4 s that way, 1.4 s so). Equal dates
// keep the order of that index, the later row first.
const QString allEventsNewestFirst =
    u" FROM events e NOT INDEXED JOIN persons p ON p.id=e.person_id "_s;
// Shared by the full and the limited list, so that newestEvents() returns exactly the first rows
// of events(false), even among equal dates.
const QString newestFirst = u"ORDER BY e.happened_at DESC, e.rowid DESC"_s;

// Only a NULL name is replaced by ?2; an empty one stays empty here, unlike in the search queries.
const QString eventColumns = u"SELECT e.*,coalesce(p.name,?2) AS person_name,"
                             "CASE WHEN ?1 THEN p.contact_ended ELSE 0 END AS contact_ended,t.name AS type_name,"_s
                             + tagNamesOfEvent;
// Events without a type stay in the list, with type_name NULL.
const QString eventTypes = u"LEFT JOIN event_types t ON t.id=e.type_id "_s;

} // namespace

QString events(bool forPerson)
{
    // One person's entries come through the person's index in its order.
    if (forPerson) {
        // Only this form has a ?3, so the caller binds three values here and two for the full
        // list.
        return eventColumns + u" FROM events e JOIN persons p ON p.id=e.person_id "_s + eventTypes
               + u"WHERE e.person_id=?3 ORDER BY e.happened_at DESC"_s;
    }
    return eventColumns + allEventsNewestFirst + eventTypes + newestFirst;
}

// ?3 is the row limit here, not the person id as in events(true).
QString newestEvents()
{
    // A few rows: the date index finds them with a seek each.
    return eventColumns + u" FROM events e JOIN persons p ON p.id=e.person_id "_s + eventTypes + newestFirst
           + u" LIMIT ?3"_s;
}

QString eventsPerYear()
{
    // A time beginning "2024-05" counts under "2024". Years without events give no row, and
    // without an ORDER BY the caller cannot rely on their order.
    return u"SELECT substr(e.happened_at,1,4) AS year,count(*) AS count "
           "FROM events e JOIN persons p ON p.id=e.person_id GROUP BY year"_s;
}

// The parameters are swapped against events(): ?1 is the text for a missing name and ?2 the flag.
QString eventFacts()
{
    return u"SELECT e.person_id,e.title,e.rating,e.happened_at,coalesce(p.name,?1) AS person_name,"
           "CASE WHEN ?2 THEN p.contact_ended ELSE 0 END AS contact_ended"_s
           + allEventsNewestFirst + newestFirst;
}

QString flirtdex(bool forPerson)
{
    if (forPerson) {
        return u"SELECT pb.*,fc.name AS category_name,"_s + tagNamesOfGoal
               + u" FROM flirtdex_entries pb LEFT JOIN flirtdex_categories fc ON fc.id=pb.category_id "
                 "WHERE pb.person_id=?1 ORDER BY pb.created_at DESC"_s;
    }
    // Both LEFT JOINs keep goals that have no category or no person; an inner join would drop them
    // from the list.
    return u"SELECT pb.*,fc.name AS category_name,p.name AS person_name,"_s + tagNamesOfGoal
           + u" FROM flirtdex_entries pb LEFT JOIN flirtdex_categories fc ON fc.id=pb.category_id "
             "LEFT JOIN persons p ON p.id=pb.person_id ORDER BY pb.created_at DESC"_s;
}

QString searchAll()
{
    // The column names of the whole union come from its first SELECT. There nullif turns an empty
    // name into NULL, so that coalesce replaces it with ?2 as well.
    return u"SELECT kind,id,title,detail FROM ("
           "SELECT 'Person' AS kind,p.id AS id,coalesce(nullif(p.name,''),?2) AS title,"
           "coalesce(p.notes,'') AS detail FROM persons p "
           "WHERE p.deleted_at IS NULL AND (fold(coalesce(p.name,'')) LIKE ?1 OR fold(coalesce(p.notes,'')) LIKE ?1) "
           "UNION ALL "
           "SELECT 'Flirtdex',f.id,f.title,coalesce(f.description,'') FROM flirtdex_entries f "
           "WHERE fold(f.title) LIKE ?1 OR fold(coalesce(f.description,'')) LIKE ?1 "
           "UNION ALL "
           "SELECT 'Timeline',e.id,e.title,coalesce(p.name,?2) || ' · ' || coalesce(e.description,'') "
           "FROM events e JOIN persons p ON p.id=e.person_id "
           "WHERE fold(e.title) LIKE ?1 OR fold(coalesce(e.description,'')) LIKE ?1"
           ") ORDER BY CASE kind WHEN 'Person' THEN 0 WHEN 'Flirtdex' THEN 1 ELSE 2 END, title"_s;
}

// Splits each index rowid back into record and kind: 42 is record 42/8 = 5 of kind 42%8 = 2, a
// goal. MATERIALIZED runs the full-text match once, though six branches read its result.
QString searchIndex()
{
    // The number k is the stored kind, while o is the display order, and they differ: events are
    // k=1 but o=2. Each branch fills t1 to t3 with NULL where it has fewer texts, since a union
    // needs equal column counts. A 0 in ?3 or ?4 empties its whole branch.
    return QString::fromUtf8(
    "WITH h AS MATERIALIZED (SELECT rowid/8 AS r, rowid%8 AS k FROM search_index WHERE search_index MATCH ?1) "
    "SELECT kind,id,title,detail,person_id,t1 AS field,t2 AS snippet,t3 AS marked FROM ("
    "SELECT 0 AS o,'Person' AS kind,p.id AS id,coalesce(nullif(p.name,''),?2) AS title,"
    "coalesce(p.notes,'') AS detail,p.id AS person_id,p.name AS t1,p.location AS t2,p.notes AS t3 "
    "FROM h JOIN persons p ON p.rowid=h.r WHERE h.k=0 AND p.deleted_at IS NULL "
    "UNION ALL "
    "SELECT 1,'Flirtdex',g.id,g.title,coalesce(g.description,''),"
    "(SELECT id FROM persons WHERE id=g.person_id AND deleted_at IS NULL),g.title,g.description,NULL "
    "FROM h JOIN flirtdex_entries g ON g.rowid=h.r WHERE h.k=2 "
    "UNION ALL "
    "SELECT 2,'Timeline',e.id,e.title,coalesce(p.name,?2) || ' · ' || coalesce(e.description,''),"
    "CASE WHEN p.deleted_at IS NULL THEN p.id END,e.title,e.description,NULL "
    "FROM h JOIN events e ON e.rowid=h.r JOIN persons p ON p.id=e.person_id WHERE h.k=1 "
    "UNION ALL "
    "SELECT 3,'Insider',i.id,i.title,coalesce(nullif(p.name,''),?2) || ' · ' || i.content,"
    "CASE WHEN p.deleted_at IS NULL THEN p.id END,i.title,i.content,NULL "
    "FROM h JOIN personal_insiders i ON i.rowid=h.r JOIN persons p ON p.id=i.person_id WHERE h.k=3 AND ?3 "
    "UNION ALL "
    "SELECT 4,'Negatives Ereignis',n.id,n.title,coalesce(nullif(p.name,''),?2) || ' · ' || n.content,"
    "CASE WHEN p.deleted_at IS NULL THEN p.id END,n.title,n.content,NULL "
    "FROM h JOIN negative_events n ON n.rowid=h.r JOIN persons p ON p.id=n.person_id WHERE h.k=4 AND ?4 "
    "UNION ALL "
    "SELECT 5,'Interview',a.id,q.question,coalesce(nullif(p.name,''),?2) || ' · ' || a.answer,"
    "CASE WHEN p.deleted_at IS NULL THEN p.id END,a.answer,NULL,NULL "
    "FROM h JOIN interview_answers a ON a.rowid=h.r JOIN interview_questions q ON q.id=a.question_id "
    "JOIN persons p ON p.id=a.person_id WHERE h.k=5"
    ") ORDER BY o,title");
}

QString earnedPoints()
{
    // The sum over an empty table is NULL, which coalesce turns into 0.
    return u"SELECT coalesce(sum(points),0) FROM activity_log"_s;
}

} // namespace flirtdex::queries
