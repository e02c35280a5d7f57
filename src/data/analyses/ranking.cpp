// The ranking: places from the persons query in ranking order, the daily
// snapshots that remember them, and the movement texts built on both.
#include "data/analyses/analysis_queries.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/analyses/ranking_history.h"
#include "data/analyses/ranking_texts.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString previousRankKey = u"previous_rank"_s;
const QString historyDateKey = u"history_date"_s;

QString places(qint64 count)
{
    return count == 1 ? u"Platz"_s : u"Plätze"_s;
}

} // namespace

Rows AppDatabase::rankingWithChanges(int days)
{
    Rows ranked = rankedPersons(*this);
    writeRankingSnapshot(*this, ranked);
    return withPreviousRanks(*this, std::move(ranked), days);
}

std::optional<int> AppDatabase::rankForPerson(const QString& personId)
{
    const Rows ranked = rankedPersons(*this);
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        if (ranked[i].value(u"id"_s).toString() == personId)
            return int(i + 1);
    }
    return std::nullopt;
}

QString rankMovement(const Row& row, int place)
{
    const QVariant previous = row.value(previousRankKey);
    if (isNullValue(previous))
        return u"Noch keine Vergleichsdaten für diesen Zeitraum"_s;
    const qint64 p = previous.toLongLong();
    if (p == place)
        return u"↔ Platz "_s + QString::number(place) + u" · unverändert"_s;
    if (p > place)
        return u"▲ "_s + QString::number(p - place) + u" Plätze hoch · vorher Platz "_s + QString::number(p);
    return u"▼ "_s + QString::number(place - p) + u" Plätze runter · vorher Platz "_s + QString::number(p);
}

void ChartCommentary::say(const QStringList& sentencePieces)
{
    if (!pieces.isEmpty())
        pieces << u" "_s;
    pieces << sentencePieces;
}

ChartCommentary chartCommentary(const Rows& rows, int days)
{
    struct Move {
        QString label;
        qint64 amount;
    };
    QList<Move> climbers;
    QList<Move> fallers;
    QStringList stable;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant previous = rows[i].value(previousRankKey);
        if (isNullValue(previous))
            continue;
        const qint64 gain = previous.toLongLong() - (i + 1);
        if (gain > 0)
            climbers.append({personLabel(rows[i]), gain});
        else if (gain < 0)
            fallers.append({personLabel(rows[i]), -gain});
        else
            stable.append(personLabel(rows[i]));
    }

    ChartCommentary commentary;
    const bool anyComparison = !climbers.isEmpty() || !fallers.isEmpty() || !stable.isEmpty();
    if (!anyComparison) {
        commentary.heading = u"Chart-Kommentar"_s;
        commentary.say({u"Für diesen Zeitraum gibt es noch keine gespeicherte Rangliste. Ab jetzt sammelt die "
                        "App die Vergleichsdaten automatisch."_s});
        return commentary;
    }
    commentary.hasComparison = true;
    commentary.heading = u"Chart-Kommentar · letzte "_s + QString::number(days) + u" Tage"_s;
    // Largest moves first; equal moves keep the ranking order.
    const auto larger = [](const Move& a, const Move& b) { return a.amount > b.amount; };
    std::stable_sort(climbers.begin(), climbers.end(), larger);
    std::stable_sort(fallers.begin(), fallers.end(), larger);

    // Each sentence in pieces: names and numbers apart from the fixed words,
    // which the translation knows, with the place word in the piece after
    // the number so that its singular and plural are translated whole.
    const QVariant leaderPrevious = rows.first().value(previousRankKey);
    if (!isNullValue(leaderPrevious)) {
        const QString leader = personLabel(rows.first());
        const qint64 q = leaderPrevious.toLongLong();
        if (q == 1)
            commentary.say({leader, u" verteidigt die Spitze und bleibt auch nach "_s, QString::number(days),
                            u" Tagen auf Platz 1."_s});
        else
            commentary.say({leader, u" übernimmt die Führung und zieht von Platz "_s, QString::number(q),
                            u" an die Chartspitze."_s});
    }
    if (!climbers.isEmpty()) {
        const Move& top = climbers.first();
        commentary.say({top.label, u" ist der größte Aufsteiger: "_s, QString::number(top.amount),
                        QString(u' ' + places(top.amount) + u" nach vorn."_s)});
    }
    if (climbers.size() >= 2)
        commentary.say({u"Auch "_s, climbers[1].label, u" macht weiter Boden gut und gewinnt "_s,
                        QString::number(climbers[1].amount), u" Plätze."_s});
    if (!fallers.isEmpty()) {
        const Move& top = fallers.first();
        commentary.say({top.label, u" gibt dagegen "_s, QString::number(top.amount),
                        QString(u' ' + places(top.amount) + u" ab und landet nun weiter hinten."_s)});
    }
    if (!stable.isEmpty()) {
        QStringList sentence{stable.first()};
        if (stable.size() >= 2)
            sentence << u" und "_s << stable.at(1);
        sentence << (stable.size() == 1 ? u" hält die Position stabil – keine Bewegung, aber weiter im Rennen."_s
                                        : u" halten die Position stabil – keine Bewegung, aber weiter im Rennen."_s);
        commentary.say(sentence);
    }
    if (commentary.pieces.isEmpty())
        commentary.say({u"In diesem Zeitraum bleibt das Feld erstaunlich ruhig: keine vergleichbare "
                        "Rangbewegung ist gespeichert."_s});
    return commentary;
}

} // namespace flirtdex
