// flirtdex-cli persons / search: the person list and the search over persons,
// goals and timeline, as JSON lines.
#include "cli/cli.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

// Prints each row as a JSON value of its own, with no array around them, so an empty result prints
// nothing at all.
void printRows(QTextStream& out, const Rows& rows)
{
    for (const Row& row : rows)
        printJson(out, toJson(row));
}

int runPersons(Context& context)
{
    // The flag and the option are taken out first, so that expectEnd() sees only what nobody asked
    // for.
    const bool ranking = context.arguments.takeFlag(u"--ranking"_s);
    // Without --query the text is a null string, the same as ranking passes for the whole list.
    const QString query = context.arguments.takeOption(u"--query"_s).value_or(QString());
    context.arguments.expectEnd();
    printRows(context.out, context.database.persons(query, ranking));
    return 0;
}

int runSearch(Context& context)
{
    const std::optional<QString> text = context.arguments.takePositional();
    if (!text)
        throw UsageError(u"search braucht einen Suchtext."_s);
    context.arguments.expectEnd();
    printRows(context.out, context.database.searchAll(*text));
    return 0;
}

const Registrar persons({u"persons"_s, u"[--ranking] [--query TEXT]"_s, runPersons});
const Registrar search({u"search"_s, u"TEXT"_s, runSearch});

} // namespace
} // namespace flirtdex::cli
