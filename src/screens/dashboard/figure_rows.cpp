/*
 * Turns computed figures into generic rows, with a role list beside each converter that names the
 * columns its rows carry. The names in a role list and the keys written by its converter must stay
 * in step, as both are plain strings that nothing ties together. The functions keep no state and
 * preserve the order of their input; an empty list gives no rows.
 */
#include "screens/dashboard/figure_rows.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

QStringList tileRoles()
{
    return {u"key"_s, u"icon"_s, u"value"_s, u"caption"_s, u"people"_s};
}

Rows tileRows(const QList<MetricTile>& tiles)
{
    Rows rows;
    for (qsizetype i = 0; i < tiles.size(); ++i)
        rows.append(Row{{u"key"_s, QString::number(i)}, {u"icon"_s, tiles[i].icon}, {u"value"_s, tiles[i].value},
                        {u"caption"_s, tiles[i].caption}, {u"people"_s, tiles[i].people}});
    return rows;
}

QStringList quickCheckRoles()
{
    return {u"key"_s, u"icon"_s, u"value"_s, u"caption"_s, u"warning"_s, u"people"_s};
}

Rows quickCheckRows(const QList<QuickCheck>& checks)
{
    Rows rows;
    // Keyed by caption: the optional items come and go without moving the others.
    for (const QuickCheck& check : checks)
        rows.append(Row{{u"key"_s, check.caption}, {u"icon"_s, check.icon}, {u"value"_s, check.value},
                        {u"caption"_s, check.caption}, {u"warning"_s, check.warning}, {u"people"_s, check.people}});
    return rows;
}

QStringList lineRoles()
{
    return {u"key"_s, u"title"_s, u"detail"_s, u"trailing"_s, u"progress"_s};
}

Rows lineRows(const QList<FigureLine>& lines)
{
    Rows rows;
    // The position is the key, so two lines with the same title still get different keys, "0" and
    // "1".
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows.append(Row{{u"key"_s, QString::number(i)}, {u"title"_s, lines[i].title},
                        {u"detail"_s, lines[i].detail}, {u"trailing"_s, lines[i].trailing},
                        {u"progress"_s, lines[i].progress}});
    return rows;
}

} // namespace flirtdex
