// The last contact as the people rows and the person page show it.
#include "screens/people/last_contact.h"

#include <gtest/gtest.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

struct ContactCase {
    const char* name;
    QVariant lastContact;
    QDate today;
    const char* shown;  // the German text with its value filled in
};

std::ostream& operator<<(std::ostream& out, const ContactCase& c)
{
    return out << c.name;
}

class LastContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(LastContact, ShowsDaysWithinAMonthAndTheDateBeyond)
{
    const ContactCase& c = GetParam();
    EXPECT_EQ(filledText(lastContactText(c.lastContact, c.today)).toStdString(), std::string(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LastContact,
    ::testing::Values(
        ContactCase{"noEntry", QVariant(), QDate(2024, 5, 20), ""},
        ContactCase{"today", u"2024-05-20T23:59:00.000"_s, QDate(2024, 5, 20), "Zuletzt: heute"},
        ContactCase{"yesterday", u"2024-05-19T00:00:00.000"_s, QDate(2024, 5, 20), "Zuletzt: gestern"},
        ContactCase{"days", u"2024-05-08T18:30:00.000"_s, QDate(2024, 5, 20), "Zuletzt: vor 12 Tagen"},
        // One calendar month back still counts days; a day more shows the date.
        ContactCase{"aMonthBack", u"2024-04-20T10:00:00.000"_s, QDate(2024, 5, 20), "Zuletzt: vor 30 Tagen"},
        ContactCase{"beyondAMonth", u"2024-04-19T10:00:00.000"_s, QDate(2024, 5, 20), "Zuletzt: 2024-04-19"},
        // March 31st back one month is February 29th in a leap year.
        ContactCase{"leapMonth", u"2024-02-29T10:00:00.000"_s, QDate(2024, 3, 31), "Zuletzt: vor 31 Tagen"},
        ContactCase{"beforeLeapMonth", u"2024-02-28T10:00:00.000"_s, QDate(2024, 3, 31), "Zuletzt: 2024-02-28"},
        ContactCase{"planned", u"2024-06-01T10:00:00.000"_s, QDate(2024, 5, 20), "Zuletzt: 2024-06-01"}),
    [](const ::testing::TestParamInfo<ContactCase>& row) { return std::string(row.param.name); });

// Beside the label "Letzter Kontakt" the person page says it without "Zuletzt: ".
TEST(LastContactText, TheShortFormLeavesThePrefixOut)
{
    const QDate today(2024, 5, 20);
    EXPECT_EQ(filledText(lastContactShort(u"2024-05-20T08:00:00.000"_s, today)), u"Heute"_s);
    EXPECT_EQ(filledText(lastContactShort(u"2024-05-19T08:00:00.000"_s, today)), u"Gestern"_s);
    EXPECT_EQ(filledText(lastContactShort(u"2024-05-08T08:00:00.000"_s, today)), u"Vor 12 Tagen"_s);
    EXPECT_EQ(filledText(lastContactShort(u"2023-05-08T08:00:00.000"_s, today)), u"2023-05-08"_s);
    EXPECT_TRUE(lastContactShort(QVariant(), today).text.isEmpty());
}

TEST(LastContactText, KeepsTheNumberOutOfTheTranslatedText)
{
    const LastContactText days = lastContactText(u"2024-05-08T18:30:00.000"_s, QDate(2024, 5, 20));
    EXPECT_EQ(days.text, u"Zuletzt: vor %1 Tagen"_s);
    EXPECT_EQ(days.value, u"12"_s);
}

} // namespace
} // namespace flirtdex
