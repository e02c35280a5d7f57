#include "shell/reward_header_state.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "controls/flirtdex_app.h"
#include "data/rewards/rewards.h"
#include "states/when_done.h"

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
    // One read at a time: a reload asked for while it runs is taken up when
    // it ends, from the change counter.
    if (_reading || _readAt == _database.changes())
        return;
    _readAt = _database.changes();
    _reading = true;
    whenDone(_database.readInBackground([](AppDatabase& database) { return database.rewardSummary(); }), this,
             [this](QFuture<RewardSummary> reading) {
                 _reading = false;
                 if (_readAt != _database.changes()) {
                     reload();  // the answer is already old
                     return;
                 }
                 try {
                     apply(reading.result());
                 } catch (const StoreError&) {
                     _readAt = -1;  // the display keeps what it showed; the next reload tries again
                 }
             });
}

void RewardHeaderState::apply(const RewardSummary& summary)
{
    _balance = summary.balance();
    // The catalogue names pictures from the program folder ("assets/…").
    const auto* emblem = rewards::emblemById(summary.equippedEmblemId);
    const FlirtdexApp* app = FlirtdexApp::instance();
    _emblemSource = !emblem || !app ? QString()
                                    : app->assetUrl(QString(emblem->asset).remove(QRegularExpression(u"^assets/"_s)));
    emit changed();
}

QString RewardHeaderState::label() const
{
    return QString::number(_balance) + u" ✦"_s;
}

} // namespace flirtdex
