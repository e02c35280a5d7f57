#pragma once

// The reminders of the dashboard: favourites not seen for a while, the
// yearly day of the first encounter with a person, and dates from custom
// fields marked as yearly. Pure functions of what the store read, so every
// date rule is tested without a window. Nothing leaves the program: the
// dashboard shows them, and that is all.

#include "data/store/store_types.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace flirtdex {

// A yearly date in a given year: the same month and day, and 29 February in
// a year without it the 28th.
[[nodiscard]] QDate yearlyOccurrence(QDate original, int year);

// The day a custom field's text names, for a yearly reminder: "2024-05-17",
// "17.05.1990", "17.5.1990" or, without a year, "17.05." and "17.5"
// (hasYear false). An invalid date when the text names no day.
struct YearlyDate {
    QDate date;  // in the year given, or in 2000 without one
    bool hasYear = false;
};
[[nodiscard]] YearlyDate parseYearlyDate(const QString& text);

// What the reminders are made from.
struct ReminderSources {
    Rows persons;  // person rows: id, name, favorite, last_contact, created_at
    QHash<QString, QString> firstEncounters;  // person id to the time of the first timeline entry
    // One row per filled date of a yearly custom field: person_id, field_name, value.
    Rows yearlyValues;
};

struct ReminderSettings {
    int unseenDays = 30;    // 0: no reminder for favourites not seen
    QSet<QString> dismissed;  // keys of reminders dismissed for this time
};

// How many days ahead a yearly date is shown.
inline constexpr int reminderLookahead = 14;

struct Reminder {
    enum class Kind { Unseen, FirstEncounter, CustomDate };
    Kind kind = Kind::Unseen;
    // What dismissing stores: kind, person, field and the day it is due, so a
    // dismissed reminder comes back at its next occurrence.
    QString key;
    QDate date;  // the day it is due (for Unseen: last seen + the days)
    QString personId;
    QString personName;  // the person label
    // A translatable text with "%1" for the name and "%2" for value.
    QString text;
    QString value;
    // When, as a translatable text with "%1" for whenValue: "Heute",
    // "Morgen", "In %1 Tagen", or for Unseen "Seit %1".
    QString when;
    QString whenValue;
};

// The reminders due on today (Unseen: every favourite whose last encounter,
// or creation without one, lies unseenDays or more back; yearly ones from
// reminderLookahead days before their day to the day itself), without the
// dismissed ones, soonest first, then by name.
[[nodiscard]] QList<Reminder> reminders(const ReminderSources& sources, const ReminderSettings& settings, QDate today);

// The stored form of the dismissed keys (a JSON array), and back; keys of a
// day more than a year before today are left out when writing.
[[nodiscard]] QSet<QString> dismissedFromJson(const QString& json);
[[nodiscard]] QString dismissedToJson(const QSet<QString>& keys, QDate today);

} // namespace flirtdex
