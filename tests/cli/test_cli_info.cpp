// flirtdex-cli: the command structure, exit codes and the info command.
#include "support/cli_runner.h"
#include "support/world.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace flirtdex::test;
using Json = nlohmann::json;

TEST(CliInfo, DescribesTheNormalAndTheDemoWorld)
{
    // One program copy serves both halves of the test, so the demo call and the final plain info
    // call share the same folder.
    PortableCopy program;
    const auto normal = program.cli({u"info"_s});
    ASSERT_EQ(normal.exitCode, 0) << normal.err.toStdString();
    // Exactly one line break is allowed in the output, so JSON indented over several lines would
    // fail here although it parses.
    ASSERT_EQ(normal.out.count('\n'), 1);
    const Json info = Json::parse(normal.out.toStdString());
    EXPECT_EQ(info["dataFolder"], QString(program.folder() + u"/portable_data"_s).toStdString());
    EXPECT_EQ(info["database"], QString(program.folder() + u"/portable_data/flirtdex.sqlite"_s).toStdString());
    EXPECT_EQ(info["schemaVersion"], 13);
    EXPECT_EQ(info["demo"], false);
    // Schema version, table count and the 50 ready-made questions are fixed numbers; a new table
    // or migration has to change them here too.
    EXPECT_EQ(info["tables"].size(), 24u);
    EXPECT_EQ(info["tables"]["interview_questions"], 50);
    EXPECT_EQ(info["tables"]["persons"], 0);

    const auto demo = program.cli({u"--demo"_s, u"info"_s});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    const Json demoInfo = Json::parse(demo.out.toStdString());
    EXPECT_EQ(demoInfo["demo"], true);
    EXPECT_EQ(demoInfo["tables"]["persons"], 3);
    EXPECT_EQ(demoInfo["tables"]["ratings"], 21);
    // The normal world is untouched by the demo world.
    EXPECT_EQ(Json::parse(program.cli({u"info"_s}).out.toStdString())["tables"]["persons"], 0);
}

TEST(CliInfo, UsageErrorsExitWith2AndStoreErrorsWith1)
{
    PortableCopy program;
    EXPECT_EQ(program.cli({}).exitCode, 2);
    EXPECT_EQ(program.cli({u"no-such-command"_s}).exitCode, 2);
    EXPECT_EQ(program.cli({u"--bogus"_s, u"info"_s}).exitCode, 2);
    EXPECT_EQ(program.cli({u"info"_s, u"extra"_s}).exitCode, 2);

    // 2048 letters "x" carry no SQLite header, so the command line is valid and only the store
    // fails: exit code 1, not 2.
    writeFile(program.dataFolder() + u"/flirtdex.sqlite"_s, QByteArray(2048, 'x'));
    const auto broken = program.cli({u"info"_s});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.out.isEmpty());
    // Trimming drops the closing line break first, so the count below finds only breaks inside the
    // message.
    const QString message = QString::fromUtf8(broken.err).trimmed();
    EXPECT_TRUE(message.startsWith(u"Die Datenbank"_s)) << message.toStdString();
    EXPECT_EQ(message.count(u'\n'), 0);
}
