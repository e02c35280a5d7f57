// The dashboard's reminders: which are due on a day, in what order, what they
// say, and how a dismissed one comes back at its next occurrence.
#include "data/analyses/reminders.h"
#include "data/record_fixture.h"
#include "data/records/records.h"

#include <gtest/gtest.h>

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// Reminders are worked out from plain source rows and a given day, so most tests here need neither
// a store nor a clock. Yearly dates are parsed and moved into the year in question, favourites are
// checked for a long silence, and what has been dismissed is filtered out by key. Keys pass
// through JSON, where outdated ones are dropped. The last test covers the store, which supplies
// the first encounters and the yearly values.
TEST(Reminders, TheTwentyNinthOfFebruaryFallsOnTheTwentyEighthInOtherYears)
{
    EXPECT_EQ(yearlyOccurrence(QDate(2024, 2, 29), 2025), QDate(2025, 2, 28));
    EXPECT_EQ(yearlyOccurrence(QDate(2024, 2, 29), 2028), QDate(2028, 2, 29));
    EXPECT_EQ(yearlyOccurrence(QDate(2023, 5, 17), 2026), QDate(2026, 5, 17));
    // An invalid date stays invalid instead of turning into some day of the year asked for.
    EXPECT_FALSE(yearlyOccurrence(QDate(), 2026).isValid());
}

TEST(Reminders, CustomDateTexts)
{
    // Texts without a year are dated in 2000, a leap year, which is why 29.2 is accepted.
    // Surrounding spaces, single digits and a missing final dot are allowed, but a day that does
    // not exist, such as 31.02., is refused and not moved into March.
    const struct {
        QString text;
        QDate date;
        bool hasYear;
    } cases[] = {
        {u"1990-02-21"_s, QDate(1990, 2, 21), true},  {u"21.02.1990"_s, QDate(1990, 2, 21), true},
        {u" 1.3.1985 "_s, QDate(1985, 3, 1), true},   {u"21.02."_s, QDate(2000, 2, 21), false},
        {u"29.2"_s, QDate(2000, 2, 29), false},        {u"31.02.1990"_s, QDate(), false},
        {u"Sommer"_s, QDate(), false},                 {u""_s, QDate(), false},
    };
    for (const auto& c : cases) {
        const YearlyDate parsed = parseYearlyDate(c.text);
        EXPECT_EQ(parsed.date, c.date) << c.text.toStdString();
        // Whether a year was given means nothing for a text that could not be read, so it is left
        // unchecked there.
        if (c.date.isValid()) {
            EXPECT_EQ(parsed.hasYear, c.hasYear) << c.text.toStdString();
        }
    }
}

// The creation time matters for someone without a last contact: the silence is then counted from
// it.
Row person(const char* id, const char* name, int favorite, const QVariant& lastContact, const char* created)
{
    return Row{{u"id"_s, QString::fromLatin1(id)},
               {u"name"_s, QString::fromUtf8(name)},
               {u"favorite"_s, favorite},
               {u"last_contact"_s, lastContact},
               {u"created_at"_s, QString::fromLatin1(created)}};
}

ReminderSources sources()
{
    ReminderSources s;
    // Seen from 20 February 2025 with a limit of 30 days, Mia (41 days) and Ida (81 days since
    // creation) are due. Lena was seen 19 days ago, and Zoe is no favourite.
    s.persons = {
        person("mia", "Mia", 1, u"2025-01-10T20:00:00.000"_s, "2024-01-01T10:00:00.000"),
        person("lena", "Lena", 1, u"2025-02-01T20:00:00.000"_s, "2024-01-01T10:00:00.000"),
        person("zoe", "Zoe", 0, u"2024-06-01T20:00:00.000"_s, "2024-01-01T10:00:00.000"),
        person("ida", "Ida", 1, QVariant(), "2024-12-01T10:00:00.000"),
    };
    s.firstEncounters = {
        {u"mia"_s, u"2024-02-29T19:00:00.000"_s},   // leap day: the 28th in 2025
        {u"lena"_s, u"2020-03-05T19:00:00.000"_s},  // 13 days ahead
        {u"zoe"_s, u"2020-03-10T19:00:00.000"_s},   // 18 days: beyond the lookahead
        {u"gone"_s, u"2020-02-21T19:00:00.000"_s},  // in the trash
    };
    // Two of these give no reminder in 2025: Mia's date first occurs in 2030, and Ida's text is
    // not a date.
    s.yearlyValues = {
        Row{{u"person_id"_s, u"zoe"_s}, {u"field_name"_s, u"Geburtstag"_s}, {u"value"_s, u"21.02.1990"_s}},
        Row{{u"person_id"_s, u"lena"_s}, {u"field_name"_s, u"Namenstag"_s}, {u"value"_s, u"20.02."_s}},
        Row{{u"person_id"_s, u"mia"_s}, {u"field_name"_s, u"Hochzeit"_s}, {u"value"_s, u"2030-02-25"_s}},
        Row{{u"person_id"_s, u"ida"_s}, {u"field_name"_s, u"Geburtstag"_s}, {u"value"_s, u"irgendwann"_s}},
    };
    return s;
}

// Puts a reminder together as it would be read, name for %1 and value for %2. The when text has
// its own %1, filled only if there is a value, because arg on a text without a marker, such as
// "Heute", logs a warning.
QStringList lines(const QList<Reminder>& list)
{
    QStringList out;
    for (const Reminder& r : list) {
        QString text = r.text;
        QString when = r.whenValue.isEmpty() ? r.when : r.when.arg(r.whenValue);
        out << text.replace(u"%1"_s, r.personName).replace(u"%2"_s, r.value) + u" | "_s + when;
    }
    return out;
}

