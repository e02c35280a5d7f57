// flirtdex-cli export DIR: the journal as CSV files and vCards.
#include "cli/cli.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

int runExport(Context& context)
{
    const std::optional<QString> target = context.arguments.takePositional();
    if (!target)
        throw UsageError(u"Der Zielordner (oder eine .zip-Datei) fehlt."_s);
    context.arguments.expectEnd();
    for (const QString& path : context.database.exportOpenFormats(*target))
        context.out << path << '\n';
    return 0;
}

const Registrar exportFiles({u"export"_s, u"ORDNER|DATEI.zip"_s, runExport});

} // namespace
} // namespace flirtdex::cli
