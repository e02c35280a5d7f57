// The fixed tables of the reward system: points per action, the store's two
// catalogues with their prices, and the body count levels.
#include "data/rewards/rewards.h"

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace rewards {

namespace {

// Keeps the fixed numbers and texts of the reward system in constant tables and answers lookups by
// scanning them from the front. The catalogues and levels are function-local statics, built on the
// first call and kept until the program ends, so the spans, pointers and references handed out
// stay valid. priceOf joins both catalogues into one price lookup, which the store uses for buying
// and for adding up spent points. Table order matters: catalogues are shown in it, and the level
// search relies on ascending thresholds.
struct ActionPoints {
    QStringView action;
    int points;
};

// The points are copied into activity_log when an action is logged, so a changed number affects
// later earnings only. Raising timelineAdded from 10 to 15 leaves the rows already logged at 10.
constexpr std::array<ActionPoints, 13> pointsTable = {{
    {actions::personAdded, 25},
    {actions::personEdited, 6},
    {actions::profileChanged, 4},
    {actions::ratingSaved, 8},
    {actions::timelineAdded, 10},
    {actions::timelineChanged, 4},
    {actions::flirtdexAdded, 12},
    {actions::flirtdexChanged, 6},
    {actions::interviewSaved, 5},
    {actions::insiderAdded, 5},
    {actions::insiderEdited, 3},
    {actions::negativeEventAdded, 5},
    {actions::negativeEventEdited, 3},
}};

// Also what a mistyped action key earns: the lookup reports no error, it just falls through to
// this value.
constexpr int unknownActionPoints = 2;

} // namespace

int pointsFor(QStringView action)
{
    for (const ActionPoints& entry : pointsTable) {
        if (entry.action == action)
            return entry.points;
    }
    return unknownActionPoints;
}

std::span<const Emblem> emblems()
{
    // The ids are stored with purchases, so renaming one cuts owners off from their emblem. Prices
    // are not stored: raising spark_crown from 40 to 60 lowers the balance of those who own it by
    // 20.
    static const std::array<Emblem, 7> all = {{
        {u"spark_crown"_s, u"Funkenkrone"_s, u"assets/emblems/spark_crown.png"_s, 40, 0xFF9B8CFF},
        {u"neon_kiss"_s, u"Neon-Kuss"_s, u"assets/emblems/neon_kiss.png"_s, 90, 0xFFFF5BA7},
        {u"midnight_compass"_s, u"Mitternachts-Kompass"_s, u"assets/emblems/midnight_compass.png"_s, 170, 0xFF40C9FF},
        {u"gold_laurel"_s, u"Goldene Aura"_s, u"assets/emblems/gold_laurel.png"_s, 300, 0xFFFFC857},
        {u"cosmic_rocket"_s, u"Kosmischer Antrieb"_s, u"assets/emblems/cosmic_rocket.png"_s, 500, 0xFF768CFF},
        {u"diamond_throne"_s, u"Diamant-Thron"_s, u"assets/emblems/diamond_throne.png"_s, 850, 0xFF63E6BE},
        {u"moon_wolf"_s, u"Lupo Lunare"_s, u"assets/emblems/moon_wolf.png"_s, 1100, 0xFF6AC8FF},
    }};
    return all;
}

std::span<const AppDesign> designs()
{
    // The ids must differ from those of the emblems, because purchases of both kinds share one
    // table and one price lookup.
    static const std::array<AppDesign, 7> all = {{
        {u"design_neon_violet"_s, u"Neon Violett"_s, 120, 0xFFB58CFF},
        {u"design_kiss_pink"_s, u"Kuss-Pink"_s, 220, 0xFFFF5BA7},
        {u"design_midnight_blue"_s, u"Mitternachts-Blau"_s, 380, 0xFF40C9FF},
        {u"design_royal_gold"_s, u"Royal Gold"_s, 650, 0xFFFFC857},
        {u"design_crimson_night"_s, u"Crimson Night"_s, 820, 0xFFD84A68},
        {u"design_ocean_ice"_s, u"Ocean Ice"_s, 950, 0xFF54D8E8},
        {u"design_emerald_noir"_s, u"Emerald Noir"_s, 1100, 0xFF36BD8A},
    }};
    return all;
}

const Emblem* emblemById(const std::optional<QString>& id)
{
    // Nothing worn is a normal state, and the optional must not be dereferenced then.
    if (!id)
        return nullptr;
    for (const Emblem& emblem : emblems()) {
        // The address is that of the entry in the static table, so callers must not delete it.
        if (emblem.id == *id)
            return &emblem;
    }
    return nullptr;
}

const AppDesign* designById(const std::optional<QString>& id)
{
    if (!id)
        return nullptr;
    // The range is a span over the static array, not a copy, which is why the returned pointer
    // outlives this loop.
    for (const AppDesign& design : designs()) {
        if (design.id == *id)
            return &design;
    }
    return nullptr;
}

std::optional<int> priceOf(const QString& itemId)
{
    // Emblems are asked first, so an id present in both catalogues would get the emblem's price.
    // "design_royal_gold" is no emblem and gets 650 from the designs.
    if (const Emblem* emblem = emblemById(itemId))
        return emblem->price;
    if (const AppDesign* design = designById(itemId))
        return design->price;
    // The callers treat this differently: buyEmblem refuses the purchase, while the sums of spent
    // points count the item as 0.
    return std::nullopt;
}

QString messages::missingPoints(qint64 missing)
{
    // For 30 this gives "Dafür fehlen noch 30 Belohnungspunkte."; the number is written without
    // group separators.
    return u"Dafür fehlen noch "_s + QString::number(missing) + u" Belohnungspunkte."_s;
}

} // namespace rewards

