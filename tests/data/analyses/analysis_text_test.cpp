// Rounding and label helpers shared by every analysis.
#include "data/analyses/analyses.h"
#include "data/record_fixture.h"

namespace flirtdex::test {
namespace {

using namespace Qt::StringLiterals;

// One value with the results expected from both rounding functions, which can differ: 0.49 is 0 as
// a whole number but 0.5 to one decimal.
struct RoundingCase {
    double value;
    qint64 whole;
    const char* oneDecimal;
};

class Rounding : public ::testing::TestWithParam<RoundingCase> {};

// Halves go away from zero, decided on the decimal form the value prints as.
TEST_P(Rounding, HalvesGoAwayFromZero)
{
    const RoundingCase& c = GetParam();
    EXPECT_EQ(roundHalfAway(c.value), c.whole) << c.value;
    EXPECT_EQ(oneDecimal(c.value), QString::fromUtf8(c.oneDecimal)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Analyses, Rounding,
                         ::testing::Values(RoundingCase{0, 0, "0.0"}, RoundingCase{2.5, 3, "2.5"},
                                           RoundingCase{3.5, 4, "3.5"}, RoundingCase{-2.5, -3, "-2.5"},
                                           RoundingCase{3.75, 4, "3.8"}, RoundingCase{2.25, 2, "2.3"},
                                           RoundingCase{4.35, 4, "4.4"}, RoundingCase{1.05, 1, "1.1"},
                                           RoundingCase{0.05, 0, "0.1"}, RoundingCase{0.04, 0, "0.0"},
                                           RoundingCase{7, 7, "7.0"}, RoundingCase{100.0 / 6, 17, "16.7"},
                                           RoundingCase{74.6, 75, "74.6"}, RoundingCase{62.5, 63, "62.5"},
                                           RoundingCase{0.49, 0, "0.5"}, RoundingCase{1234.96, 1235, "1235.0"}));

TEST(AnalysisText, PercentagesShiftTheDecimalPointBeforeRounding)
{
    // 0.285 × 100 is 28.499999999999996 in binary; the percentage still rounds up.
    EXPECT_EQ(roundedPercent(0.57 / 2), 29);
    EXPECT_EQ(roundedPercent(1.0 / 3), 33);
    EXPECT_EQ(roundedPercent(2.0 / 3), 67);
    EXPECT_EQ(roundedPercent(0.005), 1);
    EXPECT_EQ(roundedPercent(1), 100);
    EXPECT_EQ(roundedPercent(0), 0);
}

// Only a name that more than one person has gets a place or status beside it.
TEST(AnalysisText, PersonsOfTheSameNameAreToldApart)
{
    // Names are compared trimmed, so three persons are called Anna. The place is preferred to the
    // status, a blank place falls through to the status, and an Anna with neither stays bare. Mia
    // is unique, so her Wien is left out.
    const QList<Row> persons{
        {{u"name"_s, u"Anna"_s}, {u"location"_s, u"Berlin"_s}, {u"status_name"_s, u"Dating"_s}},
        {{u"name"_s, u"Mia"_s}, {u"location"_s, u"Wien"_s}},
        {{u"name"_s, u" Anna"_s}, {u"location"_s, u"  "_s}, {u"status_name"_s, u"Kontakt"_s}},
        {{u"name"_s, u"Anna"_s}},
        {{u"name"_s, QVariant()}},
    };
    EXPECT_EQ(distinctPersonLabels(persons),
              (QStringList{u"Anna · Berlin"_s, u"Mia"_s, u"Anna · Kontakt"_s, u"Anna"_s, u"Ohne Namen"_s}));
}

// The time of a timestamp is read by hand; it accepts what the format
// "HH:mm:ss" accepts, and nothing else.
TEST(AnalysisText, ClockTimeReadsAsTheTimeFormat)
{
    // Several strings have the right length of eight and depart from the pattern at one position,
    // such as a dash, a sign or a letter; others break the ranges or use digits that are not
    // ASCII. The expected answer comes from QTime itself, not from a list kept here.
    const QStringList times{u"00:00:00"_s, u"23:59:59"_s, u"09:05:07"_s, u"24:00:00"_s, u"23:60:00"_s,
                            u"23:59:60"_s, u"7:30:00"_s,  u"07:3:000"_s, u"07-30-00"_s, u"07:30:0x"_s,
                            u" 7:30:00"_s, u"+7:30:00"_s, u"07:30:00 "_s, u"07:30"_s,   u"٠٧:٣٠:٠٠"_s,
                            u"ab:cd:ef"_s, u""_s,         u"19:99:00"_s, u"-1:00:00"_s, u"07:30:00.5"_s};
    for (const QString& time : times)
        EXPECT_EQ(isClockTime(time), QTime::fromString(time, u"HH:mm:ss"_s).isValid()) << time.toStdString();
}

TEST(AnalysisText, LabelsDatesAndMeans)
{
    EXPECT_EQ(personLabel({{u"name"_s, u"  Anna "_s}}), u"Anna"_s);
    EXPECT_EQ(personLabel({{u"name"_s, u"  "_s}}), u"Ohne Namen"_s);
    EXPECT_EQ(personLabel({{u"name"_s, QVariant()}}), u"Ohne Namen"_s);
    EXPECT_EQ(datePart(u"2024-05-01T18:30:05.250"_s), u"2024-05-01"_s);
    // A text without padded month and day comes back whole; datePart does not reject it.
    EXPECT_EQ(datePart(u"2024-5-1"_s), u"2024-5-1"_s);

    EXPECT_EQ(readableDate(u"2024-05-01T18:30:05.250"_s), QDate(2024, 5, 1));
    EXPECT_EQ(readableDate(u"2024-05-01"_s), QDate(2024, 5, 1));
    EXPECT_EQ(readableDate(u"2024-12-31T23:59:59"_s), QDate(2024, 12, 31));
    // Fractions of three or six digits are accepted. This clock time is skipped by the change to
    // summer time in Germany, yet the date is still read.
    EXPECT_EQ(readableDate(u"2024-03-31T02:30:00.123456"_s), QDate(2024, 3, 31));
    EXPECT_FALSE(readableDate(u"gestern"_s));
    EXPECT_FALSE(readableDate(u"2024-13-01T10:00:00"_s));
    EXPECT_FALSE(readableDate(u"2024-05-01T25:00:00"_s));
    // Once there is a dot, digits and nothing else must follow it.
    EXPECT_FALSE(readableDate(u"2024-05-01T18:30:05."_s));
    EXPECT_FALSE(readableDate(u"2024-05-01T18:30:05.2x"_s));
    EXPECT_FALSE(readableDate(u"2024-05-01 18:30:05"_s));
    EXPECT_FALSE(readableDate(QVariant()));

    // No values give no mean rather than 0, and a missing value prints as a dash.
    EXPECT_FALSE(meanOf({}));
    EXPECT_DOUBLE_EQ(*meanOf({8.0, 6.0}), 7.0);
    EXPECT_EQ(oneDecimalOrDash(std::nullopt), u"–"_s);
}

} // namespace
} // namespace flirtdex::test
