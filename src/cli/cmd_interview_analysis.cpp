// flirtdex-cli interview-analysis: the match ranking, the categories and the
// reflection hint of the interview analysis as one JSON object.
#include "cli/cli.h"
#include "data/analyses/analyses.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

int runInterviewAnalysis(Context& context)
{
    context.arguments.expectEnd();
    // Two steps: the database delivers the ratings, and the summary derives persons, categories
    // and reflection from them, so all three rest on one read.
    const InterviewAnalysis analysis = summarizeInterviewRatings(context.database.interviewRatingsAnalysis());
    // Starts as an array, so that an analysis without persons prints [] and not null; categories
    // does the same.
    Json persons = Json::array();
    // Every inner pair begins with a string, which makes the braces one JSON object per person, in
    // the order of analysis.persons.
    for (const InterviewPersonSummary& person : analysis.persons)
        persons.push_back({{"personId", toJson(person.personId)},
                           {"name", toJson(person.name)},
                           {"contactEnded", person.contactEnded},
                           {"count", person.count},
                           {"average", person.average},
                           {"matchIndex", person.matchIndex}});
    Json categories = Json::array();
    for (const InterviewCategorySummary& category : analysis.categories)
        categories.push_back({{"name", toJson(category.name)}, {"average", category.average}});
    Json result = Json::object();
    result["persons"] = std::move(persons);
    result["categories"] = std::move(categories);
    // The member is present in either case: null stands for no reflection, so a script need not
    // test whether it exists.
    result["reflection"] = analysis.reflection ? toJson(*analysis.reflection) : Json(nullptr);
    printJson(context.out, result);
    return 0;
}

const Registrar interviewAnalysis({u"interview-analysis"_s, QString(), runInterviewAnalysis});

} // namespace
} // namespace flirtdex::cli
