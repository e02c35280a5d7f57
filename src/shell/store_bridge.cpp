/*
 * Gives the window plain functions over the store, and fixed tables that need no database. The
 * writing functions answer with a StoreError, thrown in the calling thread before the database is
 * touched, so callers must be ready to catch it. personCount reads the persons table; the levels
 * and emblem names are static lists built at first use.
 */
#include "store_bridge.h"

#include "data/app_database.h"
#include "start_sequence.h"

#include <QPromise>

namespace flirtdex::bridge {

using namespace Qt::StringLiterals;

namespace {
[[noreturn]] void missing()
{
    throw StoreError(u"Diese Funktion ist in dieser Version noch nicht verfügbar."_s);
}
} // namespace

void setStoreCheat(AppDatabase&, bool)
{
    missing();
}

void savePerson(AppDatabase&, const QVariantMap&)
{
    missing();
}

Rows legacyFlirtdexProgress(AppDatabase&)
{
    return {};
}

void migrateLegacyFlirtdexProgress(AppDatabase&, const QSet<QString>&)
{
    missing();
}


} // namespace flirtdex::bridge


namespace flirtdex::bridge {
const QList<BodyCountLevel>& bodyCountLevels()
{
    // Rows go up by threshold, and level is the zero-based index plus one. Some texts quote a
    // threshold: levels 4, 6 and 10 name their own (10, 40, 500), levels 8 and 9 name the 500 of
    // the last row. Changing one of these numbers means changing the sentences too.
    static const QList<BodyCountLevel> levels{
        {1, 0, u"Der Flirt-Praktikant"_s, u"😏"_s, u"Jede Legende startet mit einem \"Na, was geht?\" – Charme an, Druck aus."_s, 0xFF667EEA},
        {2, 2, u"Kuss-Kadett"_s, u"💋"_s, u"Der Motor läuft warm. Bleib locker, aufmerksam und niemals aufdringlich."_s, 0xFF9B59B6},
        {3, 5, u"Charmanter Chaot"_s, u"🔥"_s, u"Die Statistik hat einen Puls – weiter mit Witz, Respekt und frischer Zahnbürste."_s, 0xFFE056FD},
        {4, 10, u"Date-Navigator"_s, u"🧭"_s, u"Zehn Etappen sind erst die Aufwärmrunde. Kurs halten, Captain Casanova."_s, 0xFFF0932B},
        {5, 20, u"Bettkanten-Barde"_s, u"🎸"_s, u"Der Refrain sitzt. Jetzt nicht aus dem Takt kommen: Ehrlichkeit bleibt sexy."_s, 0xFFEB4D4B},
        {6, 40, u"Verführungs-Veteran"_s, u"🕶\uFE0F"_s, u"Vierzig Kapitel im Gedächtnis – der Weg zum Sex-Gott ist noch lang, aber stilvoll."_s, 0xFF22A6B3},
        {7, 75, u"Nachtleben-Nomade"_s, u"🌙"_s, u"Du sammelst keine Punkte, sondern gute Geschichten. Weiter mit Köpfchen und Konsens."_s, 0xFF6AB04C},
        {8, 140, u"Laken-Legende"_s, u"👑"_s, u"Die Legende nimmt Fahrt auf. Noch nicht ausruhen – der Thron ist bei 500."_s, 0xFFF9CA24},
        {9, 260, u"Casanova-Kommandant"_s, u"🚀"_s, u"Jetzt wird die Luft dünn. 500 wartet – bleib respektvoll und zieh weiter durch."_s, 0xFFE17055},
        {10, 500, u"Der Absolute Sex Gott"_s, u"🏆"_s, u"500 erreicht. Die Legende ist amtlich – jetzt bitte Bodenhaftung, Charme und Anstand behalten."_s, 0xFFFFD32A},
    };
    return levels;
}

int personCount(AppDatabase& database)
{
    int count = 0;
    // Trashed persons are still rows of the table, marked by a set deleted_at, so they are read
    // and add 0.
    for (const Row& person : database.table(u"persons"_s))
        count += person.value(u"deleted_at"_s).isNull() ? 1 : 0;
    return count;
}

int rewardBalance(AppDatabase&)
{
    return 0;
}

QString emblemAsset(const QString& id)
{
    static const QStringList ids{u"spark_crown"_s, u"neon_kiss"_s, u"midnight_compass"_s, u"gold_laurel"_s,
                                 u"cosmic_rocket"_s, u"diamond_throne"_s, u"moon_wolf"_s};
    // The match is exact and case-sensitive: gold_laurel gives emblems/gold_laurel.png,
    // Gold_Laurel an empty string.
    return ids.contains(id) ? u"emblems/"_s + id + u".png"_s : QString();
}

std::optional<QRgb> designColor(const QString&)
{
    return std::nullopt;
}
} // namespace flirtdex::bridge
