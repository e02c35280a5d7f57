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

// Has to match the literal key under which withPreviousRanks stores the earlier place. That
// function spells the key out itself, so changing one side alone would cut the movement texts off
// from the stored places.
const QString previousRankKey = u"previous_rank"_s;
const QString historyDateKey = u"history_date"_s;

} // namespace

// The steps depend on their order: the snapshot is written from the list while it is still intact,
// and only then is the list moved into withPreviousRanks, which returns it with the comparison
// columns added.
Rows AppDatabase::rankingWithChanges(int days)
{
    Rows ranked = rankedPersons(*this);
    writeRankingSnapshot(*this, ranked);
    return withPreviousRanks(*this, std::move(ranked), days);
}

// Scans the same filtered list that the snapshots are built from, so the place agrees with the one
// stored there. A person without a score has been dropped from that list and gives nullopt, just
// like an unknown id. Nothing is written.
std::optional<int> AppDatabase::rankForPerson(const QString& personId)
{
    const Rows ranked = rankedPersons(*this);
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        if (ranked[i].value(u"id"_s).toString() == personId)
            return int(i + 1);
    }
    return std::nullopt;
}

// A smaller number is a better place, so a previous place above the current one means a rise. With
// previous_rank 5 shown at place 2 the text reads "▲ 3 Plätze hoch · vorher Platz 5"; with 2 shown
// at place 5 it is the same distance downwards.
Sentence rankMovement(const Row& row, int place)
{
    const QVariant previous = row.value(previousRankKey);
    if (isNullValue(previous))
        return {u"Noch keine Vergleichsdaten für diesen Zeitraum"_s};
    const qint64 p = previous.toLongLong();
    if (p == place)
        return {u"↔ Platz %1 · unverändert"_s, {QString::number(place)}};
    if (p > place)
        return {u"▲ %1 Plätze hoch · vorher Platz %2"_s, {QString::number(p - place), QString::number(p)}};
    return {u"▼ %1 Plätze runter · vorher Platz %2"_s, {QString::number(place - p), QString::number(p)}};
}

// The separator goes in before each sentence except the first, so two sentences give three parts
// and no sentences give an empty list.
QVariantList ChartCommentary::parts() const
{
    QVariantList line;
    for (const Sentence& sentence : sentences) {
        if (!line.isEmpty())
            line << u" "_s;
        line << sentence.part();
    }
    return line;
}

QString ChartCommentary::text() const
{
    return filledLine(parts());
}

ChartCommentary chartCommentary(const Rows& rows, int days)
{
    struct Move {
        QString label;
        qint64 amount;
    };
    // Both lists hold positive amounts; the direction is known only from the list a move is in.
    // That lets one comparison sort both.
    QList<Move> climbers;
    QList<Move> fallers;
    QStringList stable;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant previous = rows[i].value(previousRankKey);
        // A row without an earlier place is left out of the comparison but still takes up its
        // place, because the index keeps counting over it.
        if (isNullValue(previous))
            continue;
        // The index is counted from 0, hence i + 1. Previous place 5 at index 1 gives 5 - 2 = 3
        // places gained; previous place 1 at index 3 gives -3 and is stored as a fall of 3.
        const qint64 gain = previous.toLongLong() - (i + 1);
        if (gain > 0)
            climbers.append({personLabel(rows[i]), gain});
        else if (gain < 0)
            fallers.append({personLabel(rows[i]), -gain});
        else
            stable.append(personLabel(rows[i]));
    }

    ChartCommentary commentary;
    auto& say = commentary.sentences;
    const bool anyComparison = !climbers.isEmpty() || !fallers.isEmpty() || !stable.isEmpty();
    // Beyond this return at least one row had an earlier place, so rows is not empty and
    // rows.first() below has a row to read.
    if (!anyComparison) {
        commentary.heading = {u"Chart-Kommentar"_s};
        say << Sentence{u"Für diesen Zeitraum gibt es noch keine gespeicherte Rangliste. Ab jetzt sammelt die "
                        "App die Vergleichsdaten automatisch."_s};
        return commentary;
    }
    commentary.hasComparison = true;
    commentary.heading = {u"Chart-Kommentar · letzte %1 Tage"_s, {QString::number(days)}};
    // Largest moves first; equal moves keep the ranking order.
    const auto larger = [](const Move& a, const Move& b) { return a.amount > b.amount; };
    std::stable_sort(climbers.begin(), climbers.end(), larger);
    std::stable_sort(fallers.begin(), fallers.end(), larger);

    // Each sentence whole, with its names and numbers as values; one place
    // and several are two sentences, so that each is translated whole.
    const QVariant leaderPrevious = rows.first().value(previousRankKey);
    // The leader may be new to the ranking and then gets no sentence here. A leader who came from
    // behind is also among the climbers, so the same person can be named again as the largest
    // climber.
    if (!isNullValue(leaderPrevious)) {
        const QString leader = personLabel(rows.first());
        const qint64 q = leaderPrevious.toLongLong();
        if (q == 1)
            say << Sentence{u"%1 verteidigt die Spitze und bleibt auch nach %2 Tagen auf Platz 1."_s,
                            {leader, QString::number(days)}};
        else
            say << Sentence{u"%1 übernimmt die Führung und zieht von Platz %2 an die Chartspitze."_s,
                            {leader, QString::number(q)}};
    }
    if (!climbers.isEmpty()) {
        const Move& top = climbers.first();
        say << Sentence{top.amount == 1 ? u"%1 ist der größte Aufsteiger: %2 Platz nach vorn."_s
                                        : u"%1 ist der größte Aufsteiger: %2 Plätze nach vorn."_s,
                        {top.label, QString::number(top.amount)}};
    }
    if (climbers.size() >= 2)
        say << Sentence{u"Auch %1 macht weiter Boden gut und gewinnt %2 Plätze."_s,
                        {climbers[1].label, QString::number(climbers[1].amount)}};
    if (!fallers.isEmpty()) {
        const Move& top = fallers.first();
        say << Sentence{top.amount == 1 ? u"%1 gibt dagegen %2 Platz ab und landet nun weiter hinten."_s
                                        : u"%1 gibt dagegen %2 Plätze ab und landet nun weiter hinten."_s,
                        {top.label, QString::number(top.amount)}};
    }
    // Names at most the first two unmoved persons in ranking order, however many there are. A
    // leader who kept place 1 counts as unmoved too and can appear both here and in the opening
    // sentence.
    if (!stable.isEmpty()) {
        if (stable.size() == 1)
            say << Sentence{u"%1 hält die Position stabil – keine Bewegung, aber weiter im Rennen."_s, {stable.first()}};
        else
            say << Sentence{u"%1 und %2 halten die Position stabil – keine Bewegung, aber weiter im Rennen."_s,
                            {stable.at(0), stable.at(1)}};
    }
    if (say.isEmpty())
        say << Sentence{u"In diesem Zeitraum bleibt das Feld erstaunlich ruhig: keine vergleichbare "
                        "Rangbewegung ist gespeichert."_s};
    return commentary;
}

} // namespace flirtdex
