// The compatibility analysis: seven factors per person from the user's own
// numeric entries, a penalty for documented negative events, and the lines
// that explain score and data basis.
#include "data/analyses/analysis_queries.h"
#include "data/analyses/analysis_text.h"
#include "data/app_database.h"
#include "data/analyses/compatibility_profile.h"
#include "data/records/record_queries.h"
#include "data/store/settings_keys.h"
#include "data/store/sqlite_wrap.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Turns what the store knows about each person into weighted factors between 0 and 1. Their
// weighted mean over the factors that are present, times 100 and less a penalty, is the score; the
// share of weight present is the data basis. compatibilityAnalysis gathers the inputs of all
// persons inside one transaction, hands each to compatibilityProfile, which touches no database,
// and sorts the results. The weights given there (35, 25, 6, 9, 10, 12 and 3) add up to this 100,
// so changing one means adjusting another or this constant.
constexpr double greatestWeight = 100;
// Must equal the number of terms filledItems adds up, since it divides that count and gives the
// number of missing items.
constexpr int profileItems = 6;
constexpr double strengthFrom = 0.75;
constexpr double frictionBelow = 0.45;
constexpr double listedFromWeight = 6;  // the favourite signal is never listed

// The six profile items that make a profile helpful.
int filledItems(const CompatibilityInput& input)
{
    const CompatibilityPerson& person = input.person;
    const auto filled = [](const QString& text) { return int(!text.trimmed().isEmpty()); };
    // Each term is 0 or 1, so the sum runs from 0 to 6. Text of spaces alone counts as not filled.
    return filled(person.name.value_or(QString())) + int(person.hasStatus) + filled(person.location)
           + filled(person.notes) + filled(person.profileImage) + int(input.hasTags);
}

