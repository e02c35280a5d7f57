// Timestamps, date keys and identifiers.
#include "support/world.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace flirtdex;
using namespace flirtdex::test;

namespace {

// Turns fixed local times into text and back, and checks the order of such texts, the day keys and
// the shape of generated identifiers. The parameterized test takes each StampCase through both
// directions, so formatting and parsing have to be exact inverses down to the microsecond.
struct StampCase {
    TimePoint at;
    const char* text;
};

class Timestamps : public ::testing::TestWithParam<StampCase> {};

} // namespace

TEST_P(Timestamps, AreLocalIsoWithMillisecondsAndMicrosecondsOnlyWhenNotZero)
{
    const StampCase& c = GetParam();
    EXPECT_EQ(timestamp(c.at), QString::fromLatin1(c.text));
    TimePoint parsed;
    ASSERT_TRUE(parseTimestamp(QString::fromLatin1(c.text), parsed));
    EXPECT_EQ(parsed, c.at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Timestamps,
    ::testing::Values(StampCase{localTime(2024, 5, 1, 18, 30, 5, 250000), "2024-05-01T18:30:05.250"},
                      StampCase{localTime(2024, 5, 1, 18, 30, 5, 0), "2024-05-01T18:30:05.000"},
                      StampCase{localTime(2024, 5, 1, 18, 30, 5, 250001), "2024-05-01T18:30:05.250001"},
                      StampCase{localTime(2024, 12, 31, 23, 59, 59, 999999), "2024-12-31T23:59:59.999999"},
                      // Winter time in the tests' zone.
                      StampCase{localTime(2024, 1, 2, 0, 0, 0, 7), "2024-01-02T00:00:00.000007"}));

TEST(Timestamps, TextOrderIsTimeOrder)
{
    const TimePoint base = localTime(2024, 5, 1, 9, 59, 59, 999000);
    QStringList texts;
    // These steps cross two edges. One microsecond after 09:59:59.999 the text grows to .999001,
    // and at 1000 it rolls over to 10:00:00.000. The short form has to sort before its longer
    // neighbours.
    for (const int micros : {0, 1, 999, 1000, 1001, 500000})
        texts << timestamp(base + std::chrono::microseconds(micros));
    QStringList sorted = texts;
    sorted.sort();
    EXPECT_EQ(texts, sorted);
    EXPECT_EQ(dateKey(localTime(2024, 5, 1, 23, 59, 59)), u"2024-05-01"_s);
    EXPECT_EQ(dateKey(localTime(2024, 5, 2, 0, 0, 0)), u"2024-05-02"_s);
}

TEST(Identifiers, AreRandomVersion4Uuids)
{
    // The third group starts with the version digit 4, the fourth with a variant digit from 8 to
    // b. Braces or capitals would not match.
    static const QRegularExpression form(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = newId();
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200);
}
