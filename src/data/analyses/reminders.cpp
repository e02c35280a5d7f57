/*
 * Turns person rows, first timeline entries and yearly field values into dated reminders for a
 * given day, and converts the dismissed keys to and from JSON. The pass over the persons has to
 * run first: it fills the name table that both yearly passes use for labels and to skip persons
 * who are not listed. Those two passes share the search for the next occurrence and the lookahead
 * limit. Each reminder gets a key ending in its due day, and that key decides whether it is
 * dismissed, settles ties in the sort and tells when a stored dismissal can be forgotten.
 */
#include "data/analyses/reminders.h"

#include "data/analyses/analysis_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Year, month and day in this order make the text sort like the dates themselves, which
// dismissedToJson relies on when it compares days as strings.
QString dayKey(QDate day)
{
    return day.toString(Qt::ISODate);
}

// An empty field still leaves its separator, as in "first|p1||2025-05-17". The day must stay last,
// because dismissedToJson reads the part after the final bar; a bar inside a field name then does
// no harm.
QString keyOf(QStringView kind, const QString& personId, const QString& field, QDate due)
{
    return kind.toString() + u'|' + personId + u'|' + field + u'|' + dayKey(due);
}

// Takes the day as it is written and ignores time and offset, so nothing is converted to local
// time. A NULL or unreadable value gives an invalid date, which the callers check.
QDate dateOf(const QVariant& timestamp)
{
    return QDate::fromString(timestamp.toString().left(10), Qt::ISODate);
}

// The next day on or after today that the yearly date falls on.
QDate nextOccurrence(QDate original, QDate today)
{
    // For 10 January 2020 and today 28 December 2024, this year's day has passed and the result is
    // 10 January 2025. A day that falls on today is still returned as today.
    const QDate thisYear = yearlyOccurrence(original, today.year());
    return thisYear >= today ? thisYear : yearlyOccurrence(original, today.year() + 1);
}

// Expects reminder.date to be set already and not to lie before today, which nextOccurrence
// ensures. whenValue stays empty for today and tomorrow, whose texts have no placeholder.
void setWhen(Reminder& reminder, QDate today)
{
    const qint64 days = today.daysTo(reminder.date);
    if (days == 0)
        reminder.when = u"Heute"_s;
    else if (days == 1)
        reminder.when = u"Morgen"_s;
    else {
        reminder.when = u"In %1 Tagen"_s;
        reminder.whenValue = QString::number(days);
    }
}

} // namespace

QDate yearlyOccurrence(QDate original, int year)
{
    if (!original.isValid())
        return {};
    // Worked out from the original date each time, so the shift does not stick: 29 February 2024
    // gives 28 February in 2025 and the 29th again in 2028.
    if (original.month() == 2 && original.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, original.month(), original.day());
}

YearlyDate parseYearlyDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate iso = QDate::fromString(trimmed.left(10), Qt::ISODate);
    // Ten characters are a plain date; anything longer must go on with a "T", so
    // "2024-05-17T08:00" is accepted and "2024-05-17 abends" is not. A valid date implies at least
    // ten characters, so at(10) is reached only when there is an eleventh.
    if (iso.isValid() && (trimmed.size() == 10 || trimmed.at(10) == u'T'))
        return {iso, true};
    // This pattern needs the second dot and covers "17.5.1990" and "17.05."; the next one covers
    // "17.5" without it.
    static const QRegularExpression german(u"^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})?$"_s);
    static const QRegularExpression german2(u"^(\\d{1,2})\\.(\\d{1,2})$"_s);
    QRegularExpressionMatch match = german.match(trimmed);
    if (!match.hasMatch())
        match = german2.match(trimmed);
    if (!match.hasMatch())
        return {};
    const bool hasYear = match.lastCapturedIndex() >= 3 && !match.captured(3).isEmpty();
    // Without a year, 2000 keeps 29 February a valid day.
    const QDate date(hasYear ? match.captured(3).toInt() : 2000, match.captured(2).toInt(), match.captured(1).toInt());
    // The patterns check only the digits, so "31.02.1990" gets this far and is turned away here as
    // no real day.
    return date.isValid() ? YearlyDate{date, hasYear} : YearlyDate{};
}

