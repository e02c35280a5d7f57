/*
 * Supplies Italian for German interface texts as constant pairs of key and translation. The Tables
 * constructor in src/l10n/localized_text.cpp reads the pairs once, after the primary and secondary
 * dictionaries, and enters each new key into both its QString table and its UTF-8 table. A key
 * that is already there is skipped, so a row here can add a text but cannot override one from the
 * other two. Only a text that none of the three has goes on to the rule-based rewrite in
 * italianTemplate().
 */
#include "l10n/dictionaries.h"

namespace flirtdex::l10n {
namespace {

// Keys must equal the looked-up text down to case, spaces and punctuation: "Platz " includes its
// trailing space and does not match "Platz 3". Neighbouring literals join into one string, so a
// space at a line break is part of the key. Texts with %1 or %2 have to be looked up before the
// numbers are filled in, and the Italian needs the same markers. Translate a text only once: by
// these rows "So" becomes "Do", and a second pass would turn that into "Gi". If a key appears
// twice, its first row wins.
constexpr DictionaryEntry additional[] = {
    {u"Zurück", u"Indietro"},
    // The person page, its tabs and dialogs.
    {u"Privater Eintrag", u"Voce privata"},
    {u"Persönliche Insider", u"Insider personali"},
    {u"Negative Ereignisse", u"Eventi negativi"},
    {u"Ranking-Platzierung", u"Posizione in classifica"},
    {u"Platz ", u"Posizione "},
    {u"Noch nicht gesetzt", u"Non ancora impostato"},
    {u"Noch nicht erfasst", u"Non ancora registrato"},
    {u"Noch keine Gesamtbewertung", u"Ancora nessuna valutazione complessiva"},
    {u"Noch keine privaten Notizen.", u"Ancora nessuna nota privata."},
    {u"Diese Datei kann nicht als Bild gelesen werden.", u"Questo file non può essere letto come immagine."},
    {u"Ereignis", u"Evento"},
    {u"Datum wählen", u"Scegli la data"},
    {u"Voriger Monat", u"Mese precedente"},
    {u"Nächster Monat", u"Mese successivo"},
    {u"Januar", u"Gennaio"},
    {u"Februar", u"Febbraio"},
    {u"März", u"Marzo"},
    {u"April", u"Aprile"},
    {u"Mai", u"Maggio"},
    {u"Juni", u"Giugno"},
    {u"Juli", u"Luglio"},
    {u"August", u"Agosto"},
    {u"September", u"Settembre"},
    {u"Oktober", u"Ottobre"},
    {u"November", u"Novembre"},
    {u"Dezember", u"Dicembre"},
    {u"Mo", u"Lu"},
    {u"Di", u"Ma"},
    {u"Mi", u"Me"},
    {u"Do", u"Gi"},
    {u"Fr", u"Ve"},
    {u"Sa", u"Sa"},
    {u"So", u"Do"},
    {u"Private Merkpunkte, gemeinsame Insider und kleine Details.",
     u"Promemoria privati, insider condivisi e piccoli dettagli."},
    {u"Private Dokumentation; sie fließt als Warnsignal in die Analyse ein.",
     u"Documentazione privata; entra nell’analisi come segnale di avvertimento."},
    {u"Hier sammelst du frei formulierte Insider, Erinnerungen oder persönliche Hinweise. Diese Inhalte bleiben "
     u"lokal auf diesem Gerät.",
     u"Qui raccogli insider, ricordi o note personali scritti liberamente. Questi contenuti restano in locale su "
     u"questo dispositivo."},
    {u"Insider hinzufügen", u"Aggiungi insider"},
    {u"Eintrag hinzufügen", u"Aggiungi voce"},
    {u"Noch keine persönlichen Insider hinterlegt.", u"Ancora nessun insider personale registrato."},
    {u"Noch keine negativen Ereignisse hinterlegt.", u"Ancora nessun evento negativo registrato."},
    {u"Insider bearbeiten", u"Modifica insider"},
    {u"Insider löschen", u"Elimina insider"},
    {u"Persönlichen Insider hinzufügen", u"Aggiungi insider personale"},
    {u"Negatives Ereignis hinzufügen", u"Aggiungi evento negativo"},
    {u"Negatives Ereignis bearbeiten", u"Modifica evento negativo"},
    {u"Gib dem Eintrag eine kurze Überschrift und halte darunter alle Details fest.",
     u"Dai alla voce un breve titolo e annota sotto tutti i dettagli."},
    {u"Überschrift *", u"Titolo *"},
    {u"Insider / persönliche Information *", u"Insider / informazione personale *"},
    {u"Zum Beispiel ein gemeinsamer Insider, eine Erinnerung oder ein persönlicher Hinweis …",
     u"Ad esempio un insider condiviso, un ricordo o una nota personale …"},
    {u"Was ist vorgefallen? *", u"Cosa è successo? *"},
    {u"Bitte Überschrift und Inhalt ausfüllen.", u"Compila titolo e contenuto."},
    {u"Insider löschen?", u"Eliminare l’insider?"},
    {u"Dieser persönliche Eintrag wird dauerhaft entfernt.", u"Questa voce personale verrà rimossa definitivamente."},
    {u"Eintrag löschen?", u"Eliminare la voce?"},
    {u"Dieser Eintrag wird dauerhaft entfernt.", u"Questa voce verrà rimossa definitivamente."},
    // The people page's sort choices.
    {u"Nach Bewertung", u"Per valutazione"},
    {u"Favoriten zuerst", u"Prima i preferiti"},
    {u"Zuletzt angelegt", u"Aggiunti di recente"},
    {u"Name A–Z", u"Nome A–Z"},
    // The people page's summary line.
    {u"%1 von %2 Kontakten angezeigt", u"%1 di %2 contatti mostrati"},
    {u"Gesamt: %1", u"Totale: %1"},
    // Frame, people page and person editor texts that had none.
    {u"Body Count Level", u"Livello body count"},
    {u"Nur Kontakte mit Ort", u"Solo contatti con luogo"},
    {u"Blendet Profile ohne Ortsangabe aus.", u"Nasconde i profili senza luogo."},
    {u"Seit Version 0.8.4 werden Ziele nicht mehr über Prozentwerte abgeschlossen. Markiere die folgenden alten "
     u"Einträge nur dann als erledigt, wenn das Ziel wirklich erreicht wurde.",
     u"Dalla versione 0.8.4 gli obiettivi non si completano più tramite percentuali. Segna come completate le "
     u"seguenti voci precedenti solo se l’obiettivo è stato davvero raggiunto."},
    {u"Wird geladen …", u"Caricamento …"},
    {u"Sortierung", u"Ordinamento"},
    {u"Kontakt beendet", u"Contatto terminato"},
    {u"Markiert das Profil als nicht mehr relevant für neue Kontakte und Analysen.",
     u"Segna il profilo come non più rilevante per nuovi contatti e analisi."},
    {u"Platz für ausführliche private Notizen …", u"Spazio per note private dettagliate …"},
    {u"Belohnungen", u"Ricompense"},
    {u"Beenden", u"Esci"},
    {u"Navigation öffnen", u"Apri navigazione"},
};

} // namespace

std::span<const DictionaryEntry> additionalDictionary()
{
    // The span refers to the array without copying it and takes its length from it, so a new row
    // needs no count changed here. The QString table keeps views of the German texts as its keys,
    // which works because string literals live as long as the program; rows made from temporary
    // strings would leave those keys dangling. The Italian side is copied into a QString.
    return additional;
}

} // namespace flirtdex::l10n
