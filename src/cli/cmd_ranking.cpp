// flirtdex-cli ranking: the ranked persons as JSON lines; with --days N also
// their movement over N days (writing today's snapshot, as the rankings page
// does) and a last line with the chart commentary.
#include "cli/cli.h"
#include "data/analyses/analyses.h"

namespace flirtdex::cli {
namespace {

using namespace Qt::StringLiterals;

std::optional<int> periodDays(Arguments& arguments)
{
    const std::optional<QString> text = arguments.takeOption(u"--days"_s);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int days = text->toInt(&ok);
    if (!ok || days < 1)
        throw UsageError(u"--days braucht eine ganze Zahl über 0."_s);
    return days;
}

int runRanking(Context& context)
{
    const std::optional<int> days = periodDays(context.arguments);
    context.arguments.expectEnd();
    Rows rows;
    if (days) {
        rows = context.database.rankingWithChanges(*days);
    } else {
        rows = context.database.persons({}, true);
        rows.removeIf([](const Row& row) { return isNullValue(row.value(u"score"_s)); });
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Json line = toJson(rows[i]);
        const int place = int(i + 1);
        line["place"] = place;
        if (days)
            line["movement"] = toJson(rankMovement(rows[i], place).german());
        printJson(context.out, line);
    }
    if (days)
        printJson(context.out, Json{{"commentary", toJson(chartCommentary(rows, *days).text())}});
    return 0;
}

const Registrar ranking({u"ranking"_s, u"[--days N]"_s, runRanking});

} // namespace
} // namespace flirtdex::cli
