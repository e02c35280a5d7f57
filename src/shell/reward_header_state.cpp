/*
 * Turns the store's reward summary into the two values the title bar binds to. startRead passes a
 * query and a receiver to the base class's read; the answer reaches apply, which replaces balance
 * and picture together and then emits changed once, even when both stayed the same.
 */
#include "shell/reward_header_state.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "controls/flirtdex_app.h"
#include "data/rewards/rewards.h"

#include <QRegularExpression>

namespace flirtdex {

using namespace Qt::StringLiterals;

RewardHeaderState::RewardHeaderState(QObject* parent)
    : RewardHeaderState(AppDatabase::instance(), parent)
{
}

RewardHeaderState::RewardHeaderState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(ChangeTopic::Rewards | ChangeTopic::World, parent, &database)
{
}

void RewardHeaderState::startRead()
{
    read([](StoreReader store) { return store.rewardSummary(); },
         [this](const RewardSummary& summary) { apply(summary); });
}

void RewardHeaderState::apply(const RewardSummary& summary)
{
    _balance = summary.balance();
    // The catalogue names pictures from the program folder ("assets/…").
    const auto* emblem = rewards::emblemById(summary.equippedEmblemId);
    const FlirtdexApp* app = FlirtdexApp::instance();
    // Only a leading "assets/" is cut: "assets/a/b.png" reaches assetUrl as "a/b.png". An unknown
    // emblem id or a missing app instance gives an empty string.
    _emblemSource = !emblem || !app ? QString()
                                    : app->assetUrl(QString(emblem->asset).remove(QRegularExpression(u"^assets/"_s)));
    emit changed();
}

QString RewardHeaderState::label() const
{
    return QString::number(_balance) + u" ✦"_s;
}

} // namespace flirtdex