QList<Reminder> reminders(const ReminderSources& sources, const ReminderSettings& settings, QDate today)
{
    QList<Reminder> found;
    if (!today.isValid())
        return found;
    QHash<QString, QString> names;
    for (const Row& person : sources.persons) {
        const QString id = person.value(u"id").toString();
        // Entered before the favourite check below, since the yearly passes need the names of all
        // persons and not just of favourites.
        names.insert(id, personLabel(person));
        if (settings.unseenDays <= 0 || person.value(u"favorite").toInt() != 1)
            continue;
        const QVariant last = person.value(u"last_contact");
        const bool met = !isNullValue(last);
        const QDate seen = dateOf(met ? last : person.value(u"created_at"));
        if (!seen.isValid())
            continue;
        // Last seen on 1 May with 30 days gives 31 May as the due day; on 10 June the text says 40
        // days. The key holds the due day, so a dismissal lasts until a newer encounter moves that
        // day.
        const QDate due = seen.addDays(settings.unseenDays);
        if (due > today)
            continue;
        Reminder reminder;
        reminder.kind = Reminder::Kind::Unseen;
        reminder.key = keyOf(u"unseen", id, {}, due);
        reminder.date = due;
        reminder.personId = id;
        reminder.personName = names.value(id);
        reminder.text = met ? u"%1 seit %2 Tagen nicht gesehen"_s : u"%1: seit %2 Tagen kein Timeline-Eintrag"_s;
        reminder.value = QString::number(seen.daysTo(today));
        reminder.when = u"Seit %1"_s;
        reminder.whenValue = dayKey(seen);
        found.append(reminder);
    }

    const QDate horizon = today.addDays(reminderLookahead);
    for (auto it = sources.firstEncounters.cbegin(); it != sources.firstEncounters.cend(); ++it) {
        if (!names.contains(it.key()))
            continue;  // in the trash
        const QDate first = dateOf(it.value());
        if (!first.isValid())
            continue;
        const QDate next = nextOccurrence(first, today);
        // First met on 17 May 2024 and today 10 May 2025: the next day is 17 May 2025, one year on
        // and within the lookahead. A first encounter from today gives 0 years and one in the
        // future at most 0, so neither is shown.
        const int years = next.year() - first.year();
        if (years < 1 || next > horizon)
            continue;
        Reminder reminder;
        reminder.kind = Reminder::Kind::FirstEncounter;
        reminder.key = keyOf(u"first", it.key(), {}, next);
        reminder.date = next;
        reminder.personId = it.key();
        reminder.personName = names.value(it.key());
        reminder.text = years == 1 ? u"%2 Jahr seit dem ersten Treffen mit %1"_s
                                   : u"%2 Jahre seit dem ersten Treffen mit %1"_s;
        reminder.value = QString::number(years);
        setWhen(reminder, today);
        found.append(reminder);
    }

    for (const Row& row : sources.yearlyValues) {
        const QString id = row.value(u"person_id").toString();
        if (!names.contains(id))
            continue;
        const YearlyDate date = parseYearlyDate(row.value(u"value").toString());
        if (!date.date.isValid())
            continue;
        const QDate next = nextOccurrence(date.date, today);
        // A day that has not come yet is not a yearly day yet.
        if (next > horizon || (date.hasYear && next < date.date))
            continue;
        const QString field = row.value(u"field_name").toString();
        Reminder reminder;
        reminder.kind = Reminder::Kind::CustomDate;
        // The field name keeps two yearly dates of one person on the same day apart. Renaming a
        // field changes the key, so an earlier dismissal no longer matches.
        reminder.key = keyOf(u"field", id, field, next);
        reminder.date = next;
        reminder.personId = id;
        reminder.personName = names.value(id);
        reminder.text = u"%2 von %1"_s;
        reminder.value = field;
        setWhen(reminder, today);
        found.append(reminder);
    }

    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const Reminder& reminder) { return settings.dismissed.contains(reminder.key); }),
                found.end());
    // The first encounters come from a hash, whose order is not fixed; comparing keys on equal
    // days makes the result repeatable. Such ties are ordered by the kind prefix first and then by
    // person id.
    std::stable_sort(found.begin(), found.end(), [](const Reminder& a, const Reminder& b) {
        if (a.date != b.date)
            return a.date < b.date;
        return a.key < b.key;
    });
    return found;
}

QSet<QString> dismissedFromJson(const QString& json)
{
    QSet<QString> keys;
    for (const QJsonValue& value : QJsonDocument::fromJson(json.toUtf8()).array()) {
        if (value.isString())
            keys.insert(value.toString());
    }
    return keys;
}

QString dismissedToJson(const QSet<QString>& keys, QDate today)
{
    QStringList kept;
    // With today 2025-06-10, keys due on 2024-06-10 or later are kept and older ones are dropped,
    // so the stored list does not grow for ever.
    const QString oldest = dayKey(today.addYears(-1));
    for (const QString& key : keys) {
        // The key ends with the day it is due; a year after, it cannot come again.
        if (key.section(u'|', -1) >= oldest)
            kept << key;
    }
    // A QSet has no fixed order; sorting makes the same keys always give the same text.
    kept.sort();
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(kept)).toJson(QJsonDocument::Compact));
}

} // namespace flirtdex