TEST(Reminders, DueOnADaySoonestFirst)
{
    // The silences come first, the longest leading, then the dates by days ahead: 0, 1, 8 and 13.
    // The first encounter of "gone" yields nothing, as no person with that id is in the list.
    const QList<Reminder> due = reminders(sources(), {30, {}}, QDate(2025, 2, 20));
    EXPECT_EQ(lines(due), (QStringList{
                              u"Ida: seit 81 Tagen kein Timeline-Eintrag | Seit 2024-12-01"_s,
                              u"Mia seit 41 Tagen nicht gesehen | Seit 2025-01-10"_s,
                              u"Namenstag von Lena | Heute"_s,
                              u"Geburtstag von Zoe | Morgen"_s,
                              u"1 Jahr seit dem ersten Treffen mit Mia | In 8 Tagen"_s,
                              u"5 Jahre seit dem ersten Treffen mit Lena | In 13 Tagen"_s,
                          }));
    // No days set: no favourite is named.
    EXPECT_EQ(reminders(sources(), {0, {}}, QDate(2025, 2, 20)).size(), 4);
}

TEST(Reminders, ADismissedReminderComesBackAtItsNextOccurrence)
{
    const QDate today(2025, 2, 20);
    QSet<QString> dismissed;
    for (const Reminder& r : reminders(sources(), {30, {}}, today)) {
        // The key is taken from a real reminder, so the test does not depend on how keys are
        // built.
        if (r.kind == Reminder::Kind::FirstEncounter && r.personId == u"mia"_s)
            dismissed.insert(r.key);
    }
    // If nothing had been picked, the checks for absence below would not be testing the dismissal.
    ASSERT_EQ(dismissed.size(), 1);
    const QSet<QString> stored = dismissedFromJson(dismissedToJson(dismissed, today));
    EXPECT_EQ(stored, dismissed);
    const auto hasMiasDay = [](const QList<Reminder>& list) {
        return std::any_of(list.begin(), list.end(), [](const Reminder& r) {
            return r.kind == Reminder::Kind::FirstEncounter && r.personId == u"mia"_s;
        });
    };
    EXPECT_FALSE(hasMiasDay(reminders(sources(), {30, stored}, today)));
    // On the day itself it is still the same occurrence, so it stays dismissed.
    EXPECT_FALSE(hasMiasDay(reminders(sources(), {30, stored}, QDate(2025, 2, 28))));
    // In 2028 the day is 29 February again, and the reminder is back.
    const QList<Reminder> later = reminders(sources(), {30, stored}, QDate(2028, 2, 20));
    EXPECT_TRUE(hasMiasDay(later));
    // From 20 to 29 February are 9 days, and 2028 less 2024 makes 4 years.
    EXPECT_TRUE(lines(later).contains(u"4 Jahre seit dem ersten Treffen mit Mia | In 9 Tagen"_s));
    // A year on, the stored key is dropped: it cannot come again.
    EXPECT_TRUE(dismissedFromJson(dismissedToJson(stored, QDate(2026, 3, 1))).isEmpty());
}

// Brings in the store for the test below; the tests above pass their sources by hand.
class ReminderSourcesTest : public RecordTest {};

// The store's side: the first entry of each person, and the values of the
// date fields marked as yearly only.
TEST_F(ReminderSourcesTest, ReadsFirstEncountersAndYearlyDatesOnly)
{
    using namespace std::chrono_literals;
    const QString mia = addPerson(u"Mia"_s);
    // The later event is added first, so the result must come from the event times and not from
    // the order of entry. 720 hours are 30 days.
    db().addEvent({mia, {}, u"Später"_s, {}, fixedNow(), {}, {}});
    db().addEvent({mia, {}, u"Erstes"_s, {}, fixedNow() - 720h, {}, {}});
    EXPECT_EQ(db().firstEncounters().value(mia), timestamp(fixedNow() - 720h));

    db().addCustomField(u"Geburtstag"_s, u"Datum"_s);
    db().addCustomField(u"Urlaub"_s, u"Datum"_s);
    const QString birthday = idOf(u"custom_fields"_s, u"Geburtstag"_s);
    const QString holiday = idOf(u"custom_fields"_s, u"Urlaub"_s);
    db().saveCustomValue(birthday, mia, u"21.02.1990"_s);
    db().saveCustomValue(holiday, mia, u"01.08."_s);
    // Both fields are dates and both have values, yet none is listed until a field is marked as
    // yearly.
    EXPECT_TRUE(db().yearlyDateValues().isEmpty());
    db().setYearlyField(birthday, true);
    EXPECT_TRUE(db().isYearlyField(birthday));
    EXPECT_FALSE(db().isYearlyField(holiday));
    const Rows values = db().yearlyDateValues();
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.first().value(u"field_name"_s).toString(), u"Geburtstag"_s);
    EXPECT_EQ(values.first().value(u"value"_s).toString(), u"21.02.1990"_s);
    // Taking the mark away must work as well, and the value drops out of the list again.
    db().setYearlyField(birthday, false);
    EXPECT_TRUE(db().yearlyDateValues().isEmpty());
}

} // namespace
} // namespace flirtdex::test
