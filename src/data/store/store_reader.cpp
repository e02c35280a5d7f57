/*
 * Passes the reward and analysis reads straight to the store the reader points at. The reader
 * keeps no result itself, so each call asks the store again, and the store must outlive it.
 */
#include "data/store/store_reader.h"

#include "data/analyses/analyses.h"
#include "data/rewards/rewards.h"

namespace flirtdex {

RewardSummary StoreReader::rewardSummary() const
{
    return _database->rewardSummary();
}

QList<CompatibilityProfile> StoreReader::compatibilityAnalysis() const
{
    return _database->compatibilityAnalysis();
}

QList<InterviewRating> StoreReader::interviewRatingsAnalysis() const
{
    return _database->interviewRatingsAnalysis();
}

Counts StoreReader::dashboard() const
{
    return _database->dashboard();
}

Counts StoreReader::achievements() const
{
    return _database->achievements();
}

} // namespace flirtdex
