#include "screens/people/search_result_model.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QStringList roles{u"kind"_s, u"id"_s, u"title"_s, u"detail"_s, u"iconName"_s, u"detailParts"_s, u"opensPerson"_s, u"personId"_s};

} // namespace

SearchResultModel::SearchResultModel(QObject* parent)
    : RowListModel(roles, u"id"_s, parent)
    , _iconRole(role(u"iconName"))
{
    setPrivateRoles({{u"title"_s, Privacy::Content::Name}, {u"detail"_s, Privacy::Content::Text}, {u"detailParts"_s, Privacy::Content::Text}});
}

QString SearchResultModel::iconOf(const QString& kind)
{
    if (kind == u"Person"_s)
        return u"person_outline"_s;
    if (kind == u"Timeline"_s)
        return u"timeline"_s;
    return u"flag_outlined"_s;
}

bool SearchResultModel::opens(const Row& hit) const
{
    return hit.value(u"kind").toString() == u"Person"_s && _personIds.contains(hit.value(u"id").toString());
}

QVariant SearchResultModel::rowData(const QModelIndex& index, int role) const
{
    if (role < _iconRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& hit = rows().at(index.row());
    const QString kind = hit.value(u"kind").toString();
    switch (role - _iconRole) {
    case 0:
        return iconOf(kind);
    case 1:
        return QStringList{kind, u" · "_s, hit.value(u"detail").toString()};
    case 2:
        return opens(hit);
    case 3:
        return opens(hit) ? hit.value(u"id").toString() : QString();
    default:
        return {};
    }
}

void SearchResultModel::setResults(Rows hits, QSet<QString> personIds)
{
    const bool openable = personIds != _personIds;
    _personIds = std::move(personIds);
    setRows(std::move(hits));
    // A hit kept in place may have become openable or not.
    if (openable && count() > 0)
        emit dataChanged(index(0), index(count() - 1), {_iconRole + 2, _iconRole + 3});
}

} // namespace flirtdex