std::span<const BodyCountLevel> bodyCountLevels()
{
    // Thresholds must rise from entry to entry, and the level numbers must be unique because
    // nextBodyCountLevel finds its place by them.
    static const std::array<BodyCountLevel, 10> all = {{
        {1, 0, u"Der Flirt-Praktikant"_s, u"😏"_s,
         u"Jede Legende startet mit einem \"Na, was geht?\" – Charme an, Druck aus."_s, 0xFF667EEA},
        {2, 2, u"Kuss-Kadett"_s, u"💋"_s,
         u"Der Motor läuft warm. Bleib locker, aufmerksam und niemals aufdringlich."_s, 0xFF9B59B6},
        {3, 5, u"Charmanter Chaot"_s, u"🔥"_s,
         u"Die Statistik hat einen Puls – weiter mit Witz, Respekt und frischer Zahnbürste."_s, 0xFFE056FD},
        {4, 10, u"Date-Navigator"_s, u"🧭"_s,
         u"Zehn Etappen sind erst die Aufwärmrunde. Kurs halten, Captain Casanova."_s, 0xFFF0932B},
        {5, 20, u"Bettkanten-Barde"_s, u"🎸"_s,
         u"Der Refrain sitzt. Jetzt nicht aus dem Takt kommen: Ehrlichkeit bleibt sexy."_s, 0xFFEB4D4B},
        {6, 40, u"Verführungs-Veteran"_s, u"🕶\uFE0F"_s,
         u"Vierzig Kapitel im Gedächtnis – der Weg zum Sex-Gott ist noch lang, aber stilvoll."_s, 0xFF22A6B3},
        {7, 75, u"Nachtleben-Nomade"_s, u"🌙"_s,
         u"Du sammelst keine Punkte, sondern gute Geschichten. Weiter mit Köpfchen und Konsens."_s, 0xFF6AB04C},
        {8, 140, u"Laken-Legende"_s, u"👑"_s,
         u"Die Legende nimmt Fahrt auf. Noch nicht ausruhen – der Thron ist bei 500."_s, 0xFFF9CA24},
        {9, 260, u"Casanova-Kommandant"_s, u"🚀"_s,
         u"Jetzt wird die Luft dünn. 500 wartet – bleib respektvoll und zieh weiter durch."_s, 0xFFE17055},
        {10, 500, u"Der Absolute Sex Gott"_s, u"🏆"_s,
         u"500 erreicht. Die Legende ist amtlich – jetzt bitte Bodenhaftung, Charme und Anstand behalten."_s,
         0xFFFFD32A},
    }};
    return all;
}

const BodyCountLevel& bodyCountLevelFor(qint64 count)
{
    const auto levels = bodyCountLevels();
    // Starting with the first level covers counts below every threshold, such as -1.
    const BodyCountLevel* found = &levels.front();
    // Runs on without a break, so the last fitting level wins. A count of 12 passes 0, 2, 5 and 10
    // but not 20, which gives level 4.
    for (const BodyCountLevel& level : levels) {
        if (level.threshold <= count)
            found = &level;
    }
    return *found;
}

const BodyCountLevel* nextBodyCountLevel(const BodyCountLevel& level)
{
    const auto levels = bodyCountLevels();
    // Stops one entry early so that index + 1 stays inside the table. Level 10 is therefore never
    // matched and yields nullptr.
    for (std::size_t index = 0; index + 1 < levels.size(); ++index) {
        // Compared by number and not by address, so a copy of a level works as well.
        if (levels[index].level == level.level)
            return &levels[index + 1];
    }
    return nullptr;
}

} // namespace flirtdex
