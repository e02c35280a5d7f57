#include "states/row_list_model.h"

#include "states/when_done.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace flirtdex {

RowListModel::RowListModel(QStringList roles, QString key, QObject* parent)
    : QAbstractListModel(parent)
    , _roles(std::move(roles))
    , _key(std::move(key))
{
    connect(Privacy::instance(), &Privacy::changed, this, [this] {
        if (!_private.isEmpty() && count() > 0)
            emit dataChanged(index(0), index(count() - 1));
    });
}

RowListModel::~RowListModel()
{
    // A page closed with a long list does not free it on this thread.
    releaseElsewhere({std::move(_rows), std::move(_keys), {}, {}});
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

void RowListModel::setPrivateRoles(const QHash<QString, Privacy::Content>& roles)
{
    _private.clear();
    for (auto it = roles.begin(); it != roles.end(); ++it) {
        const int number = role(it.key());
        Q_ASSERT(number >= 0);
        _private.insert(number, it.value());
    }
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    QVariant value = rowData(index, role);
    const auto content = _private.constFind(role);
    if (content == _private.cend() || !Privacy::instance()->hides(*content))
        return value;
    return Privacy::shown(*content, value, true);
}

QVariant RowListModel::rowData(const QModelIndex& index, int role) const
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
    return static_cast<int>(_keys.indexOf(key.toString()));
}

namespace {

QStringList keysOf(const Rows& rows, const QString& key)
{
    QStringList keys;
    keys.reserve(rows.size());
    for (const Row& row : rows)
        keys.append(row.value(key).toString());
    return keys;
}

// Each key's position; nothing when a key repeats.
std::optional<QHash<QString, qsizetype>> positions(const QStringList& keys)
{
    QHash<QString, qsizetype> found;
    found.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (found.contains(keys.at(i)))
            return std::nullopt;
        found.insert(keys.at(i), i);
    }
    return found;
}

// Whether two rows are copies of one: the same header and the same values.
bool sharesValues(const Row& a, const Row& b)
{
    return a.header() == b.header() && a.values().constData() == b.values().constData();
}

} // namespace

// Keys are compared as text: the store's keys are text identifiers. Each
// row's key is read once per result and kept beside the rows, so applying a
// list of thousands of rows hashes each key once.
void RowListModel::setRows(Rows rows)
{
    setRows(prepare(std::move(rows), _key));
}

void RowListModel::setRows(Prepared prepared)
{
    const int before = count();
    const std::optional<QHash<QString, qsizetype>>& wanted = prepared.positions;
    const bool planned = prepared.plan && prepared.plan->revision == _revision && _unique && wanted;
    ++_revision;
    if (planned && prepared.plan->keepsOrder) {
        removeRuns(prepared.plan->vanished);
        applyInPlace(prepared.rows, prepared.keys, Compared::OnWorker);
    } else if (wanted && _rows.isEmpty() && !prepared.rows.isEmpty()) {
        // The first list: taken over whole, not copied row by row.
        beginInsertRows({}, 0, static_cast<int>(prepared.rows.size()) - 1);
        _rows = std::exchange(prepared.rows, {});
        _keys = std::exchange(prepared.keys, {});
        _unique = true;
        endInsertRows();
    } else if (wanted && _unique && !planned && keepsOrder(*wanted)) {
        removeVanished(*wanted);
        applyInPlace(prepared.rows, prepared.keys, Compared::Here);
    } else if (wanted && _unique) {
        applyReordered(prepared.rows, prepared.keys, *wanted);
    } else {
        reset(std::move(prepared.rows), std::move(prepared.keys), wanted.has_value());
    }
    if (count() != before)
        emit countChanged();
    releaseElsewhere(std::move(prepared));
}

void RowListModel::resetRows(Rows rows)
{
    resetRows(prepare(std::move(rows), _key));
}

RowListModel::Prepared RowListModel::prepare(Rows rows, const QString& keyColumn)
{
    QStringList keys = keysOf(rows, keyColumn);
    std::optional<QHash<QString, qsizetype>> wanted = positions(keys);
    return {std::move(rows), std::move(keys), std::move(wanted), {}};
}

RowListModel::Prepared RowListModel::prepare(Rows rows, const QString& keyColumn, const Shown& shown)
{
    Prepared prepared = prepare(std::move(rows), keyColumn);
    // Nothing shown: the first list is taken over whole, without a plan.
    if (!prepared.positions || shown.rows.isEmpty())
        return prepared;
    Plan plan{shown.revision, true, {}};
    qsizetype last = -1;
    for (qsizetype at = shown.keys.size() - 1; at >= 0; --at) {
        const auto found = prepared.positions->constFind(shown.keys.at(at));
        if (found == prepared.positions->cend()) {
            // Runs from the back, as removeVanished removes them.
            if (!plan.vanished.isEmpty() && plan.vanished.last().first == at + 1)
                plan.vanished.last().first = at;
            else
                plan.vanished.append({at, at});
            continue;
        }
        if (last >= 0 && *found > last)
            plan.keepsOrder = false;
        last = *found;
        prepared.keys[*found] = shown.keys.at(at);
        if (prepared.rows.at(*found) == shown.rows.at(at))
            prepared.rows[*found] = shown.rows.at(at);
    }
    prepared.plan = std::move(plan);
    return prepared;
}

