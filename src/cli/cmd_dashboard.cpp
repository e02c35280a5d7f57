// flirtdex-cli dashboard / achievements: the dashboard counts and the
// achievement metrics with the number of unlocked levels.
#include "cli/cli.h"
#include "data/analyses/analyses.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// Each count's key becomes a member name, so a repeated key keeps only its last value. Empty
// counts print as {} and not null, because the object is created before the loop.
Json countsJson(const Counts& counts)
{
    Json object = Json::object();
    for (const NamedCount& count : counts)
        object[count.key.toStdString()] = count.value;
    return object;
}

int runDashboard(Context& context)
{
    context.arguments.expectEnd();
    printJson(context.out, countsJson(context.database.dashboard()));
    return 0;
}

int runAchievements(Context& context)
{
    context.arguments.expectEnd();
    const Counts metrics = context.database.achievements();
    // Worked out from the same metrics that are printed, so one query serves both parts and they
    // cannot disagree.
    const AchievementBoard board = achievementBoard(metrics);
    Json result = Json::object();
    result["metrics"] = countsJson(metrics);
    result["unlocked"] = board.unlocked;
    result["total"] = board.levels.size();
    printJson(context.out, result);
    return 0;
}

// Constructed during static initialisation; main then finds the command by this name in
// cli::commands().
const Registrar dashboard({u"dashboard"_s, QString(), runDashboard});
const Registrar achievements({u"achievements"_s, QString(), runAchievements});

} // namespace
} // namespace flirtdex::cli
