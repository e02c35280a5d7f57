// Translation of single texts: the dictionaries, the whole-message rules, the
// word and prefix replacements, and German staying untouched.
#include "l10n/localized_text.h"

#include <gtest/gtest.h>

#include <string>

namespace flirtdex::l10n {
namespace {

using namespace Qt::StringLiterals;

// Gives gtest a std::string, which it prints as readable text when two values differ.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// One text and what it must become in Italian. A row with equal texts says that no rule may touch
// it. The name becomes part of the test's name, so gtest needs it to be unique and made of letters
// and digits.
struct TextCase {
    const char* name;
    const char16_t* german;
    const char16_t* italian;
};

std::string caseName(const testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

// gtest finds this overload by the parameter's type and uses it to describe a case. Without it the
// struct would be shown as raw bytes.
void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

// The rows fix which rule wins. A whole entry comes first: "Goldene Aura" is in the dictionary and
// becomes "Aura dorata", while "Goldene Sterne" is not, so "Gold" is replaced inside the word and
// gives "Oroene Sterne". Words follow the order of their list: in "Flirtdex-Profile anlegen" the
// early "Profile anlegen" is replaced, after which the later "Flirtdex-Profi" finds nothing. Words
// and one prefix can act on the same text, as in "Level 4 · Gold", but a second prefix cannot:
// "Version Score 1" keeps its "Score".
const TextCase italianCases[] = {
    {"PrimaryEntry", u"Personen", u"Persone"},
    {"PrimaryWinsOverSecondary", u"Filter anwenden", u"Applica filtro"},
    {"SecondaryEntry", u"Rückgängig", u"Annulla"},
    {"UserNameEqualToEntry", u"Kontakt", u"Contatto"},
    {"TrailingBlankIsNoKey", u"Personen ", u"Personen "},
    {"LeadingBlankIsNoKey", u" Personen", u" Personen"},
    {"KeysAreCaseSensitive", u"personen", u"personen"},
    {"ItalianTextStays", u"Persone", u"Persone"},
    {"EmptyText", u"", u""},
    {"DictionaryBeforeWordRules", u"Goldene Aura", u"Aura dorata"},
    {"SchemaUnchanged", u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 13.",
     u"Nessun aggiornamento del database necessario. Lo schema rimane alla versione 13."},
    {"SchemaUnchangedNeedsVersion", u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version .",
     u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version ."},
    {"SchemaUnchangedNeedsFullStop", u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 13",
     u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version 13"},
    {"SchemaUpgrade",
     u"Datenbankanpassung erkannt: Version 12 wird auf Version 13 erweitert. Bestehende Einträge bleiben erhalten.",
     u"Rilevato un aggiornamento del database: la versione 12 verrà estesa alla versione 13. I dati esistenti "
     u"verranno mantenuti."},
    {"SchemaUpgradeIsNotWordReplaced",
     u"Datenbankanpassung erkannt: Version Gold wird auf Version Silber erweitert. Bestehende Einträge bleiben erhalten.",
     u"Rilevato un aggiornamento del database: la versione Gold verrà estesa alla versione Silber. I dati esistenti "
     u"verranno mantenuti."},
    {"SchemaUpgradeSplitsAtFirstMiddle",
     u"Datenbankanpassung erkannt: Version 1 wird auf Version 2 wird auf Version 3 erweitert. Bestehende Einträge "
     u"bleiben erhalten.",
     u"Rilevato un aggiornamento del database: la versione 1 verrà estesa alla versione 2 wird auf Version 3. I dati "
     u"esistenti verranno mantenuti."},
    {"SchemaUpgradeNeedsOldVersion",
     u"Datenbankanpassung erkannt: Version  wird auf Version 13 erweitert. Bestehende Einträge bleiben erhalten.",
     u"Datenbankanpassung erkannt: Version  wird auf Version 13 erweitert. Bestehende Einträge bleiben erhalten."},
    {"SchemaUpgradeNeedsNewVersion",
     u"Datenbankanpassung erkannt: Version 12 wird auf Version  erweitert. Bestehende Einträge bleiben erhalten.",
     u"Datenbankanpassung erkannt: Version 12 wird auf Version  erweitert. Bestehende Einträge bleiben erhalten."},
    {"WeightingBeforeWeight", u"Gewichtung: 1.5", u"Peso: 1.5"},
    {"Weight", u"Gewicht 2.0", u"Peso 2.0"},
    {"Score", u"Score 8.7", u"Punteggio 8.7"},
    {"PrefixOnlyAtStart", u"Neue Version 2", u"Neue Version 2"},
    {"OnlyFirstPrefix", u"Version Score 1", u"Versione Score 1"},
    {"PrefixWithEmptyRest", u"Version ", u"Versione "},
    {"PrefixIsCaseSensitive", u"score 8.7", u"score 8.7"},
    {"PrefixNeedsItsBlank", u"Level", u"Level"},
    {"WordsInComposedText", u"Chronist · Bronze (3/5)", u"Cronista · Bronzo (3/5)"},
    {"EveryOccurrence", u"Gold, Gold und Silber", u"Oro, Oro und Argento"},
    {"WordsInsideWords", u"Goldene Sterne", u"Oroene Sterne"},
    {"WordsAreCaseSensitive", u"gold und BRONZE", u"gold und BRONZE"},
    {"WordsInListOrder", u"Flirtdex-Profile anlegen", u"Flirtdex-Crea profili"},
    {"WordsBeforePrefix", u"Level 4 · Gold", u"Livello 4 · Oro"},
};

// Carries the parameter and nothing else. Both tests on this fixture run over the whole table, so
// a new row is checked in Italian and in the languages that translate nothing.
class ItalianText : public testing::TestWithParam<TextCase> {};

// Sends each case through both entry points, the QString one and the UTF-8 one, and holds them to
// the same answer. The schema messages show how variable parts are cut out: with "Version 1 wird
// auf Version 2 wird auf Version 3", the old version ends at the first " wird auf Version ", so it
// is "1" and the new one is "2 wird auf Version 3". If either part is empty, the message stays
// German.
TEST_P(ItalianText, TranslatesAsTheRulesSay)
{
    const QString german = QString::fromUtf16(GetParam().german);
    const QString italian = QString::fromUtf16(GetParam().italian);
    EXPECT_EQ(utf8(localizedText(german, languageItalian)), utf8(italian));
    // The translator's UTF-8 path answers alike, or with a null text when the text stays German.
    const QString fromUtf8 = italianTextFromUtf8(german.toStdString());
    // A null result means that the caller keeps its own text, so the German is put in before
    // comparing.
    EXPECT_EQ(utf8(fromUtf8.isNull() ? german : fromUtf8), utf8(italian));
    // Null must appear exactly when nothing changes: "Personen " with its trailing blank gives
    // null, "Personen" gives "Persone". A dictionary entry with the same text in both languages
    // does not belong in this table, because the lookup answers it with text and not with null.
    EXPECT_EQ(fromUtf8.isNull(), german == italian);
}

// Applies to each TEST_P of the fixture, including the one defined below it, because gtest
// combines tests and parameters when the program starts. caseName puts the row's name in place of
// a running number.
INSTANTIATE_TEST_SUITE_P(Cases, ItalianText, testing::ValuesIn(italianCases), caseName);

// Checks two things: the text comes back as it was, and no lookup was made to find that out. The
// second keeps German free of the cost of searching the dictionaries.
TEST_P(ItalianText, GermanReturnsTheTextWithoutLookup)
{
    const QString german = QString::fromUtf16(GetParam().german);
    const QString italian = QString::fromUtf16(GetParam().italian);
    // The counter runs on across tests, so its value is taken first and compared with itself, not
    // with zero.
    const quint64 before = lookupCount();
    // Besides German these are near misses: no language, the code in capitals and the code with a
    // trailing blank. None of them may switch the translation on, so the language has to match
    // exactly.
    for (const QString& language : {languageGerman, u""_s, u"IT"_s, u"it "_s}) {
        EXPECT_EQ(utf8(localizedText(german, language)), utf8(german)) << utf8(language);
        // The Italian text goes in as well, to show that the other languages do not translate it
        // back.
        EXPECT_EQ(utf8(localizedText(italian, language)), utf8(italian)) << utf8(language);
    }
    EXPECT_EQ(lookupCount(), before);
}

// Counterpart to the German test: there an unchanged counter means something only if the counter
// does move for Italian. Each entry point is called once with a known key, and each call must add
// exactly one.
TEST(ItalianLookups, AreCounted)
{
    const quint64 before = lookupCount();
    EXPECT_EQ(localizedText(u"Einstellungen"_s, languageItalian), u"Impostazioni"_s);
    EXPECT_EQ(italianTextFromUtf8("Suche"), u"Cerca"_s);
    EXPECT_EQ(lookupCount(), before + 2);
}

// A German and an Italian text without a case name. The tables below use it for single words, for
// beginnings and for whole messages; the fixture a table is instantiated with decides how its rows
// are read.
struct Replacement {
    const char16_t* german;
    const char16_t* italian;
};

// Achievement names and tiers, in the order they are applied.
const Replacement words[] = {
    {u"Kontaktarchiv", u"Archivio contatti"},
    {u"Profile anlegen", u"Crea profili"},
    {u"Einzelbewertungen speichern", u"Salva valutazioni individuali"},
    {u"Timeline-Einträge dokumentieren", u"Documenta voci della cronologia"},
    {u"Flirtdex-Ziele abschließen", u"Completa obiettivi Flirtdex"},
    {u"Backups erstellen", u"Crea backup"},
    {u"Favoriten markieren", u"Contrassegna preferiti"},
    {u"Tags erstellen", u"Crea tag"},
    {u"Eigene Felder anlegen", u"Crea campi personalizzati"},
    {u"Interview-Antworten speichern", u"Salva risposte dell’intervista"},
    {u"Profilbilder hinterlegen", u"Aggiungi immagini profilo"},
    {u"Profile mit Tags versehen", u"Aggiungi tag ai profili"},
    {u"Timeline-Einträge mit Sternen bewerten", u"Valuta le voci della cronologia con stelle"},
    {u"Verschiedene Profile bewerten", u"Valuta diversi profili"},
    {u"Profilnotizen hinterlegen", u"Aggiungi note al profilo"},
    {u"Analyst", u"Analista"},
    {u"Chronist", u"Cronista"},
    {u"Flirtdex-Profi", u"Esperto Flirtdex"},
    {u"Backup-Wächter", u"Guardiano dei backup"},
    {u"Favoriten-Kurator", u"Curatore dei preferiti"},
    {u"Tag-Architekt", u"Architetto dei tag"},
    {u"System-Baumeister", u"Costruttore di sistema"},
    {u"Fragen-Flüsterer", u"Sussurratore di domande"},
    {u"Bildarchivar", u"Archivista immagini"},
    {u"Sortier-Meister", u"Maestro dell’ordine"},
    {u"Sterne-Richter", u"Giudice delle stelle"},
    {u"Ranking-Kenner", u"Esperto di classifica"},
    {u"Gedächtnis-Stütze", u"Aiuto memoria"},
    {u"Legendär", u"Leggendario"},
    {u"Gold", u"Oro"},
    {u"Silber", u"Argento"},
    {u"Bronze", u"Bronzo"},
};

// These cases have no names and gtest numbers them, so the quoted German text is what tells which
// row failed. The quotes also make the blank at the end of a prefix visible.
void PrintTo(const Replacement& replacement, std::ostream* out)
{
    *out << '"' << utf8(QString::fromUtf16(replacement.german)) << '"';
}

// A type of its own, though empty like the other fixtures: gtest ties tables to tests by fixture,
// so sharing one would run the words through the prefix test too.
class WordReplacement : public testing::TestWithParam<Replacement> {};

// Every word has to come through the earlier rows of the list untouched. A new word that contains
// one further up would be changed by that row first and fail here; it has to stand before it.
TEST_P(WordReplacement, IsReplacedInsideAComposedText)
{
    // The trophy and the count keep the text from being a dictionary key as a whole and from
    // starting with a known prefix, so the word rule alone can give the answer. "Gold" thus
    // becomes "🏆 Oro · 3/5".
    const QString german = u"🏆 "_s + QString::fromUtf16(GetParam().german) + u" · 3/5"_s;
    const QString italian = u"🏆 "_s + QString::fromUtf16(GetParam().italian) + u" · 3/5"_s;
    EXPECT_EQ(utf8(localizedText(german, languageItalian)), utf8(italian));
}

INSTANTIATE_TEST_SUITE_P(Achievements, WordReplacement, testing::ValuesIn(words));

// Fixed beginnings of composed texts, in the order they are tried.
const Replacement prefixes[] = {
    {u"Version ", u"Versione "},
    {u"Gewichtung: ", u"Peso: "},
    {u"Gewicht ", u"Peso "},
    {u"Skala ", u"Scala "},
    {u"Fortschritt: ", u"Progresso: "},
    {u"Mindestrating: ", u"Valutazione minima: "},
    {u"Score ", u"Punteggio "},
    {u"Level ", u"Livello "},
    {u"LVL ", u"LIV "},
    {u"Gelöscht: ", u"Eliminato: "},
    {u"Backup erstellt: ", u"Backup creato: "},
    {u"Restore fehlgeschlagen: ", u"Ripristino non riuscito: "},
    {u"Import fehlgeschlagen: ", u"Importazione non riuscita: "},
    {u"Update-Prüfung fehlgeschlagen: ", u"Verifica degli aggiornamenti non riuscita: "},
    {u"Profil konnte nicht gespeichert werden: ", u"Impossibile salvare il profilo: "},
    {u"Diese Backup-Datei ist nicht gültig: ", u"Questo file di backup non è valido: "},
    {u"Datum: ", u"Data: "},
};

class PrefixReplacement : public testing::TestWithParam<Replacement> {};

// The blank or colon belongs to the prefix and keeps similar ones apart: "Gewicht " does not match
// "Gewichtung: 3 von 5", which becomes "Peso: 3 von 5" through its own row.
TEST_P(PrefixReplacement, ReplacesTheBeginningAndKeepsTheRest)
{
    // The rest contains no listed word and is no message of its own, so it has to come out
    // unchanged and any difference lies in the beginning.
    const QString german = QString::fromUtf16(GetParam().german) + u"3 von 5"_s;
    const QString italian = QString::fromUtf16(GetParam().italian) + u"3 von 5"_s;
    EXPECT_EQ(utf8(localizedText(german, languageItalian)), utf8(italian));
}

INSTANTIATE_TEST_SUITE_P(ComposedTexts, PrefixReplacement, testing::ValuesIn(prefixes));

// The store's messages as the view shows them, whole.
class StoreMessage : public testing::TestWithParam<Replacement> {};

// Adds nothing around the text, unlike the word and prefix tests, so a row must hold the complete
// message on both sides. Two tables run through it, each under its own instantiation name, which
// gtest requires to be distinct.
TEST_P(StoreMessage, ReadsInItalian)
{
    EXPECT_EQ(utf8(localizedText(QString::fromUtf16(GetParam().german), languageItalian)),
              utf8(QString::fromUtf16(GetParam().italian)));
}

// A failure line: the fixed beginning, then the store's message as it was
// thrown. A message the dictionary knows is translated with it; anything
// else (a path, the system's own words) stays as it is.
const Replacement failureLines[] = {
    {u"Restore fehlgeschlagen: Die Backup-Prüfsumme stimmt nicht.",
     u"Ripristino non riuscito: Il checksum del backup non corrisponde."},
    {u"Import fehlgeschlagen: Die CSV-Datei ist kein gültiger UTF-8-Text.",
     u"Importazione non riuscita: Il file CSV non è un testo UTF-8 valido."},
    {u"Update-Prüfung fehlgeschlagen: Der Update-Server leitet die Anfrage endlos weiter.",
     u"Verifica degli aggiornamenti non riuscita: Il server degli aggiornamenti reindirizza la richiesta "
     u"all’infinito."},
    {u"Backup fehlgeschlagen: No space left on device", u"Backup non riuscito: No space left on device"},
    {u"Backup fehlgeschlagen: Die Backup-Prüfsumme stimmt nicht. Noch etwas",
     u"Backup non riuscito: Die Backup-Prüfsumme stimmt nicht. Noch etwas"},
    {u"Import fehlgeschlagen: Die Datei „a.csv“ konnte nicht gelesen werden: Permission denied",
     u"Importazione non riuscita: Il file «a.csv» non può essere letto: Permission denied"},
    {u"Restore fehlgeschlagen: Die Datei „/daten/alt.kfxbackup“ ist kein ZIP-Archiv.",
     u"Ripristino non riuscito: Il file «/daten/alt.kfxbackup» non è un archivio ZIP."},
};

// The rest after the beginning is translated when it matches as a whole: "Die Backup-Prüfsumme
// stimmt nicht." does, but with "Noch etwas" behind it the rest stays German after an Italian
// beginning. The rules also nest: in the line about "a.csv" the beginning, the message around the
// quoted name and the quotation marks change, while the name and "Permission denied" stay.
INSTANTIATE_TEST_SUITE_P(FailureLines, StoreMessage, testing::ValuesIn(failureLines));

// Messages around quoted names: the names and the system's own words after
// the last ": " stay, the pieces between them are translated, and a message
// with a piece the dictionary lacks stays German as a whole.
const Replacement quotedMessages[] = {
    {u"Die Datenbank „/daten/flirtdex.sqlite“ konnte nicht geöffnet werden.",
     u"Il database «/daten/flirtdex.sqlite» non può essere aperto."},
    {u"Die Datei „liste.csv“ konnte nicht gelesen werden: No such file or directory",
     u"Il file «liste.csv» non può essere letto: No such file or directory"},
    {u"Die Tabelle „persons“ im Backup enthält die unbekannte Spalte „x: y“.",
     u"La tabella «persons» nel backup contiene la colonna sconosciuta «x: y»."},
    {u"Der Eintrag „backup.json“ im Backup ist tiefer als 8 Ebenen verschachtelt und wird nicht gelesen.",
     u"La voce «backup.json» nel backup è annidata a più di 8 livelli e non viene letta."},
    {u"Der Eintrag „backup.json“ im Backup enthält mehr als 4.000.000 Werte und wird nicht gelesen.",
     u"La voce «backup.json» nel backup contiene più di 4.000.000 valori e non viene letta."},
    {u"Der Eintrag „manifest.json“ im Backup enthält einen Text von mehr als 4 MB und wird nicht gelesen.",
     u"La voce «manifest.json» nel backup contiene un testo di oltre 4 MB e non viene letta."},
    {u"Die Datei „/daten/j.kfxbackup“ konnte nicht geschrieben werden, weil der Datenträger voll ist.",
     u"Il file «/daten/j.kfxbackup» non può essere scritto perché il disco è pieno."},
    {u"Die Datei „/daten/j.kfxbackup“ konnte nicht geschrieben werden, weil sie größer würde, als das System erlaubt.",
     u"Il file «/daten/j.kfxbackup» non può essere scritto perché diventerebbe più grande di quanto il sistema "
     u"consenta."},
    {u"„Anna“ kann später im Papierkorb wiederhergestellt werden.",
     u"«Anna» potrà essere ripristinato più tardi dal cestino."},
    {u"Die Datei „a.csv“ ist verschwunden.", u"Die Datei „a.csv“ ist verschwunden."},
    {u"Die Datei „a.csv konnte nicht gelesen werden.", u"Die Datei „a.csv konnte nicht gelesen werden."},
};

// Quotation marks change from „ “ to « » along with the message. A ": " inside a quoted name does
// not start the system's words: the column „x: y“ stays one name. The last two rows must stay
// German entirely, marks included: one has an unknown piece, " ist verschwunden.", and the other a
// quotation that is never closed. A half-translated message is thus never the result of a missing
// piece.
INSTANTIATE_TEST_SUITE_P(QuotedNames, StoreMessage, testing::ValuesIn(quotedMessages));

} // namespace
} // namespace flirtdex::l10n
