/*
 * Adds to each search hit its icon, its second line and the target of a tap. Stored columns go
 * through RowListModel, while the roles from iconName on are derived in rowData from the hit's
 * kind, field, person_id and id. A person takes precedence as the target; a goal opens itself only
 * when person_id is empty.
 */
#include "screens/people/search_result_model.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The roles from iconName to the end must keep this order, since rowData's cases 0 to 5 count from
// iconName.
const QStringList roles{u"kind"_s,     u"id"_s,          u"title"_s,       u"detail"_s,   u"field"_s,
                        u"marked"_s,   u"person_id"_s,   u"iconName"_s,    u"detailParts"_s,
                        u"opensPerson"_s, u"personId"_s, u"goalId"_s,
                        u"opens"_s};

} // namespace

SearchResultModel::SearchResultModel(QObject* parent)
    : RowListModel(roles, u"id"_s, parent)
    , _iconRole(role(u"iconName"))
{
    setPrivateRoles({{u"title"_s, Privacy::Content::Name},
                     {u"detail"_s, Privacy::Content::Text},
                     {u"marked"_s, Privacy::Content::Text}});
}

QString SearchResultModel::iconOf(const QString& kind)
{
    if (kind == u"Person"_s)
        return u"person_outline"_s;
    if (kind == u"Timeline"_s)
        return u"timeline"_s;
    if (kind == u"Insider"_s)
        return u"lock"_s;
    if (kind == u"Negatives Ereignis"_s)
        return u"report"_s;
    if (kind == u"Interview"_s)
        return u"forum"_s;
    // Goals end here, and so does a kind not named above.
    return u"flag_outlined"_s;
}

QVariant SearchResultModel::rowData(const QModelIndex& index, int role) const
{
    if (role < _iconRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& hit = rows().at(index.row());
    const QString kind = hit.value(u"kind").toString();
    const QString person = hit.value(u"person_id").toString();
    // A "Flirtdex" hit with id "g1" and no person_id gives goalId "g1" and opens true; with a
    // person_id the goalId is empty and the person opens. A "Timeline" hit without person_id opens
    // nothing.
    const bool opensGoal = person.isEmpty() && kind == u"Flirtdex"_s;
    switch (role - _iconRole) {
    case 0:
        return iconOf(kind);
    case 1:
        return QStringList{kind, u" · "_s, hit.value(u"field").toString()};
    case 2:
        return !person.isEmpty();
    case 3:
        return person;
    case 4:
        return opensGoal ? hit.value(u"id").toString() : QString();
    case 5:
        return opensGoal || !person.isEmpty();
    default:
        return {};
    }
}

void SearchResultModel::setResults(Rows hits)
{
    setRows(std::move(hits));
}

} // namespace flirtdex
