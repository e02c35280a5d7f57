/*
 * Implements a map-like row as two parallel lists, sorted column names in a header and the values
 * beside them. A lookup finds a name by binary search and uses its position as the index into the
 * values, so both lists must keep the same length and order. Assigning to an existing column
 * touches only the values, while adding or removing one gives the row a new header.
 */
#include "data/store/row.h"

#include <QDebug>

#include <algorithm>

namespace flirtdex {

qsizetype Row::Header::lowerBound(QStringView name) const
{
    const auto it = std::lower_bound(names.cbegin(), names.cend(), name,
                                     [](const QString& a, QStringView b) { return QStringView(a) < b; });
    return it - names.cbegin();
}

qsizetype Row::Header::indexOf(QStringView name) const
{
    const qsizetype position = lowerBound(name);
    // The position equals the size when every name is smaller, so the range is checked first. With
    // the names a and c, searching b gives position 1, where c does not match, and the result is
    // -1.
    return position < names.size() && names.at(position) == name ? position : -1;
}

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Inserting one by one sorts the columns, and a repeated key keeps its last value.
    for (const auto& [key, value] : values)
        insert(key, value);
}

Row::Row(const QVariantMap& map)
{
    if (map.isEmpty())
        return;
    // The map is already in ascending key order.
    auto* header = new Header(map.keys());
    _header = HeaderPointer(header);
    _values.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        _values.append(it.value());
}

Row::Row(HeaderPointer header, QList<QVariant> values) : _header(std::move(header)), _values(std::move(values))
{
    Q_ASSERT(_header ? _header->names.size() == _values.size() : _values.isEmpty());
}

QVariant Row::value(QStringView key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? QVariant() : _values.at(index);
}

QVariant Row::value(QStringView key, const QVariant& fallback) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? fallback : _values.at(index);
}

QVariant& Row::operator[](const QString& key)
{
    // One search serves both cases: the position is either the column's index or the place where
    // it keeps the names sorted.
    const qsizetype position = _header ? _header->lowerBound(key) : 0;
    if (!(_header && position < _header->names.size() && _header->names.at(position) == key))
        insertColumn(position, key, QVariant());
    // The reference points into the value list, so it must not be kept across adding or removing a
    // column.
    return _values[position];
}

void Row::insert(const QString& key, const QVariant& value)
{
    (*this)[key] = value;
}

qsizetype Row::remove(QStringView key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return 0;
    QStringList names = _header->names;
    names.removeAt(index);
    // A row that loses its last column drops its header and is again like a default-constructed
    // one.
    _header = names.isEmpty() ? HeaderPointer() : HeaderPointer(new Header(std::move(names)));
    _values.removeAt(index);
    return 1;
}

void Row::insertColumn(qsizetype position, const QString& key, const QVariant& value)
{
    // The header may be shared with every other row of the result: the new
    // column goes into a copy that only this row uses.
    QStringList names = _header ? _header->names : QStringList();
    names.insert(position, key);
    _header = HeaderPointer(new Header(std::move(names)));
    _values.insert(position, value);
}

QVariantMap Row::toMap() const
{
    QVariantMap map;
    // Keys arrive in ascending order, so the end is the right hint for each insertion.
    for (auto it = begin(); it != end(); ++it)
        map.insert(map.cend(), it.key(), it.value());
    return map;
}

bool operator==(const Row& a, const Row& b)
{
    if (a.size() != b.size())
        return false;
    // Rows sharing a header need no name comparison. The size check also lets empty rows match
    // without touching a header that may be null.
    if (a._header != b._header && a.size() > 0 && a._header->names != b._header->names)
        return false;
    return a._values == b._values;
}

QVariantList toVariantList(const Rows& rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const Row& row : rows)
        list.append(row.toVariant());
    return list;
}

QDebug operator<<(QDebug debug, const Row& row)
{
    return debug << row.toMap();
}

} // namespace flirtdex
