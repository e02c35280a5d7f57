#include "data/analyses/analysis_queries.h"

namespace flirtdex::queries {

using namespace Qt::StringLiterals;

const CompatibilityReads& compatibilityReads()
{
    // The members are filled in declaration order. count(*) counts all rows of a person while
    // count(rating) skips NULL stars, which keeps unrated entries out of a star mean. CROSS JOIN
    // makes SQLite take the tables in the written order.
    static const CompatibilityReads reads{
        u"SELECT r.person_id,r.value,c.min_value,c.max_value,c.position FROM rating_categories c "
        "JOIN ratings r ON r.category_id=c.id WHERE c.active=1"_s,
        // The tallies come from the index by person, question and stars alone;
        // only the question of text reads answers, one person's at a time, and
        // stops at the first answer with text. Reading every answer's text
        // (the table is twice the index) made the analysis grow faster than
        // the journal. An answer has text when it holds a character that
        // QString::trimmed() would not remove; the pattern finds the first such
        // character without copying the answer.
        u"SELECT a.person_id,count(*),count(a.rating),coalesce(sum(a.rating),0),"
        "EXISTS(SELECT 1 FROM interview_answers t CROSS JOIN interview_questions tq ON tq.id=t.question_id "
        "WHERE t.person_id=a.person_id AND tq.active=1 AND coalesce(t.answer,'') GLOB '*[^'||char(9,10,11,12,13,"
        "32,133,160,5760,8192,8193,8194,8195,8196,8197,8198,8199,8200,8201,8202,8232,8233,8239,8287,12288)||']*') "
        "FROM interview_answers a "
        "CROSS JOIN interview_questions q ON q.id=a.question_id WHERE q.active=1 GROUP BY a.person_id"_s,
        u"SELECT person_id,count(*),count(rating),coalesce(sum(rating),0) FROM events GROUP BY person_id"_s,
        u"SELECT person_id,status,progress FROM flirtdex_entries WHERE person_id IS NOT NULL "
        "ORDER BY created_at DESC"_s,
        u"SELECT DISTINCT pt.person_id FROM person_tags pt JOIN tags t ON t.id=pt.tag_id"_s,
        u"SELECT person_id,count(*) FROM negative_events GROUP BY person_id"_s,
    };
    return reads;
}

QString snapshotInsert()
{
    // A row that holds the same place and score already is left as it is:
    // the same rows as a replacement, without rewriting the day's rows on
    // every reload of the rankings.
    return u"INSERT INTO ranking_snapshots(snapshot_date,person_id,rank,score) VALUES(?1,?2,?3,?4) "
           "ON CONFLICT(snapshot_date,person_id) DO UPDATE SET rank=excluded.rank,score=excluded.score "
           "WHERE rank IS NOT excluded.rank OR score IS NOT excluded.score"_s;
}

QString newestSnapshotDay()
{
    // max() over no rows still gives one row, holding NULL, so a caller has to test the value and
    // not the row count.
    return u"SELECT max(snapshot_date) AS date FROM ranking_snapshots WHERE snapshot_date<=?1"_s;
}

QString snapshotRanks()
{
    return u"SELECT person_id,rank FROM ranking_snapshots WHERE snapshot_date=?1"_s;
}

QString snapshotRows()
{
    return u"SELECT person_id,rank,score FROM ranking_snapshots WHERE snapshot_date=?1"_s;
}

QString personSnapshots()
{
    // Both end days are included; days without a snapshot have no row.
    return u"SELECT snapshot_date,rank FROM ranking_snapshots WHERE person_id=?1 AND snapshot_date>=?2 "
           "AND snapshot_date<=?3 ORDER BY snapshot_date"_s;
}

QString interviewRatings()
{
    // An empty name becomes NULL through nullif and then "Ohne Namen". contact_ended reads as 0
    // unless the setting is 'true'. Persons who share a name have their rows mixed by question
    // position, so person_id is what tells them apart.
    return u"SELECT p.id AS person_id,coalesce(nullif(p.name,''),'Ohne Namen') AS person_name,"
           "CASE WHEN EXISTS(SELECT 1 FROM settings WHERE key='negative_events_enabled' AND value='true') "
           "THEN p.contact_ended ELSE 0 END AS contact_ended,q.category,q.question,a.rating "
           "FROM interview_answers a JOIN persons p ON p.id=a.person_id "
           "JOIN interview_questions q ON q.id=a.question_id "
           "WHERE p.deleted_at IS NULL AND a.rating IS NOT NULL ORDER BY p.name, q.position"_s;
}

const QList<CountQuery>& dashboardCounts()
{
    // Deleted persons are left out of persons and favorites, while events and goals count their
    // rows whoever they belong to.
    static const QList<CountQuery> counts = {
        {u"persons"_s, u"SELECT count(*) FROM persons WHERE deleted_at IS NULL"_s},
        {u"events"_s, u"SELECT count(*) FROM events"_s},
        {u"favorites"_s, u"SELECT count(*) FROM persons WHERE favorite=1 AND deleted_at IS NULL"_s},
        {u"goals"_s, u"SELECT count(*) FROM flirtdex_entries WHERE status='erreicht'"_s},
    };
    return counts;
}

const QList<CountQuery>& achievementCounts()
{
    // DISTINCT counts a person with three tags once, and the trim tests leave out texts that are
    // empty or only spaces.
    static const QList<CountQuery> counts = {
        {u"ratings"_s, u"SELECT count(*) FROM ratings"_s},
        {u"goals"_s, u"SELECT count(*) FROM flirtdex_entries WHERE status='erreicht'"_s},
        {u"tags"_s, u"SELECT count(*) FROM tags"_s},
        {u"customFields"_s, u"SELECT count(*) FROM custom_fields WHERE active=1"_s},
        {u"interviews"_s, u"SELECT count(*) FROM interview_answers"_s},
        {u"images"_s, u"SELECT count(*) FROM persons WHERE deleted_at IS NULL AND profile_image IS NOT NULL "
                      "AND trim(profile_image)<>''"_s},
        {u"taggedProfiles"_s, u"SELECT count(DISTINCT pt.person_id) FROM person_tags pt "
                              "INNER JOIN persons p ON p.id=pt.person_id WHERE p.deleted_at IS NULL"_s},
        {u"eventRatings"_s, u"SELECT count(*) FROM events WHERE rating IS NOT NULL"_s},
        {u"ratedProfiles"_s, u"SELECT count(DISTINCT person_id) FROM ratings"_s},
        {u"notes"_s, u"SELECT count(*) FROM persons WHERE deleted_at IS NULL AND notes IS NOT NULL "
                     "AND trim(notes)<>''"_s},
    };
    return counts;
}

} // namespace flirtdex::queries
