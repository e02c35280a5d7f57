#pragma once

// Included at the end of data/app_database.h; include either.

#include "data/analyses/ranking_history.h"
#include "data/app_database.h"

namespace flirtdex {

// What a background read may do with the store: the read-only queries and
// analyses that are safe on a worker, and nothing that writes. It is the only
// thing AppDatabase::readInBackground hands to its worker, so a read that
// writes does not compile. A reader is a view of one store and is copied by
// value; it lives no longer than the read it was handed to.
//
// On the GUI thread a reader made from the store reads the store's own
// connection: a function that only reads takes a reader, and both kinds of
// caller can use it.
class StoreReader {
public:
    // Implicit: a read-only function can be called with the store itself.
    StoreReader(AppDatabase& database) : _database(&database) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] TimePoint now() const { return _database->now(); }
    [[nodiscard]] std::optional<QString> setting(const QString& key) const { return _database->setting(key); }
    [[nodiscard]] bool flag(const QString& key) const { return _database->flag(key); }
    [[nodiscard]] bool valueOf(const FlagSetting& setting) const { return _database->valueOf(setting); }
    [[nodiscard]] int valueOf(const NumberSetting& setting) const { return _database->valueOf(setting); }
    [[nodiscard]] QString valueOf(const ChoiceSetting& setting) const { return _database->valueOf(setting); }

    [[nodiscard]] Rows persons(const QString& query = {}, bool rankingOrder = false) const
    {
        return _database->persons(query, rankingOrder);
    }
    [[nodiscard]] qint64 activePersonCount() const { return _database->activePersonCount(); }
    [[nodiscard]] std::optional<Row> personById(const QString& id) const { return _database->personById(id); }
    [[nodiscard]] Rows tagsForPerson(const QString& personId) const { return _database->tagsForPerson(personId); }
    [[nodiscard]] Rows searchAll(const QString& text) const { return _database->searchAll(text); }
    [[nodiscard]] Rows events(const std::optional<QString>& personId = std::nullopt) const
    {
        return _database->events(personId);
    }
    [[nodiscard]] Rows eventFacts() const { return _database->eventFacts(); }
    [[nodiscard]] Rows newestEvents(int count) const { return _database->newestEvents(count); }
    [[nodiscard]] QHash<QString, qsizetype> eventsPerYear() const { return _database->eventsPerYear(); }
    [[nodiscard]] Rows flirtdex() const { return _database->flirtdex(); }
    [[nodiscard]] Rows flirtdexForPerson(const QString& personId) const
    {
        return _database->flirtdexForPerson(personId);
    }
    [[nodiscard]] Rows ratingsFor(const QString& personId) const { return _database->ratingsFor(personId); }
    [[nodiscard]] Rows customFields() const { return _database->customFields(); }
    [[nodiscard]] QMap<QString, QString> customValues(const QString& personId) const
    {
        return _database->customValues(personId);
    }
    [[nodiscard]] Rows negativeEventsForPerson(const QString& personId) const
    {
        return _database->negativeEventsForPerson(personId);
    }
    [[nodiscard]] Rows personalInsidersForPerson(const QString& personId) const
    {
        return _database->personalInsidersForPerson(personId);
    }
    [[nodiscard]] Rows interviewQuestions() const { return _database->interviewQuestions(); }
    [[nodiscard]] Rows interviewAnswersForPerson(const QString& personId) const
    {
        return _database->interviewAnswersForPerson(personId);
    }
    [[nodiscard]] RewardSummary rewardSummary() const;
    [[nodiscard]] std::optional<int> rankForPerson(const QString& personId) const
    {
        return _database->rankForPerson(personId);
    }
    [[nodiscard]] QList<CompatibilityProfile> compatibilityAnalysis() const;
    [[nodiscard]] QList<InterviewRating> interviewRatingsAnalysis() const;
    [[nodiscard]] Counts dashboard() const;
    [[nodiscard]] Counts achievements() const;
    [[nodiscard]] QHash<QString, QString> firstEncounters() const { return _database->firstEncounters(); }
    [[nodiscard]] Rows yearlyDateValues() const { return _database->yearlyDateValues(); }
    [[nodiscard]] QList<AppDatabase::ContactPreview> previewContacts(const QList<vcard::Contact>& contacts) const
    {
        return _database->previewContacts(contacts);
    }
    // Writes files, not the store.
    QStringList exportOpenFormats(const QString& target) const { return _database->exportOpenFormats(target); }

    // The ranking's read-only steps (data/analyses/ranking_history.h).
    [[nodiscard]] friend Rows rankedPersons(StoreReader reader) { return rankedPersons(*reader._database); }
    [[nodiscard]] friend Rows withPreviousRanks(StoreReader reader, Rows ranked, int days)
    {
        return withPreviousRanks(*reader._database, std::move(ranked), days);
    }
    [[nodiscard]] friend QList<RankSnapshot> rankHistory(StoreReader reader, const QString& personId, QDate first,
                                                         QDate last)
    {
        return rankHistory(*reader._database, personId, first, last);
    }

private:
    AppDatabase* _database;
};

template <typename Read>
auto AppDatabase::readInBackground(Read read) -> QFuture<std::invoke_result_t<Read&, StoreReader>>
{
    beginBackgroundRead();
    return QtConcurrent::run([this, read = std::move(read)]() mutable {
        const BackgroundRead running(*this);
        return read(StoreReader(*this));
    });
}

} // namespace flirtdex
