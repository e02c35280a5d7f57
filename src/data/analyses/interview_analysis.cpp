// The interview analysis: every starred answer of an active person, and the
// match ranking and category ranking the page builds from them.
#include "data/analyses/interview_analysis.h"
#include "data/analyses/analysis_queries.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/store/sqlite_wrap.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Decoded texts by their UTF-8 bytes. The rows repeat a few texts many times
// (every question and category for each person who answered it): one decoded
// copy each, shared by the rows, instead of a new string per row.
class SharedTexts {
public:
    [[nodiscard]] const QString& text(QByteArrayView utf8)
    {
        const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
        auto found = _texts.find(bytes);
        if (found == _texts.end())
            found = _texts.emplace(std::string(bytes), QString::fromUtf8(utf8)).first;
        return found->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> _texts;
};

} // namespace

QList<InterviewRating> AppDatabase::interviewRatingsAnalysis()
{
    sql::Statement statement(db(), queries::interviewRatings());
    QList<InterviewRating> rows;
    SharedTexts texts;
    QByteArray personId;  // the previous row's, as stored
    while (statement.step()) {
        InterviewRating row;
        // Rows come grouped by person: a person's texts are decoded once and
        // shared by the following rows of the same person.
        const QByteArrayView id = statement.utf8(0);
        if (rows.isEmpty() || id != personId) {
            personId = id.toByteArray();
            row.personId = QString::fromUtf8(id);
            row.personName = statement.text(1);
        } else {
            row.personId = rows.last().personId;
            row.personName = rows.last().personName;
        }
        row.contactEnded = statement.int64(2) == 1;
        row.category = texts.text(statement.utf8(3));
        row.question = texts.text(statement.utf8(4));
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
