// flirtdex-cli rewards: earned and spent points, owned items, worn emblem.
#include "cli/cli.h"
#include "data/rewards/rewards.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

int runRewards(Context& context)
{
    context.arguments.expectEnd();
    const RewardSummary summary = context.database.rewardSummary();
    // An array from the start, so owning nothing prints [] and not null.
    Json owned = Json::array();
    for (const QString& id : summary.ownedIds)
        owned.push_back(toJson(id));
    Json object = Json::object();
    object["earned"] = summary.earned;
    object["spent"] = summary.spent;
    // Taken from the summary's own method, so the rule for the balance is not repeated here.
    object["balance"] = summary.balance();
    object["ownedIds"] = std::move(owned);
    // Null when no emblem is worn; the pointer-like access runs only after the optional was found
    // to hold an id.
    object["equippedEmblemId"] = summary.equippedEmblemId ? toJson(*summary.equippedEmblemId) : Json(nullptr);
    printJson(context.out, object);
    return 0;
}

const Registrar rewardsCommand({u"rewards"_s, QString(), runRewards});

} // namespace
} // namespace flirtdex::cli
