/*
 * Arranges goal rows for display and computes extra roles from them. setGoals stores the open
 * goals, then a heading row and the reached goals; rowData leaves the plain columns to the base
 * class and works out its own roles on request from the stored row, through the static helpers.
 * The heading is an ordinary row marked by its kind column, so the computed roles have to allow
 * for it.
 */
#include "screens/flirtdex/goal_list_model.h"

#include "data/analyses/analysis_text.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QStringList columns{u"id"_s, u"title"_s, u"status"_s, u"priority"_s, u"category_name"_s, u"person_name"_s,
                          u"tag_names"_s, u"kind"_s};
const QStringList ownRoles{u"heading"_s, u"goalId"_s, u"done"_s, u"dotColor"_s, u"detailParts"_s,
                           u"accessibleName"_s};
// The order must match ownRoles, as rowData turns a role into one of these values by its distance
// from the first own role.
enum OwnRole { Heading, GoalId, Done, DotColor, DetailParts, AccessibleName };

const QString headingKey = u"heading:reached"_s;

} // namespace

GoalListModel::GoalListModel(QObject* parent)
    : RowListModel(columns + ownRoles, u"id"_s, parent)
    , _ownRole(role(u"heading"))
{
    setPrivateRoles({{u"title"_s, Privacy::Content::Name}, {u"person_name"_s, Privacy::Content::Name}, {u"tag_names"_s, Privacy::Content::Text}, {u"detailParts"_s, Privacy::Content::Text}, {u"accessibleName"_s, Privacy::Content::Name}});
}

bool GoalListModel::reached(const Row& goal)
{
    return goal.value(u"status").toString() == u"erreicht";
}

QString GoalListModel::statusText(const Row& goal)
{
    return reached(goal) ? u"✓ Dieses Flirtdex-Ziel wurde erfolgreich erreicht"_s
                         : u"◷ Dieses Flirtdex-Ziel ist noch in Arbeit"_s;
}

QStringList GoalListModel::detailPartsOf(const Row& goal)
{
    QStringList parts{statusText(goal)};
    for (const auto column : {u"category_name", u"person_name", u"tag_names"}) {
        // A missing value takes its separator with it: a goal with only a person gives the status,
        // " · " and the person.
        const QVariant value = goal.value(column);
        if (!isNullValue(value) && !value.toString().isEmpty())
            parts << u" · "_s << value.toString();
    }
    return parts;
}

QColor GoalListModel::priorityColor(const QVariant& priority)
{
    switch (isNullValue(priority) ? 2 : priority.toInt()) {
    case 1:
        return QColor(0xFF4CAF50);  // green
    case 3:
        return QColor(0xFFFF9800);  // orange
    case 4:
        return QColor(0xFFF44336);  // red
    default:
        return QColor(0xFF2196F3);  // blue
    }
}

void GoalListModel::setGoals(const Rows& goals)
{
    Rows open;
    Rows done;
    // Open A, reached B, open C becomes A, C, heading, B; without a reached goal no heading is
    // added.
    for (const Row& goal : goals)
        (reached(goal) ? done : open).append(goal);
    if (!done.isEmpty()) {
        open.append(Row{{u"id"_s, headingKey}, {u"kind"_s, u"heading"_s}, {u"title"_s, u"Ziel erreicht"_s}});
        open.append(done);
    }
    setRows(std::move(open));
}

QVariant GoalListModel::rowData(const QModelIndex& index, int role) const
{
    // Invalid indexes go to the base class as well, so the row access below stays in range.
    if (role < _ownRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& goal = rows().at(index.row());
    const bool heading = goal.value(u"kind").toString() == u"heading";
    switch (role - _ownRole) {
    case Heading:
        return heading;
    case GoalId:
        return heading ? QString() : goal.value(u"id").toString();
    case Done:
        // The heading row is built without a status, so it reads as not done.
        return reached(goal);
    case DotColor:
        return priorityColor(goal.value(u"priority"));
    case DetailParts:
        return heading ? QStringList() : detailPartsOf(goal);
    case AccessibleName:
        return heading ? goal.value(u"title").toString()
                       : QString(goal.value(u"title").toString() + u", "_s + detailPartsOf(goal).join(QString()));
    default:
        return {};
    }
}

} // namespace flirtdex
