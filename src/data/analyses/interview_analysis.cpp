// The interview analysis: every starred answer of an active person, and the
// match ranking and category ranking the page builds from them.
#include "data/analyses/interview_analysis.h"
#include "data/analyses/analysis_queries.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

QList<InterviewRating> AppDatabase::interviewRatingsAnalysis()
{
    sql::Statement statement(db(), queries::interviewRatings());
    QList<InterviewRating> rows;
    while (statement.step()) {
        // Rows come grouped by person: repeat the previous texts instead of
        // decoding them again.
        const bool samePerson = !rows.isEmpty() && statement.text(0) == rows.last().personId;
        InterviewRating row;
        row.personId = samePerson ? rows.last().personId : statement.text(0);
        row.personName = samePerson ? rows.last().personName : statement.text(1);
        row.contactEnded = statement.int64(2) == 1;
        row.category = statement.text(3);
        row.question = statement.text(4);
        row.rating = int(statement.int64(5));
        rows.append(std::move(row));
    }
    return rows;
}

qint64 matchIndex(double average)
{
    return roundHalfAway(average * 20);
}

InterviewAnalysis summarizeInterviewRatings(const QList<InterviewRating>& rows)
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
    for (const InterviewRating& row : rows) {
        const qint64 rating = row.rating;
        auto person = personIndex.constFind(row.personId);
        if (person == personIndex.cend()) {
            person = personIndex.insert(row.personId, analysis.persons.size());
            analysis.persons.append({row.personId, row.personName, row.contactEnded, 0, 0, 0});
            personSums.append(Sum{});
        }
        personSums[*person].total += rating;
        ++personSums[*person].count;

        auto found = categoryIndex.constFind(row.category);
        if (found == categoryIndex.cend()) {
            found = categoryIndex.insert(row.category, analysis.categories.size());
            analysis.categories.append({row.category, 0});
            categorySums.append(Sum{});
        }
        categorySums[*found].total += rating;
        ++categorySums[*found].count;
    }
    for (qsizetype i = 0; i < analysis.persons.size(); ++i) {
        InterviewPersonSummary& person = analysis.persons[i];
        person.count = personSums[i].count;
        person.average = double(personSums[i].total) / personSums[i].count;
        person.matchIndex = matchIndex(person.average);
    }
    for (qsizetype i = 0; i < analysis.categories.size(); ++i)
        analysis.categories[i].average = double(categorySums[i].total) / categorySums[i].count;

    std::stable_sort(analysis.persons.begin(), analysis.persons.end(),
                     [](const auto& a, const auto& b) { return a.average > b.average; });
    std::stable_sort(analysis.categories.begin(), analysis.categories.end(),
                     [](const auto& a, const auto& b) { return a.average > b.average; });
    if (analysis.persons.size() >= 2) {
        const InterviewPersonSummary& last = analysis.persons.last();
        analysis.reflection = last.name + u" liegt aktuell bei "_s + oneDecimal(last.average)
                              + u" ★. Wenige Bewertungen sind nur ein Hinweis – ergänze weitere Fragen für ein "
                                "faireres Bild."_s;
    }
    return analysis;
}

} // namespace flirtdex
