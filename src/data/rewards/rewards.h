#pragma once

// Reward points, the store's catalogues and the body count levels: fixed data
// and pure functions over it. The operations that read and write points and
// purchases are members of AppDatabase (rewards.cpp, shop.cpp).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>

namespace flirtdex {

// What the reward header and the store page show. Computed, never stored.
struct RewardSummary {
    qint64 earned = 0;                        // sum of all logged points
    qint64 spent = 0;                         // current prices of the owned items
    QStringList ownedIds;                     // distinct purchased item ids, sorted
    std::optional<QString> equippedEmblemId;  // setting equipped_emblem_id

    [[nodiscard]] qint64 balance() const { return earned - spent; }
    [[nodiscard]] bool owns(const QString& itemId) const { return ownedIds.contains(itemId); }
};

namespace rewards {

// Action keys of the activity log.
namespace actions {
inline constexpr QStringView personAdded = u"person_added";
inline constexpr QStringView personEdited = u"person_edited";
inline constexpr QStringView profileChanged = u"profile_changed";
inline constexpr QStringView ratingSaved = u"rating_saved";
inline constexpr QStringView timelineAdded = u"timeline_added";
inline constexpr QStringView timelineChanged = u"timeline_changed";
inline constexpr QStringView flirtdexAdded = u"flirtdex_added";
inline constexpr QStringView flirtdexChanged = u"flirtdex_changed";
inline constexpr QStringView interviewSaved = u"interview_saved";
inline constexpr QStringView insiderAdded = u"insider_added";
inline constexpr QStringView insiderEdited = u"insider_edited";
inline constexpr QStringView negativeEventAdded = u"negative_event_added";
inline constexpr QStringView negativeEventEdited = u"negative_event_edited";
} // namespace actions

// Points an action earns; an action the table does not know earns 2.
[[nodiscard]] int pointsFor(QStringView action);

// A wearable emblem of the store.
struct Emblem {
    QString id;
    QString name;
    QString asset;  // relative to the program folder
    int price;
    quint32 color;  // ARGB
};

// An app design: buying it unlocks an accent colour.
struct AppDesign {
    QString id;
    QString name;
    int price;
    quint32 color;  // ARGB
};

// Accent colour when no design is active.
inline constexpr quint32 defaultAccent = 0xFFB58CFF;

// Both catalogues in store order.
[[nodiscard]] std::span<const Emblem> emblems();
[[nodiscard]] std::span<const AppDesign> designs();

// The first catalogue entry with that id; nullptr for none or an unknown id.
[[nodiscard]] const Emblem* emblemById(const std::optional<QString>& id);
[[nodiscard]] const AppDesign* designById(const std::optional<QString>& id);

// The one price table of emblems and designs (one id space); nothing for an id
// that is not for sale.
[[nodiscard]] std::optional<int> priceOf(const QString& itemId);

// Failure messages of the store.
namespace messages {
inline constexpr QStringView notAvailable = u"Dieses Emblem ist nicht verfügbar.";
inline constexpr QStringView alreadyOwned = u"Dieses Emblem besitzt du bereits.";
inline constexpr QStringView emblemNotBought = u"Dieses Emblem wurde noch nicht gekauft.";
inline constexpr QStringView designNotBought = u"Dieses Design wurde noch nicht gekauft.";
// "Dafür fehlen noch N Belohnungspunkte."
[[nodiscard]] QString missingPoints(qint64 missing);
} // namespace messages

} // namespace rewards

// One step of the body count progression.
struct BodyCountLevel {
    int level;
    int threshold;  // the level applies from this count on
    QString title;
    QString emoji;
    QString text;
    quint32 color;  // ARGB
};

// The ten levels in ascending order.
[[nodiscard]] std::span<const BodyCountLevel> bodyCountLevels();

// The last level whose threshold is at most count; level 1 for counts below 0.
[[nodiscard]] const BodyCountLevel& bodyCountLevelFor(qint64 count);

// The level after the given one, or nullptr after the last.
[[nodiscard]] const BodyCountLevel* nextBodyCountLevel(const BodyCountLevel& level);

} // namespace flirtdex