void RowListModel::resetRows(Prepared prepared)
{
    const int before = count();
    ++_revision;
    reset(std::move(prepared.rows), std::move(prepared.keys), prepared.positions.has_value());
    if (count() != before)
        emit countChanged();
    releaseElsewhere(std::move(prepared));
}

void RowListModel::reset(Rows rows, QStringList keys, bool unique)
{
    beginResetModel();
    Prepared old{std::exchange(_rows, std::move(rows)), std::exchange(_keys, std::move(keys)), {}, {}};
    _unique = unique;
    endResetModel();
    releaseElsewhere(std::move(old));
}

// Freeing rows and their keys takes about a millisecond per thousand: a
// worker frees a long list. What is freed shares only implicitly shared values with the
// model's rows, whose release is thread-safe.
void RowListModel::releaseElsewhere(Prepared leftover)
{
    constexpr qsizetype freedHere = 500;
    const qsizetype hashed = leftover.positions ? leftover.positions->size() : 0;
    if (std::max({leftover.rows.size(), leftover.keys.size(), hashed}) <= freedHere)
        return;
    freeElsewhere(std::move(leftover));
}

// Whether the rows both lists share stand in the same order in both.
bool RowListModel::keepsOrder(const QHash<QString, qsizetype>& wanted) const
{
    qsizetype last = -1;
    for (const QString& key : _keys) {
        const auto it = wanted.constFind(key);
        if (it == wanted.cend())
            continue;
        if (*it < last)
            return false;
        last = *it;
    }
    return true;
}

void RowListModel::removeVanished(const QHash<QString, qsizetype>& wanted)
{
    // From the back, one contiguous run at a time.
    for (qsizetype i = _rows.size() - 1; i >= 0;) {
        if (wanted.contains(_keys.at(i))) {
            --i;
            continue;
        }
        qsizetype first = i;
        while (first > 0 && !wanted.contains(_keys.at(first - 1)))
            --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(i));
        _rows.remove(first, i - first + 1);
        _keys.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
}

// Runs of rows (first and last position, the last run first) removed.
void RowListModel::removeRuns(const QList<std::pair<qsizetype, qsizetype>>& runs)
{
    for (const auto& [first, last] : runs) {
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
        _rows.remove(first, last - first + 1);
        _keys.remove(first, last - first + 1);
        endRemoveRows();
    }
}

// With the rows whose key is gone removed, inserts the new ones where they
// stand and updates the rest in place; the shared rows keep their order.
void RowListModel::applyInPlace(const Rows& rows, const QStringList& keys, Compared compared)
{
    // _rows is a subsequence of rows: insert the missing runs in order,
    // and update the kept rows whose values changed. Neighbours that changed
    // are announced as one run: a new comparison period changes every row of
    // the ranking, and a view took 20,000 single announcements as a block of
    // tens of milliseconds.
    qsizetype changedFrom = -1;
    const auto announceChanged = [&](qsizetype end) {
        if (changedFrom >= 0)
            emit dataChanged(index(static_cast<int>(changedFrom)), index(static_cast<int>(end - 1)));
        changedFrom = -1;
    };
    qsizetype at = 0;
    while (at < rows.size()) {
        if (at < _rows.size() && _keys.at(at) == keys.at(at)) {
            // Compared on the worker, a row equal to the one shown was
            // replaced by it: any other row differs.
            const bool differs = compared == Compared::OnWorker ? !sharesValues(_rows.at(at), rows.at(at))
                                                                : _rows.at(at) != rows.at(at);
            if (differs) {
                _rows[at] = rows.at(at);
                if (changedFrom < 0)
                    changedFrom = at;
            } else {
                announceChanged(at);
            }
            ++at;
            continue;
        }
        announceChanged(at);
        qsizetype end = at;
        while (end < rows.size() && (at >= _rows.size() || keys.at(end) != _keys.at(at)))
            ++end;
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end - 1));
        _rows.insert(at, end - at, Row());
        _keys.insert(at, end - at, QString());
        for (qsizetype i = at; i < end; ++i) {
            _rows[i] = rows.at(i);
            _keys[i] = keys.at(i);
        }
        endInsertRows();
        at = end;
    }
    announceChanged(at);
}

// A new order: the rows whose key is gone are removed, the new ones appended,
// and then every row moves to its place in one layout change marked as a
// vertical sort. A view keeps its delegates through it and only gives them
// their new rows' values, where a reset would build every one anew.
void RowListModel::applyReordered(Rows& rows, QStringList& keys, const QHash<QString, qsizetype>& wanted)
{
    const QSet<QString> present(_keys.cbegin(), _keys.cend());
    removeVanished(wanted);
    qsizetype added = 0;
    for (const QString& key : std::as_const(keys))
        added += present.contains(key) ? 0 : 1;
    if (added > 0) {
        beginInsertRows({}, count(), count() + static_cast<int>(added) - 1);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (!present.contains(keys.at(i))) {
                _rows.append(rows.at(i));
                _keys.append(keys.at(i));
            }
        }
        endInsertRows();
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(static_cast<int>(wanted.value(_keys.at(index.row())))));
    changePersistentIndexList(from, to);
    _rows = std::move(rows);
    _keys = std::move(keys);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace flirtdex
