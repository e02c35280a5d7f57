// flirtdex-cli compatibility: one JSON line per compatibility profile, best first.
#include "cli/cli.h"
#include "data/analyses/analyses.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// Starts from an explicit array, so an empty list prints as [] and a reader of the output can loop
// over it without a null check.
Json texts(const QStringList& lines)
{
    Json list = Json::array();
    for (const QString& line : lines)
        list.push_back(toJson(line));
    return list;
}

// Takes no arguments: a stray word is refused before the analysis runs. The lines keep the order
// in which compatibilityAnalysis() gives the profiles; nothing is sorted here.
int runCompatibility(Context& context)
{
    context.arguments.expectEnd();
    for (const CompatibilityProfile& profile : context.database.compatibilityAnalysis()) {
        Json factors = Json::array();
        // The braces hold pairs that each begin with a string, so every factor becomes one JSON
        // object with four keys, not a nested array.
        for (const CompatibilityFactor& factor : profile.factors)
            factors.push_back({{"label", toJson(factor.label)},
                               {"detail", toJson(factor.detail.german())},
                               {"weight", factor.weight},
                               {"value", factor.value}});
        Json line = Json::object();
        line["personId"] = toJson(profile.personId);
        line["name"] = toJson(profile.name);
        line["score"] = profile.score;
        line["dataBasis"] = profile.dataBasis;
        line["contactEnded"] = profile.contactEnded;
        // Moved, not copied: factors is built anew for each profile and not read again after this.
        line["factors"] = std::move(factors);
        line["strengths"] = texts(germanTexts(profile.strengths));
        line["frictions"] = texts(germanTexts(profile.frictions));
        line["missing"] = texts(germanTexts(profile.missing));
        printJson(context.out, line);
    }
    return 0;
}

const Registrar compatibility({u"compatibility"_s, QString(), runCompatibility});

} // namespace
} // namespace flirtdex::cli
