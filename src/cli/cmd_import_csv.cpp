// flirtdex-cli import-csv PATH: takes over an old person list.
#include "cli/cli.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// Checks the whole command line before the import, so a surplus word ends the command before the
// database is touched. Skipped lines do not make the command fail: the status is still 0, and a
// script has to read "skipped" and "issues" to notice them.
int runImportCsv(Context& context)
{
    const std::optional<QString> path = context.arguments.takePositional();
    if (!path)
        throw UsageError(u"Der Pfad der CSV-Datei fehlt."_s);
    context.arguments.expectEnd();
    const AppDatabase::CsvImportResult result = context.database.importPersonsCsv(*path);
    Json object = Json::object();
    object["imported"] = result.imported;
    object["skipped"] = result.skipped;
    Json issues = Json::array();
    for (const auto& issue : result.issues)
        issues.push_back({{"line", issue.line}, {"reason", issue.reason.toStdString()}, {"skipped", issue.skipped}});
    object["issues"] = issues;
    printJson(context.out, object);
    return 0;
}

const Registrar importCsv({u"import-csv"_s, u"PFAD"_s, runImportCsv});

} // namespace
} // namespace flirtdex::cli
