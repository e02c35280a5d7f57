#include "screens/rankings/rankings_page_state.h"

#include "data/analyses/analysis_text.h"
#include "data/analyses/ranking_history.h"
#include "data/analyses/ranking_texts.h"

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// What a read hands to the GUI thread: the ranked persons (for today's
// snapshot), the list's rows made from them and the commentary.
struct RankingRead {
    Rows ranked;
    RowListModel::Prepared list;
    ChartCommentary commentary;
};

// Scores come from ratings and categories (Details); the contact-ended mark
// follows a setting.
constexpr ChangeTopics rankingTopics = ChangeTopic::Persons | ChangeTopic::Details | ChangeTopic::Ratings
                                       | ChangeTopic::Catalogue | ChangeTopic::Settings;

// Offered as chips in this order; setPeriod() also takes other lengths.
constexpr std::array presetDays{7, 14, 30, 60, 90, 180, 360, 720};

// Places count from 1; from the fourth on the text is empty.
QString medal(int place)
{
    switch (place) {
    case 1:
        return u"🥇"_s;
    case 2:
        return u"🥈"_s;
    case 3:
        return u"🥉"_s;
    default:
        return {};
    }
}

} // namespace

RankingsPageState::RankingsPageState(QObject* parent)
    : RankingsPageState(AppDatabase::instance(), parent)
{
}

RankingsPageState::RankingsPageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(rankingTopics, parent, &database)
    , _rows(new RowListModel({u"personId"_s, u"label"_s, u"place"_s, u"medal"_s, u"placeText"_s, u"subtitle"_s,
                              u"scoreText"_s, u"favorite"_s, u"contactEnded"_s, u"completed"_s},
                             u"personId"_s, this))
{
    _rows->setPrivateRoles({{u"label"_s, Privacy::Content::Name}});
}

void RankingsPageState::setPeriod(int days)
{
    // Negative numbers become 0, which means no comparison, so clearing twice causes one read at
    // most.
    const int period = std::max(days, 0);
    if (period == _period)
        return;
    _period = period;
    emit periodChanged();
    invalidate();
}

QVariantList RankingsPageState::periodChoices()
{
    QVariantList choices;
    for (const int days : presetDays)
        choices << QVariantMap{{u"days"_s, days}, {u"label"_s, sentence(u"%1 Tage"_s, {QString::number(days)})}};
    return choices;
}

QString RankingsPageState::customPeriodText() const
{
    // Without a period, 30 is just a suggestion for the dialog; _period stays 0.
    return QString::number(_period > 0 ? _period : 30);
}

bool RankingsPageState::pickCustomPeriod(const QString& text)
{
    bool whole = false;
    // " 45 " gives 45. Empty text, "4.5" and numbers too large for an int leave whole false and
    // are refused.
    const int days = text.trimmed().toInt(&whole);
    if (!whole || days <= 0)
        return false;
    setPeriod(days);
    // Also true when the number equals the current period and nothing is reloaded.
    return true;
}

QString RankingsPageState::personIdAt(int position) const
{
    return _rows->get(position).value(u"personId"_s).toString();
}

Rows RankingsPageState::listRows(const Rows& ranked, int period)
{
    Rows rows;
    rows.reserve(ranked.size());
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const Row& person = ranked[i];
        const int place = int(i + 1);
        const Sentence subtitle = period > 0 ? rankMovement(person, place)
                                  : Sentence{place <= 3 ? u"Podiumsplatz %1"_s : u"Platz %1"_s, {QString::number(place)}};
        rows.append(Row{{u"personId"_s, person.value(u"id"_s)},
                        {u"label"_s, personLabel(person)},
                        {u"place"_s, place},
                        {u"medal"_s, medal(place)},
                        {u"placeText"_s, QString(QString::number(place) + u'.')},
                        {u"subtitle"_s, subtitle.part()},
                        {u"scoreText"_s, oneDecimal(person.value(u"score"_s).toDouble())},
                        {u"favorite"_s, person.value(u"favorite"_s).toLongLong() == 1},
                        {u"contactEnded"_s, person.value(u"contact_ended"_s).toLongLong() == 1},
                        {u"completed"_s, person.value(u"completed_flirtdex_count"_s).toLongLong() > 0}});
    }
    return rows;
}

void RankingsPageState::startRead()
{
    const int days = _period;
    read(
        // The list's rows and the commentary are made on the worker too,
        // against the rows shown (a person whose row did not change keeps
        // it): for 2,000 persons that took the GUI thread milliseconds.
        [days, key = _rows->keyColumn(), shown = _rows->shown()](StoreReader store) {
            Rows ranked = rankedPersons(store);
            if (days > 0)
                ranked = withPreviousRanks(store, std::move(ranked), days);
            RowListModel::Prepared list = RowListModel::prepare(listRows(ranked, days), key, shown);
            ChartCommentary commentary = days > 0 && !ranked.isEmpty() ? chartCommentary(ranked, days)
                                                                       : ChartCommentary();
            return RankingRead{std::move(ranked), std::move(list), std::move(commentary)};
        },
        [this, days](RankingRead result) {
            show(std::move(result.list), result.commentary);
            // Today's snapshot, from the rows shown; the comparison day lies
            // before today, so the order of read and write is the same as in
            // one call of rankingWithChanges.
            if (days > 0)
                writeSnapshot(std::move(result.ranked));
            else
                freeElsewhere(std::move(result.ranked));
        });
}

void RankingsPageState::writeSnapshot(Rows ranked)
{
    if (database().readOnly()) {
        freeElsewhere(std::move(ranked));
        return;
    }
    // One write at a time, the newest ranking last: a write still running
    // is followed by the newest of the rankings shown meanwhile only.
    if (_writingSnapshot) {
        if (_nextSnapshot)
            freeElsewhere(std::exchange(*_nextSnapshot, std::move(ranked)));
        else
            _nextSnapshot = std::move(ranked);
        return;
    }
    _writingSnapshot = true;
    // The rows are freed on the worker with the closure.
    auto writing = database().writeInBackground(
        [ranked = std::move(ranked)](AppDatabase& store) { writeRankingSnapshot(store, ranked); });
    whenDone(writing, this, [this](const QFuture<void>& done) {
        try {
            QFuture<void>(done).waitForFinished();
        } catch (const StoreError&) {
            // The snapshot only feeds later comparisons; the next reload
            // writes the day again.
        }
        _writingSnapshot = false;
        if (_nextSnapshot)
            writeSnapshot(*std::exchange(_nextSnapshot, std::nullopt));
        else
            emit snapshotWritten();
    });
}

void RankingsPageState::show(RowListModel::Prepared list, const ChartCommentary& commentary)
{
    _rows->setRows(std::move(list));
    _commentaryHasComparison = commentary.hasComparison;
    _commentaryHeading = commentary.heading.part();
    _commentaryPieces = commentary.parts();
    _commentaryText = commentary.text();
    emit rowsChanged();
}

} // namespace flirtdex
