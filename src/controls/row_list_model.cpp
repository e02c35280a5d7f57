#include "controls/row_list_model.h"

#include <QHash>
#include <QSet>

namespace flirtdex {

RowListModel::RowListModel(QStringList roles, QString key, QObject* parent)
    : QAbstractListModel(parent)
    , _roles(std::move(roles))
    , _key(std::move(key))
{
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role < firstRole || role >= firstRole + _roles.size())
        return {};
    const Row& row = _rows.at(index.row());
    const QString& name = roleName(role);
    if (!row.contains(name))
        return {};
    const QVariant value = row.value(name);
    // NULL reaches QML as null, not as undefined.
    return value.isValid() ? value : QVariant::fromValue(nullptr);
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < _roles.size(); ++i)
        names.insert(firstRole + i, _roles.at(i).toUtf8());
    return names;
}

int RowListModel::role(QStringView name) const
{
    for (int i = 0; i < _roles.size(); ++i) {
        if (_roles.at(i) == name)
            return firstRole + i;
    }
    return -1;
}

QVariantMap RowListModel::get(int position) const
{
    if (position < 0 || position >= count())
        return {};
    return _rows.at(position).toMap();
}

int RowListModel::indexOfKey(const QVariant& key) const
{
    for (int i = 0; i < count(); ++i) {
        if (_rows.at(i).value(_key) == key)
            return i;
    }
    return -1;
}

void RowListModel::setRows(Rows rows)
{
    const int before = count();
    if (!applyInPlace(rows)) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }
    if (count() != before)
        emit countChanged();
}

// Removes the rows whose key is gone, inserts the new ones, and updates the
// rest in place, provided the rows both results share keep their order.
// Returns false (and changes nothing) when they do not, or a key repeats.
// Keys are compared as text: the store's keys are text identifiers.
bool RowListModel::applyInPlace(const Rows& rows)
{
    QHash<QString, qsizetype> wanted;
    wanted.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (wanted.contains(rows.at(i).value(_key).toString()))
            return false;
        wanted.insert(rows.at(i).value(_key).toString(), i);
    }
    // The kept rows must appear in the same order in both results.
    qsizetype last = -1;
    QSet<QString> seen;
    for (const Row& row : std::as_const(_rows)) {
        const QString key = row.value(_key).toString();
        if (seen.contains(key))
            return false;
        seen.insert(key);
        const auto it = wanted.constFind(key);
        if (it == wanted.cend())
            continue;
        if (*it < last)
            return false;
        last = *it;
    }

    // Remove from the back, one contiguous run at a time.
    for (qsizetype i = _rows.size() - 1; i >= 0;) {
        if (wanted.contains(_rows.at(i).value(_key).toString())) {
            --i;
            continue;
        }
        qsizetype first = i;
        while (first > 0 && !wanted.contains(_rows.at(first - 1).value(_key).toString()))
            --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(i));
        _rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
    // Now _rows is a subsequence of rows: insert the missing runs in order,
    // and update the kept rows whose values changed.
    qsizetype at = 0;
    while (at < rows.size()) {
        if (at < _rows.size() && _rows.at(at).value(_key) == rows.at(at).value(_key)) {
            if (_rows.at(at) != rows.at(at)) {
                _rows[at] = rows.at(at);
                const QModelIndex changed = index(static_cast<int>(at));
                emit dataChanged(changed, changed);
            }
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < rows.size() && (at >= _rows.size() || rows.at(end).value(_key) != _rows.at(at).value(_key)))
            ++end;
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end - 1));
        _rows.insert(at, end - at, Row());
        for (qsizetype i = at; i < end; ++i)
            _rows[i] = rows.at(i);
        endInsertRows();
        at = end;
    }
    return true;
}

} // namespace flirtdex
