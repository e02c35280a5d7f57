// The interview analysis: every starred answer of an active person, and the
// match ranking and category ranking the page builds from them.
#include "data/interview_analysis.h"
#include "data/analysis_queries.h"
#include "data/analysis_text.h"
#include "data/app_database.h"
#include "data/sqlite_wrap.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

Rows AppDatabase::interviewRatingsAnalysis()
{
    sql::Statement statement(db(), queries::interviewRatings());
    return statement.rows();
}

// Five stars are 100 percent, so one star is worth 20 points.
qint64 matchIndex(double average)
{
    return roundHalfAway(average * 20);
}

// A single pass keeps whole-number sums in two lists that run parallel to the persons and
// categories of the result. Averages follow once the last row is read, and the sorting comes at
// the very end, because it breaks the shared positions. Without rows both lists stay empty and no
// reflection is set.
InterviewAnalysis summarizeInterviewRatings(const Rows& rows)
{
    struct Sum {
        qint64 total = 0;
        int count = 0;
    };
    InterviewAnalysis analysis;
    QList<Sum> personSums;
    QList<Sum> categorySums;
    QHash<QString, qsizetype> personIndex;
    QHash<QString, qsizetype> categoryIndex;
    for (const Row& row : rows) {
        const qint64 rating = row.value(u"rating"_s).toLongLong();
        const QString personId = row.value(u"person_id"_s).toString();
        auto person = personIndex.constFind(personId);
        if (person == personIndex.cend()) {
            // The size before the append is the position of the new entry, so the insert into the
            // index has to come first. The name and the contact flag come from the person's first
            // row.
            person = personIndex.insert(personId, analysis.persons.size());
            analysis.persons.append({personId, row.value(u"person_name"_s).toString(),
                                     row.value(u"contact_ended"_s).toLongLong() == 1, 0, 0, 0});
            personSums.append(Sum{});
        }
        personSums[*person].total += rating;
        ++personSums[*person].count;

        const QString category = row.value(u"category"_s).toString();
        auto found = categoryIndex.constFind(category);
        if (found == categoryIndex.cend()) {
            found = categoryIndex.insert(category, analysis.categories.size());
            analysis.categories.append({category, 0});
            categorySums.append(Sum{});
        }
        categorySums[*found].total += rating;
        ++categorySums[*found].count;
    }
    // An entry exists only because a row created it, so no count is 0 here. Ratings 5, 4 and 4
    // give 13 / 3 = 4.33 and a match index of 87.
    for (qsizetype i = 0; i < analysis.persons.size(); ++i) {
        InterviewPersonSummary& person = analysis.persons[i];
        person.count = personSums[i].count;
        person.average = double(personSums[i].total) / personSums[i].count;
        person.matchIndex = matchIndex(person.average);
    }
    for (qsizetype i = 0; i < analysis.categories.size(); ++i)
        analysis.categories[i].average = double(categorySums[i].total) / categorySums[i].count;

    // From here on personSums and personIndex no longer fit the order of the persons.
    std::stable_sort(analysis.persons.begin(), analysis.persons.end(),
                     [](const auto& a, const auto& b) { return a.average > b.average; });
    std::stable_sort(analysis.categories.begin(), analysis.categories.end(),
                     [](const auto& a, const auto& b) { return a.average > b.average; });
    // After the sort the last person has the lowest average; among equals it is the one that
    // occurred last.
    if (analysis.persons.size() >= 2) {
        const InterviewPersonSummary& last = analysis.persons.last();
        analysis.reflection = last.name + u" liegt aktuell bei "_s + oneDecimal(last.average)
                              + u" ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen für ein "
                                "faireres Bild."_s;
    }
    return analysis;
}

} // namespace flirtdex
