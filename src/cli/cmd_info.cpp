// flirtdex-cli info: where the world lives and what it holds.
#include "cli/cli.h"
#include "platform/platform.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

int runInfo(Context& context)
{
    context.arguments.expectEnd();
    // With --demo, main has switched this database to the demo world before the command runs, so
    // every value below is asked of that world.
    AppDatabase& database = context.database;
    Json tables = Json::object();
    for (const auto& [name, count] : database.tableCounts())
        tables[name.toStdString()] = count;
    Json info = Json::object();
    info["dataFolder"] = toJson(database.storageRoot());
    info["database"] = toJson(database.databasePath());
    info["schemaVersion"] = database.databaseSchemaVersion();
    info["demo"] = database.demoMode();
    // Moved in only once the loop has filled it; tables must not be read after this.
    info["tables"] = std::move(tables);
    printJson(context.out, info);
    return 0;
}

const Registrar info({u"info"_s, QString(), runInfo});

} // namespace
} // namespace flirtdex::cli
