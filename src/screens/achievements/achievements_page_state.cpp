/*
 * Turns the achievement board, computed from the store's metrics, into the row model and headline
 * that the page shows. startRead() hands the base class two functions: the first builds the board
 * from a store reader, the second converts it with achievementRows(), fills the model and the
 * headline, and only then signals the change.
 */
#include "screens/achievements/achievements_page_state.h"

#include <QColor>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The metrics count persons, ratings, timeline, goals, tags, custom fields,
// interview answers and backup files; a backup raises no topic of its own
// but the world topic after a restore.
constexpr ChangeTopics achievementTopics = ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals
                                           | ChangeTopic::Details | ChangeTopic::Ratings | ChangeTopic::Catalogue
                                           | ChangeTopic::Interview | ChangeTopic::Settings
                                           | ChangeTopic::Rewards | ChangeTopic::World;

} // namespace

Rows achievementRows(const AchievementBoard& board)
{
    Rows rows;
    rows.reserve(board.levels.size());
    // The key joins metric and target, so several levels of one metric stay apart: metric
    // "persons" with target 10 gives "persons.10". The role names here must match the list the
    // constructor gives the model.
    for (const AchievementLevel& level : board.levels)
        rows.append(Row{{u"key"_s, QString(level.metric + u'.' + QString::number(level.target))},
                        {u"metric"_s, level.metric},
                        {u"title"_s, level.title},
                        {u"description"_s, level.description},
                        {u"icon"_s, level.icon},
                        {u"tint"_s, QVariant::fromValue(QColor::fromRgba(level.color))},
                        {u"unlocked"_s, level.unlocked},
                        {u"progress"_s, level.progress},
                        {u"progressText"_s, QString(QString::number(level.value) + u" / "_s + QString::number(level.target))}});
    return rows;
}

AchievementsPageState::AchievementsPageState(QObject* parent)
    : AchievementsPageState(AppDatabase::instance(), parent)
{
}

AchievementsPageState::AchievementsPageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(achievementTopics, parent, &database)
    , _levels(new RowListModel({u"key"_s, u"metric"_s, u"title"_s, u"description"_s, u"icon"_s, u"tint"_s,
                                u"unlocked"_s, u"progress"_s, u"progressText"_s},
                               u"key"_s, this))
{
}

void AchievementsPageState::startRead()
{
    // The first function captures nothing, because it runs on a worker and must not touch the
    // page; the second changes the page's members and so belongs to the page's own thread.
    read([](StoreReader store) { return achievementBoard(store.achievements()); },
         [this](const AchievementBoard& board) {
             _levels->setRows(achievementRows(board));
             _headline = board.headline();
             emit boardChanged();
         });
}

} // namespace flirtdex