// Keeps NULL apart from an empty text, which a plain toString would merge.
std::optional<QString> optionalText(const QVariant& value)
{
    return isNullValue(value) ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

// Filled by position, so the order must follow the struct's fields; compatibilityAnalysis fills
// the same struct in the same order. A NULL score stays absent instead of becoming 0.
CompatibilityPerson CompatibilityPerson::fromRow(const Row& row)
{
    return {row.value(u"id"_s).toString(),
            optionalText(row.value(u"name"_s)),
            !isNullValue(row.value(u"status_id"_s)),
            row.value(u"location"_s).toString(),
            row.value(u"notes"_s).toString(),
            row.value(u"profile_image"_s).toString(),
            row.value(u"favorite"_s).toLongLong() == 1,
            isNullValue(row.value(u"score"_s)) ? std::nullopt : std::optional<double>(row.value(u"score"_s).toDouble()),
            row.value(u"contact_ended"_s).toLongLong() == 1};
}

CompatibilityProfile compatibilityProfile(const CompatibilityInput& input)
{
    const CompatibilityPerson& person = input.person;
    CompatibilityProfile profile;
    profile.personId = person.id;
    // Trimming serves only the test; a name with outer spaces is passed on as stored.
    const bool named = person.name && !person.name->trimmed().isEmpty();
    profile.name = named ? *person.name : u"Ohne Namen"_s;
    profile.contactEnded = person.contactEnded;

    // The order of the calls is the order of the factors and of the lines made from them. The
    // clamp keeps values outside their range, such as seven timeline entries against five, from
    // counting more than fully.
    const auto add = [&profile](const QString& label, double weight, double value, const Sentence& detail) {
        profile.factors.append({label, detail, weight, std::clamp(value, 0.0, 1.0)});
    };

    if (!input.ratings.isEmpty()) {
        QList<double> fractions;
        for (const RatedCategory& rating : input.ratings) {
            // Each rating is placed within its own category's range: 7 in 0..10 gives 0.7, 3 in
            // 1..5 gives 0.5. A range of zero would divide by zero, so it counts as the middle.
            const double range = rating.maxValue - rating.minValue;
            fractions.append(range == 0 ? 0.5 : (rating.value - rating.minValue) / range);
        }
        // The factor uses the mean of the fractions, while the text shows the score from the
        // person row. meanOf has a value here because the list is not empty.
        add(u"Profilbewertungen"_s, 35, *meanOf(fractions),
            {u"Ø %1 / 10 aus %2 Kategorien"_s,
             {oneDecimal(person.score.value_or(0.0)), QString::number(fractions.size())}});
    } else {
        profile.missing << Sentence{u"Keine Profilbewertungen"_s};
    }

    // Only valid with at least one starred entry; both callers check that first.
    const auto mean = [](const StarTally& tally) { return double(tally.sum) / double(tally.starred); };
    if (input.interview.starred > 0) {
        const double stars = mean(input.interview);
        add(u"Interview-Sterne"_s, 25, stars / 5,
            {u"Ø %1 / 5 aus %2 Antworten"_s, {oneDecimal(stars), QString::number(input.interview.starred)}});
    } else {
        profile.missing << Sentence{input.interviewHasText
                                        ? u"Interview-Sterne fehlen (Text wird nicht automatisch bewertet)"_s
                                        : u"Keine Interview-Bewertungen"_s};
    }

    // The timeline can give two factors. The number of entries counts fully from five on (3
    // entries give 0.6), and the stars count separately, so entries without stars still add the
    // first factor and report only the second as missing.
    if (input.timeline.entries > 0) {
        const qint64 entries = input.timeline.entries;
        add(u"Gemeinsame Aktivität"_s, 6, double(entries) / 5, {u"%1 Timeline-Einträge"_s, {QString::number(entries)}});
        if (input.timeline.starred > 0) {
            const double stars = mean(input.timeline);
            add(u"Timeline-Bewertungen"_s, 9, stars / 5,
                {u"Ø %1 / 5 aus %2 Einträgen"_s, {oneDecimal(stars), QString::number(input.timeline.starred)}});
        } else {
            profile.missing << Sentence{u"Timeline-Einträge ohne Sterne"_s};
        }
    } else {
        profile.missing << Sentence{u"Keine Timeline-Einträge"_s};
    }

    if (!input.goals.isEmpty()) {
        QList<double> progress;
        // A reached goal counts fully whatever its progress says. One reached goal and one at 50
        // give (1 + 0.5) / 2 = 0.75, shown as 75%.
        for (const LinkedGoal& goal : input.goals)
            progress.append(goal.status.toLower() == u"erreicht"_s ? 1.0 : goal.progress.value_or(0) / 100);
        const double reached = *meanOf(progress);
        add(u"Flirtdex-Fortschritt"_s, 10, reached,
            {u"%1 verknüpfte Ziele · %2% Fortschritt"_s,
             {QString::number(progress.size()), QString::number(roundedPercent(reached))}});
    } else {
        profile.missing << Sentence{u"Keine verknüpften Flirtdex-Ziele"_s};
    }

    // Added for every person, even with nothing filled in, so the present weight is at least 12
    // and the division for the base score never meets zero.
    const int filled = filledItems(input);
    add(u"Profilvollständigkeit"_s, 12, double(filled) / profileItems,
        {u"%1 von %2 hilfreichen Profilangaben vorhanden"_s, {QString::number(filled), QString::number(profileItems)}});
    if (filled < profileItems)
        profile.missing << Sentence{u"%1 Profilangaben fehlen"_s, {QString::number(profileItems - filled)}};

    // Left out instead of added with 0 when not set, so a person who is no favourite loses no
    // score, only 3 points of data basis.
    if (person.favorite)
        add(u"Favoriten-Signal"_s, 3, 1, {u"Als Favorit markiert"_s});

    double presentWeight = 0;
    double weightedSum = 0;
    // Missing factors do not pull the score down, because the sum is divided by the present weight
    // alone. Interview stars at 0.8 and 4 of 6 profile items give (25 × 0.8 + 12 × 4/6) / 37, a
    // base score of about 75.7 with a data basis of 37.
    for (const CompatibilityFactor& factor : profile.factors) {
        presentWeight += factor.weight;
        weightedSum += factor.weight * factor.value;
        // Comes after the sums, so a light factor still counts in the score and is only kept out
        // of the lists.
        if (factor.weight < listedFromWeight)
            continue;
        if (factor.value >= strengthFrom)
            profile.strengths << Sentence{u"%1: %2"_s, {factor.label, factor.detail.part()}};
        else if (factor.value < frictionBelow)
            profile.frictions << Sentence{u"%1: %2"_s, {factor.label, factor.detail.part()}};
    }
    const double baseScore = weightedSum / presentWeight * 100;
    // 15 points per event, capped at 80: five events cost 75, six cost 80 instead of 90.
    const int penalty = std::clamp(15 * input.negativeEvents, 0, 80);
    // An ended contact scores 0 whatever the factors say; its factors and data basis are still
    // filled in.
    profile.score = profile.contactEnded ? 0.0 : std::clamp(baseScore - penalty, 0.0, 100.0);
    profile.dataBasis = presentWeight / greatestWeight * 100;

    if (input.negativeEvents > 0)
        profile.frictions << Sentence{input.negativeEvents == 1
                                          ? u"%1 negative Ereignis dokumentiert: Score um %2 Punkte reduziert"_s
                                          : u"%1 negative Ereignisse dokumentiert: Score um %2 Punkte reduziert"_s,
                                      {QString::number(input.negativeEvents), QString::number(penalty)}};
    if (profile.contactEnded)
        profile.frictions << Sentence{u"Kontakt wurde als beendet markiert – Profil ist aus dem Rennen."_s};
    return profile;
}

// The sort has to be stable: the profiles arrive in the ranking order of the persons query, which
// then decides between equal ones.
void sortCompatibilityProfiles(QList<CompatibilityProfile>& profiles)
{
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const CompatibilityProfile& a, const CompatibilityProfile& b) {
                         if (a.score != b.score)
                             return a.score > b.score;
                         return a.dataBasis > b.dataBasis;
                     });
}

