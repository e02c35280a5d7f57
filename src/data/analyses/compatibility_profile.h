#pragma once

#include "l10n/sentence.h"

// The compatibility analysis of one person: factors, score, data basis and the
// lines that explain them. compatibilityProfile is a pure function of what the
// store read about the person, so every rule is testable without a database.

#include "data/store/store_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace flirtdex {

// One signal that went into a score.
struct CompatibilityFactor {
    QString label;
    Sentence detail;
    double weight = 0;
    double value = 0;  // 0..1, clamped when the factor is made
};

// The result for one person; nothing of it is stored.
struct CompatibilityProfile {
    QString personId;
    QString name;           // as stored, or "Ohne Namen" when null or blank
    double score = 0;       // 0..100
    double dataBasis = 0;   // 0..100: present weights of the greatest possible 100
    QList<CompatibilityFactor> factors;  // present factors, in factor order
    // Whole sentences; a factor's line is "%1: %2" with its label and detail.
    QList<Sentence> strengths;
    QList<Sentence> frictions;
    QList<Sentence> missing;
    bool contactEnded = false;
};

// A rated active category of the person.
struct RatedCategory {
    double value = 0;
    double minValue = 0;
    double maxValue = 10;
};

// A goal linked to the person.
struct LinkedGoal {
    QString status;
    std::optional<double> progress;  // 0..100; a missing progress counts 0
};

// Entries with optional stars, counted: all entries, the starred ones and
// their star sum. Sums of whole stars are exact, so the mean is the same in
// whatever order the entries come.
struct StarTally {
    qint64 entries = 0;
    qint64 starred = 0;
    qint64 sum = 0;

    void add(std::optional<int> stars)
    {
        ++entries;
        if (stars) {
            ++starred;
            sum += *stars;
        }
    }
    [[nodiscard]] static StarTally of(std::initializer_list<std::optional<int>> stars)
    {
        StarTally tally;
        for (const auto& value : stars)
            tally.add(value);
        return tally;
    }
};

// The columns of the person row the analysis reads.
struct CompatibilityPerson {
    QString id;
    std::optional<QString> name;  // nothing for NULL
    bool hasStatus = false;       // status_id not NULL
    QString location;             // NULL read as empty
    QString notes;
    QString profileImage;
    bool favorite = false;
    std::optional<double> score;
    bool contactEnded = false;    // contact_ended equals 1

    // From a row of the persons query.
    [[nodiscard]] static CompatibilityPerson fromRow(const Row& row);
};

// Everything the analysis reads about one person.
struct CompatibilityInput {
    CompatibilityPerson person;
    QList<RatedCategory> ratings;
    StarTally interview;             // answers to active questions
    bool interviewHasText = false;   // one of them has a non-blank text
    StarTally timeline;              // every timeline entry
    QList<LinkedGoal> goals;
    bool hasTags = false;
    int negativeEvents = 0;  // 0 while negative events are switched off
};

[[nodiscard]] CompatibilityProfile compatibilityProfile(const CompatibilityInput& input);

// Highest score first, then the larger data basis; equal profiles keep their order.
void sortCompatibilityProfiles(QList<CompatibilityProfile>& profiles);

} // namespace flirtdex
