#include "reward_header_state.h"

#include "data/app_database.h"
#include "data/settings_keys.h"
#include "flirtdex_app.h"
#include "data/rewards.h"

#include <QRegularExpression>

namespace flirtdex {

using namespace Qt::StringLiterals;

RewardHeaderState::RewardHeaderState(QObject* parent)
    : RewardHeaderState(AppDatabase::instance(), parent)
{
}

RewardHeaderState::RewardHeaderState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
}

void RewardHeaderState::reload()
{
    try {
        const RewardSummary summary = _database.rewardSummary();
        _balance = summary.balance();
        // The catalogue names pictures from the program folder ("assets/…").
        const auto* emblem = rewards::emblemById(summary.equippedEmblemId);
        const FlirtdexApp* app = FlirtdexApp::instance();
        _emblemSource = !emblem || !app ? QString()
                                        : app->assetUrl(QString(emblem->asset).remove(QRegularExpression(u"^assets/"_s)));
    } catch (const StoreError&) {
        return;
    }
    emit changed();
}

QString RewardHeaderState::label() const
{
    return QString::number(_balance) + u" ✦"_s;
}

} // namespace flirtdex
