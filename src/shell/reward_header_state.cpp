#include "reward_header_state.h"

#include "data/app_database.h"
#include "data/settings_keys.h"
#include "flirtdex_app.h"
#include "data/rewards.h"
#include "when_done.h"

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
    const int request = ++_request;
    whenDone(_database.readInBackground([](AppDatabase& database) { return database.rewardSummary(); }), this,
             [this, request](QFuture<RewardSummary> reading) {
                 if (request != _request)
                     return;
                 RewardSummary summary;
                 try {
                     summary = reading.result();
                 } catch (const StoreError&) {
                     return;  // the display keeps what it showed
                 }
                 _balance = summary.balance();
                 // The catalogue names pictures from the program folder ("assets/…").
                 const auto* emblem = rewards::emblemById(summary.equippedEmblemId);
                 const FlirtdexApp* app = FlirtdexApp::instance();
                 _emblemSource = !emblem || !app ? QString()
                                                 : app->assetUrl(QString(emblem->asset).remove(QRegularExpression(u"^assets/"_s)));
                 emit changed();
             });
}

QString RewardHeaderState::label() const
{
    return QString::number(_balance) + u" ✦"_s;
}

} // namespace flirtdex
