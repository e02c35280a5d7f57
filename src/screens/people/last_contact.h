#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace flirtdex {

// When the user last met a person, as a row and the person page show it: a
// translatable text with at most one placeholder "%1" and the value that
// fills it, so the Italian can order its words its own way.
struct LastContactText {
    QString text;   // empty without any timeline entry
    QString value;  // fills "%1"; empty when the text has none

    friend bool operator==(const LastContactText&, const LastContactText&) = default;
};

// From the time of the newest timeline entry (the person row's last_contact,
// an ISO timestamp or NULL), seen on the day today:
// - the same day: "Zuletzt: heute"; the day before: "Zuletzt: gestern";
// - up to one calendar month back: "Zuletzt: vor %1 Tagen" with the days;
// - longer ago, or an entry dated after today: "Zuletzt: %1" with the date
//   (its first ten characters, as every date is shown).
[[nodiscard]] LastContactText lastContactText(const QVariant& lastContact, QDate today);
// The same without "Zuletzt: ", where a label says it already: "Heute",
// "Gestern", "Vor %1 Tagen", or the date alone (as the text, no value).
[[nodiscard]] LastContactText lastContactShort(const QVariant& lastContact, QDate today);

// The German text with its value filled in, for accessible names and tests.
[[nodiscard]] QString filledText(const LastContactText& contact);

} // namespace flirtdex
