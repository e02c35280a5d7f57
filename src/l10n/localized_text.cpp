#include "l10n/localized_text.h"

#include "l10n/dictionaries.h"

#include <QByteArray>
#include <QHash>
#include <QStringView>

#include <array>
#include <atomic>
#include <optional>
#include <unordered_map>
#include <vector>

namespace flirtdex::l10n {

namespace {

struct Replacement {
    QString german;
    QString italian;
};

// Achievement names and tiers. They appear inside longer composed texts, so
// each is replaced wherever it occurs, also inside other words and in names
// the user typed. The order matters: every replacement works on the result of
// the ones before it ("Flirtdex-Profile anlegen" must become "Flirtdex-Crea
// profili", not lose its "Flirtdex-Profi" to rule 18).
const std::array<Replacement, 32> wordReplacements{{
    {u"Kontaktarchiv"_s, u"Archivio contatti"_s},
    {u"Profile anlegen"_s, u"Crea profili"_s},
    {u"Einzelbewertungen speichern"_s, u"Salva valutazioni individuali"_s},
    {u"Timeline-Einträge dokumentieren"_s, u"Documenta voci della cronologia"_s},
    {u"Flirtdex-Ziele abschließen"_s, u"Completa obiettivi Flirtdex"_s},
    {u"Backups erstellen"_s, u"Crea backup"_s},
    {u"Favoriten markieren"_s, u"Contrassegna preferiti"_s},
    {u"Tags erstellen"_s, u"Crea tag"_s},
    {u"Eigene Felder anlegen"_s, u"Crea campi personalizzati"_s},
    {u"Interview-Antworten speichern"_s, u"Salva risposte dell’intervista"_s},
    {u"Profilbilder hinterlegen"_s, u"Aggiungi immagini profilo"_s},
    {u"Profile mit Tags versehen"_s, u"Aggiungi tag ai profili"_s},
    {u"Timeline-Einträge mit Sternen bewerten"_s, u"Valuta le voci della cronologia con stelle"_s},
    {u"Verschiedene Profile bewerten"_s, u"Valuta diversi profili"_s},
    {u"Profilnotizen hinterlegen"_s, u"Aggiungi note al profilo"_s},
    {u"Analyst"_s, u"Analista"_s},
    {u"Chronist"_s, u"Cronista"_s},
    {u"Flirtdex-Profi"_s, u"Esperto Flirtdex"_s},
    {u"Backup-Wächter"_s, u"Guardiano dei backup"_s},
    {u"Favoriten-Kurator"_s, u"Curatore dei preferiti"_s},
    {u"Tag-Architekt"_s, u"Architetto dei tag"_s},
    {u"System-Baumeister"_s, u"Costruttore di sistema"_s},
    {u"Fragen-Flüsterer"_s, u"Sussurratore di domande"_s},
    {u"Bildarchivar"_s, u"Archivista immagini"_s},
    {u"Sortier-Meister"_s, u"Maestro dell’ordine"_s},
    {u"Sterne-Richter"_s, u"Giudice delle stelle"_s},
    {u"Ranking-Kenner"_s, u"Esperto di classifica"_s},
    {u"Gedächtnis-Stütze"_s, u"Aiuto memoria"_s},
    {u"Legendär"_s, u"Leggendario"_s},
    {u"Gold"_s, u"Oro"_s},
    {u"Silber"_s, u"Argento"_s},
    {u"Bronze"_s, u"Bronzo"_s},
}};

// Fixed beginnings of composed texts; the first that matches is replaced and
// the rest of the text is kept. "Gewichtung: " comes before "Gewicht ".
const std::array<Replacement, 18> prefixReplacements{{
    {u"Version "_s, u"Versione "_s},
    {u"Gewichtung: "_s, u"Peso: "_s},
    {u"Gewicht "_s, u"Peso "_s},
    {u"Skala "_s, u"Scala "_s},
    {u"Fortschritt: "_s, u"Progresso: "_s},
    {u"Mindestrating: "_s, u"Valutazione minima: "_s},
    {u"Score "_s, u"Punteggio "_s},
    {u"Level "_s, u"Livello "_s},
    {u"LVL "_s, u"LIV "_s},
    {u"Gelöscht: "_s, u"Eliminato: "_s},
    {u"Backup erstellt: "_s, u"Backup creato: "_s},
    {u"Backup fehlgeschlagen: "_s, u"Backup non riuscito: "_s},
    {u"Restore fehlgeschlagen: "_s, u"Ripristino non riuscito: "_s},
    {u"Import fehlgeschlagen: "_s, u"Importazione non riuscita: "_s},
    {u"Update-Prüfung fehlgeschlagen: "_s, u"Verifica degli aggiornamenti non riuscita: "_s},
    {u"Profil konnte nicht gespeichert werden: "_s, u"Impossibile salvare il profilo: "_s},
    {u"Diese Backup-Datei ist nicht gültig: "_s, u"Questo file di backup non è valido: "_s},
    {u"Datum: "_s, u"Data: "_s},
}};

// The two database sentences of the update confirmation carry version numbers
// in the middle, so they are recognised as whole messages. X and Y must each
// be at least one character; where the middle part occurs more than once, the
// first occurrence splits X from Y.
std::optional<QString> wholeMessage(const QString& text)
{
    static const QString upgradeHead = u"Datenbankanpassung erkannt: Version "_s;
    static const QString upgradeMiddle = u" wird auf Version "_s;
    static const QString upgradeTail = u" erweitert. Bestehende Einträge bleiben erhalten."_s;
    if (text.startsWith(upgradeHead) && text.endsWith(upgradeTail)) {
        const qsizetype fromVersion = upgradeHead.size();
        const qsizetype toVersionEnd = text.size() - upgradeTail.size();
        const qsizetype middle = text.indexOf(upgradeMiddle, fromVersion + 1);
        const qsizetype toVersion = middle + upgradeMiddle.size();
        if (middle >= 0 && toVersion < toVersionEnd) {
            const QStringView from = QStringView(text).sliced(fromVersion, middle - fromVersion);
            const QStringView to = QStringView(text).sliced(toVersion, toVersionEnd - toVersion);
            return u"Rilevato un aggiornamento del database: la versione "_s % from % u" verrà estesa alla versione "_s
                   % to % u". I dati esistenti verranno mantenuti."_s;
        }
    }

    static const QString unchangedHead = u"Keine Datenbankanpassung nötig. Datenbankschema bleibt bei Version "_s;
    if (text.size() >= unchangedHead.size() + 2 && text.startsWith(unchangedHead) && text.endsWith(u'.')) {
        const QStringView version = QStringView(text).sliced(unchangedHead.size(), text.size() - unchangedHead.size() - 1);
        return u"Nessun aggiornamento del database necessario. Lo schema rimane alla versione "_s % version % u"."_s;
    }
    return std::nullopt;
}

QStringView view(std::u16string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// The dictionaries merged into one table per key form, built once. The
// interface dictionary goes in first and a key already present is not replaced,
// which gives it precedence. Keys of the QString table point into the
// dictionaries' static data; keys of the UTF-8 table into `utf8Keys`.
struct Tables {
    QHash<QStringView, QString> byText;
    std::unordered_map<std::string_view, QString> byUtf8;
    std::vector<QByteArray> utf8Keys;

    Tables()
    {
        const auto interfaceTexts = interfaceDictionary();
        const auto contentTexts = contentDictionary();
        const auto programTexts = programDictionary();
        const size_t total = interfaceTexts.size() + contentTexts.size() + programTexts.size();
        byText.reserve(qsizetype(total));
        byUtf8.reserve(total);
        utf8Keys.reserve(total);  // never reallocates, so the views stay valid
        for (const auto dictionary : {interfaceTexts, contentTexts, programTexts}) {
            for (const DictionaryEntry& entry : dictionary) {
                const QStringView german = view(entry.german);
                if (byText.contains(german))
                    continue;
                const QString italian = view(entry.italian).toString();
                byText.insert(german, italian);
                const QByteArray& key = utf8Keys.emplace_back(german.toUtf8());
                byUtf8.emplace(std::string_view(key.constData(), size_t(key.size())), italian);
            }
        }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

// The dictionaries' Italian of exactly this text, if they have it.
std::optional<QString> dictionaryItalian(QStringView text)
{
    const Tables& all = tables();
    const auto hit = all.byText.constFind(text);
    return hit == all.byText.cend() ? std::nullopt : std::optional<QString>(*hit);
}

// A message around quoted names, as the store words its errors: „name“ and
// the system's own words after a closing ": " stay, every fixed piece
// between them comes from the dictionary, quote marks included ("Die Datei
// „", "“ konnte nicht gelesen werden: "). Nothing when a piece is unknown:
// half a translation reads worse than none.
std::optional<QString> quotedMessage(const QString& text)
{
    static const QChar open(u'„');
    static const QChar close(u'“');
    if (!text.contains(open))
        return std::nullopt;
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype opening = text.indexOf(open, from);
        if (opening < 0)
            break;
        const qsizetype closing = text.indexOf(close, opening + 1);
        if (closing < 0)
            return std::nullopt;
        const std::optional<QString> piece = dictionaryItalian(QStringView(text).sliced(from, opening + 1 - from));
        if (!piece)
            return std::nullopt;
        result += *piece % QStringView(text).sliced(opening + 1, closing - opening - 1);
        from = closing;
    }
    const QStringView tail = QStringView(text).sliced(from);
    if (const std::optional<QString> whole = dictionaryItalian(tail))
        return result + *whole;
    const qsizetype detail = tail.indexOf(u": ");
    if (detail < 0)
        return std::nullopt;
    const std::optional<QString> piece = dictionaryItalian(tail.first(detail + 2));
    if (!piece)
        return std::nullopt;
    return result % *piece % tail.sliced(detail + 2);
}

// The rule-based rewrite for texts in neither dictionary.
QString italianTemplate(const QString& text)
{
    if (std::optional<QString> message = wholeMessage(text))
        return *message;
    if (std::optional<QString> message = quotedMessage(text))
        return *message;

    // A fixed beginning before a whole sentence of the dictionary, such as
    // "Backup fehlgeschlagen: " before the store's message: both translated.
    for (const Replacement& prefix : prefixReplacements) {
        if (!text.startsWith(prefix.german))
            continue;
        const QString rest = text.sliced(prefix.german.size());
        if (std::optional<QString> known = dictionaryItalian(rest))
            return prefix.italian % *known;
        if (std::optional<QString> quoted = quotedMessage(rest))
            return prefix.italian % *quoted;
        break;
    }

    QString result = text;
    for (const Replacement& word : wordReplacements)
        result.replace(word.german, word.italian);
    for (const Replacement& prefix : prefixReplacements) {
        if (result.startsWith(prefix.german))
            return prefix.italian % QStringView(result).sliced(prefix.german.size());
    }
    return result;
}

std::atomic<quint64> lookups{0};

} // namespace

QString localizedText(const QString& text, const QString& language)
{
    if (language != languageItalian)
        return text;
    return italianText(text);
}

QString italianText(const QString& text)
{
    lookups.fetch_add(1, std::memory_order_relaxed);
    if (std::optional<QString> known = dictionaryItalian(text))
        return *known;
    return italianTemplate(text);
}

QString italianTextFromUtf8(std::string_view text)
{
    lookups.fetch_add(1, std::memory_order_relaxed);
    const Tables& all = tables();
    const auto hit = all.byUtf8.find(text);
    if (hit != all.byUtf8.end())
        return hit->second;
    const QString german = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QString italian = italianTemplate(german);
    if (italian == german)
        return {};
    return italian;
}

quint64 lookupCount()
{
    return lookups.load(std::memory_order_relaxed);
}

} // namespace flirtdex::l10n
