#include "reward_header_state.h"

#include "data/app_database.h"
#include "data/settings_keys.h"
#include "flirtdex_app.h"
#include "store_bridge.h"

#include <QUrl>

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
        _balance = bridge::rewardBalance(_database);
        const QString asset = bridge::emblemAsset(_database.setting(keys::equippedEmblemId).value_or(QString()));
        const FlirtdexApp* app = FlirtdexApp::instance();
        _emblemSource = asset.isEmpty() || !app ? QString() : app->assetUrl(asset);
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