// With negative events switched off the answer is 0 without a query, even if rows exist for the
// person.
int AppDatabase::negativeEventCount(const QString& personId)
{
    if (!valueOf(config::negativeEvents))
        return 0;
    return int(sql::scalarInt(db(), "SELECT count(*) FROM negative_events WHERE person_id=?", {personId}));
}

QList<CompatibilityProfile> AppDatabase::compatibilityAnalysis()
{
    // Each person's inputs are the rows ratingsFor, events, flirtdexForPerson,
    // interviewAnswersForPerson, tagsForPerson and negativeEventCount give for
    // it. They are read in one pass per table for all persons, in the order
    // those operations use, so the means add up in the same order; six reads
    // per person cost many times one pass per table.
    sqlite3* handle = db();
    // Read once, so the persons query and the later read of negative events follow the same
    // setting.
    const bool negativeEnabled = valueOf(config::negativeEvents);
    // One transaction around all reads, so a write from another connection cannot fall between
    // them and mix two states.
    sql::Transaction reading(handle);
    // The persons query in ranking order without the goal count, which the
    // analysis does not read and which costs more than all other reads.
    sql::Statement personQuery(handle, queries::persons(true, false));
    personQuery.bind(1, u"%%"_s).bind(2, negativeEnabled ? 1 : 0);
    QHash<QString, int> column;
    for (int i = 0; i < personQuery.columnCount(); ++i)
        column.insert(personQuery.columnName(i), i);
    // A name the query does not return would give 0, the first column, so each name looked up here
    // must be among its columns.
    const auto at = [&column](const char16_t* name) { return column.value(QString::fromUtf16(name)); };
    const int id = at(u"id"), name = at(u"name"), status = at(u"status_id"), location = at(u"location"),
              notes = at(u"notes"), image = at(u"profile_image"), favorite = at(u"favorite"), score = at(u"score"),
              ended = at(u"contact_ended");
    QList<CompatibilityInput> inputs;
    // Found by the id's UTF-8 bytes as the reads return them: no text is
    // made for the tens of thousands of rows the reads give.
    QHash<QByteArray, qsizetype> indexOf;
    while (personQuery.step()) {
        CompatibilityInput input;
        input.person = {personQuery.text(id),
                        personQuery.isNull(name) ? std::nullopt : std::optional<QString>(personQuery.text(name)),
                        !personQuery.isNull(status),
                        personQuery.text(location),
                        personQuery.text(notes),
                        personQuery.text(image),
                        personQuery.int64(favorite) == 1,
                        personQuery.isNull(score) ? std::nullopt
                                                  : std::optional<double>(personQuery.value(score).toDouble()),
                        personQuery.int64(ended) == 1};
        // The key is an own copy, because the statement's bytes last only until the next step. The
        // size before the append is the index the new input gets.
        indexOf.insert(personQuery.utf8(id).toByteArray(), inputs.size());
        inputs.append(std::move(input));
    }
    // Expects the person id in column 0 of every read. The raw bytes are wrapped without a copy,
    // which is enough for a lookup before the next step. Rows of persons the first query did not
    // return give nullptr and are skipped. The pointers stay valid because inputs no longer grows.
    const auto inputFor = [&](const sql::Statement& statement) -> CompatibilityInput* {
        const QByteArrayView personId = statement.utf8(0);
        const auto found = indexOf.constFind(QByteArray::fromRawData(personId.data(), personId.size()));
        return found == indexOf.cend() ? nullptr : &inputs[*found];
    };

    const queries::CompatibilityReads& reads = queries::compatibilityReads();
    // Sorting a person's few ratings by category position here is cheaper
    // than sorting all ratings in SQL.
    sql::Statement ratings(handle, reads.ratings);
    // Runs parallel to inputs; the pointer difference below gives the shared index. The category
    // position is kept only as the sort key.
    QList<QList<std::pair<qint64, RatedCategory>>> rated(inputs.size());
    while (ratings.step()) {
        if (CompatibilityInput* input = inputFor(ratings))
            rated[input - inputs.data()].append(
                {ratings.int64(4),
                 {ratings.value(1).toDouble(), ratings.value(2).toDouble(), ratings.value(3).toDouble()}});
    }
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        std::stable_sort(rated[i].begin(), rated[i].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [position, rating] : rated[i])
            inputs[i].ratings.append(rating);
    }

    sql::Statement answers(handle, reads.answers);
    // One row per person with finished tallies, assigned instead of added up. Persons without a
    // row keep zeros, which compatibilityProfile reports as missing.
    while (answers.step()) {
        if (CompatibilityInput* input = inputFor(answers)) {
            input->interview = {answers.int64(1), answers.int64(2), answers.int64(3)};
            input->interviewHasText = answers.int64(4) != 0;
        }
    }

    sql::Statement events(handle, reads.events);
    while (events.step()) {
        if (CompatibilityInput* input = inputFor(events))
            input->timeline = {events.int64(1), events.int64(2), events.int64(3)};
    }

    sql::Statement goals(handle, reads.goals);
    while (goals.step()) {
        // One row per goal, so these are appended; a NULL progress stays absent.
        if (CompatibilityInput* input = inputFor(goals))
            input->goals.append({goals.text(1), goals.isNull(2) ? std::optional<double>() : goals.value(2).toDouble()});
    }

    sql::Statement tags(handle, reads.tagged);
    while (tags.step()) {
        if (CompatibilityInput* input = inputFor(tags))
            input->hasTags = true;
    }

    if (negativeEnabled) {
        sql::Statement negative(handle, reads.negativeEvents);
        while (negative.step()) {
            if (CompatibilityInput* input = inputFor(negative))
                input->negativeEvents = int(negative.int64(1));
        }
    }
    // The rest works on the lists in memory, so the transaction ends before the calculation.
    reading.commit();

    QList<CompatibilityProfile> profiles;
    profiles.reserve(inputs.size());
    for (const CompatibilityInput& input : inputs)
        profiles.append(compatibilityProfile(input));
    sortCompatibilityProfiles(profiles);
    return profiles;
}

} // namespace flirtdex
