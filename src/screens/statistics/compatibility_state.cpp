/*
 * Turns the store's compatibility profiles into card rows and a headline for the best profile. A
 * read on a worker runs the analysis, builds and prepares the rows and packs them into one
 * CardsRead; show() then moves that result into the model and the members and announces it with
 * profilesChanged. Names are kept as stored and hidden when they are read, so a switch of privacy
 * mode needs a signal but no new read.
 */
#include "screens/statistics/compatibility_state.h"

#include "data/analyses/analysis_text.h"
#include "l10n/sentence.h"

#include <QVariantList>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Every input of the analysis: persons, ratings, timeline, goals, interview,
// tags and the negative-events switch.
constexpr ChangeTopics compatibilityTopics = ChangeTopic::Persons | ChangeTopic::Events | ChangeTopic::Goals
                                             | ChangeTopic::Details | ChangeTopic::Ratings
                                             | ChangeTopic::Catalogue | ChangeTopic::Interview
                                             | ChangeTopic::Settings | ChangeTopic::World;

// Expects a value already on the 0 to 100 scale, unlike a factor's value, which goes through
// roundedPercent: 74.6 becomes "75%".
QString percent(double value)
{
    return QString::number(roundHalfAway(value)) + u'%';
}

// Sentences as the parts of lines, one line each.
QVariantList sentenceLines(const QList<Sentence>& sentences)
{
    QVariantList lines;
    // Each sentence is wrapped in a list of its own and then in a QVariant. Without the QVariant,
    // operator<< would append the inner list's elements and the nesting by line would be lost.
    for (const Sentence& sentence : sentences)
        lines << QVariant(QVariantList{sentence.part()});
    return lines;
}

} // namespace

// What the worker hands over in one piece, so that cards and headline come from the same analysis
// run.
struct CompatibilityState::CardsRead {
    RowListModel::Prepared cards;
    QString bestName;  // empty when there is no profile
    QVariant bestLine;
};

// The limits are tested from the top down, so the second test sees scores below 75: 55 is yellow,
// 54.9 is error.
QString scoreBand(double score)
{
    if (score >= 75)
        return u"green"_s;
    if (score >= 55)
        return u"yellow"_s;
    return u"error"_s;
}

// The keys must match the role names given to the model in the constructor. The function reads
// nothing but the profile, which lets the worker call it.
Row compatibilityCardRow(const CompatibilityProfile& profile)
{
    QVariantList factors;
    // The text is rounded while fill keeps the exact value, so two bars of slightly different
    // length can carry the same percentage.
    for (const CompatibilityFactor& factor : profile.factors)
        factors << QVariantMap{{u"label"_s, factor.label},
                               {u"valueText"_s, QString(QString::number(roundedPercent(factor.value)) + u'%')},
                               {u"fill"_s, factor.value},
                               {u"detail"_s, factor.detail.part()}};
    return Row{{u"personId"_s, profile.personId},
               {u"name"_s, profile.name},
               {u"ended"_s, profile.contactEnded},
               {u"band"_s, scoreBand(profile.score)},
               {u"scoreText"_s, percent(profile.score)},
               {u"basisLine"_s, sentence(u"%1 Datengrundlage · %2 offene Datenpunkte"_s,
                                         {percent(profile.dataBasis), QString::number(profile.missing.size())})},
               {u"scoreLine"_s,
                sentence(u"Score %1 · Datengrundlage %2"_s, {percent(profile.score), percent(profile.dataBasis)})},
               {u"factors"_s, factors},
               {u"strengths"_s, sentenceLines(profile.strengths)},
               {u"frictions"_s, sentenceLines(profile.frictions)},
               {u"missing"_s, QVariantList(sentenceLines(profile.missing))}};
}

CompatibilityState::CompatibilityState(QObject* parent)
    : CompatibilityState(AppDatabase::instance(), parent)
{
}

CompatibilityState::CompatibilityState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(compatibilityTopics, parent, &database)
    , _profiles(new RowListModel({u"personId"_s, u"name"_s, u"ended"_s, u"band"_s, u"scoreText"_s, u"basisLine"_s,
                                  u"scoreLine"_s, u"factors"_s, u"strengths"_s, u"frictions"_s, u"missing"_s},
                                 u"personId"_s, this))
{
    _profiles->setPrivateRoles({{u"name"_s, Privacy::Content::Name}});
    // The model hides the names on the cards, but bestName is a property of this object and is
    // masked in its getter; the signal makes bindings read it again.
    connect(Privacy::instance(), &Privacy::changed, this, &CompatibilityState::profilesChanged);
}

// The key column is fetched before the worker starts and captured by value, so the worker's part
// does not touch the model.
void CompatibilityState::startRead()
{
    // The cards' rows are made on the worker with the analysis: thousands of
    // them, each with its factors, are more than a frame's work.
    read(
        [key = _profiles->keyColumn()](StoreReader store) {
            const QList<CompatibilityProfile> profiles = store.compatibilityAnalysis();
            CardsRead result;
            Rows rows;
            rows.reserve(profiles.size());
            for (const CompatibilityProfile& profile : profiles)
                rows.append(compatibilityCardRow(profile));
            result.cards = RowListModel::prepare(std::move(rows), key);
            // The profiles come best first, so the first one is the headline. With no profiles the
            // name stays empty and the line an invalid QVariant, and show() overwrites the earlier
            // headline with them.
            if (!profiles.isEmpty()) {
                const CompatibilityProfile& best = profiles.first();
                result.bestName = best.name;
                result.bestLine = sentence(u"%1 Kompatibilitäts-Score · %2 Datengrundlage"_s,
                                           {percent(best.score), percent(best.dataBasis)});
            }
            return result;
        },
        [this](CardsRead result) { show(std::move(result)); });
}

// The signal comes last because its listeners read the row count, name and line together.
void CompatibilityState::show(CardsRead result)
{
    _profiles->setRows(std::move(result.cards));
    _bestName = std::move(result.bestName);
    _bestLine = std::move(result.bestLine);
    emit profilesChanged();
}

} // namespace flirtdex
