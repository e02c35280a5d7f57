#pragma once

#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

class QDebug;

namespace flirtdex {

// One row as the store returns it: column name to value, read like a map.
//
// The column names live in a header that every row of one result shares; a
// row itself holds only its values, in one list in the header's order. A
// result of thousands of rows therefore costs one allocation per row instead
// of one map node per column. The names are kept in ascending order, so keys()
// and iteration give the same order a QVariantMap would.
//
// An invalid QVariant is SQL NULL and stays distinct from an empty text. A row
// that gains or loses a column copies its header first; the other rows of the
// result keep theirs.
class Row {
public:
    // The ascending, unique column names shared by the rows of one result.
    class Header : public QSharedData {
    public:
        Header() = default;
        explicit Header(QStringList columnNames) : names(std::move(columnNames)) {}
        // The position of name, or -1.
        [[nodiscard]] qsizetype indexOf(QStringView name) const;
        // Where name is or would be inserted in ascending order.
        [[nodiscard]] qsizetype lowerBound(QStringView name) const;

        QStringList names;
    };
    using HeaderPointer = QExplicitlySharedDataPointer<const Header>;

    class const_iterator {
    public:
        const_iterator() = default;
        const_iterator(const Row* row, qsizetype index) : _row(row), _index(index) {}
        [[nodiscard]] const QString& key() const { return _row->_header->names.at(_index); }
        [[nodiscard]] const QVariant& value() const { return _row->_values.at(_index); }
        const QVariant& operator*() const { return value(); }
        const QVariant* operator->() const { return &value(); }
        const_iterator& operator++() { ++_index; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++_index; return old; }
        bool operator==(const const_iterator& other) const { return _index == other._index; }
        bool operator!=(const const_iterator& other) const { return _index != other._index; }

    private:
        const Row* _row = nullptr;
        qsizetype _index = 0;
    };

    Row() = default;
    Row(std::initializer_list<std::pair<QString, QVariant>> values);
    explicit Row(const QVariantMap& map);
    // A row of a result: values in the header's order, one per name.
    Row(HeaderPointer header, QList<QVariant> values);

    [[nodiscard]] QVariant value(QStringView key) const;
    [[nodiscard]] QVariant value(QStringView key, const QVariant& fallback) const;
    [[nodiscard]] QVariant operator[](QStringView key) const { return value(key); }
    // The value of key, inserted as NULL first when the row lacks it.
    QVariant& operator[](const QString& key);
    [[nodiscard]] bool contains(QStringView key) const { return indexOf(key) >= 0; }

    void insert(const QString& key, const QVariant& value);
    // Removes key; returns how many columns were removed (0 or 1).
    qsizetype remove(QStringView key);

    [[nodiscard]] QStringList keys() const { return _header ? _header->names : QStringList(); }
    [[nodiscard]] const QList<QVariant>& values() const { return _values; }
    // The shared header: rows of one result have the same one, so a loop over
    // many rows can look a column's position up once.
    [[nodiscard]] const HeaderPointer& header() const { return _header; }
    [[nodiscard]] qsizetype size() const { return _values.size(); }
    [[nodiscard]] qsizetype count() const { return size(); }
    [[nodiscard]] bool isEmpty() const { return _values.isEmpty(); }

    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }
    [[nodiscard]] const_iterator cbegin() const { return begin(); }
    [[nodiscard]] const_iterator cend() const { return end(); }

    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] QVariant toVariant() const { return toMap(); }

    friend bool operator==(const Row& a, const Row& b);
    friend bool operator!=(const Row& a, const Row& b) { return !(a == b); }

private:
    [[nodiscard]] qsizetype indexOf(QStringView key) const { return _header ? _header->indexOf(key) : -1; }
    // Inserts key at position in a header of this row's own.
    void insertColumn(qsizetype position, const QString& key, const QVariant& value);

    HeaderPointer _header;
    QList<QVariant> _values;
};

using Rows = QList<Row>;

// The rows as a list of maps, for QML and JSON.
[[nodiscard]] QVariantList toVariantList(const Rows& rows);

QDebug operator<<(QDebug debug, const Row& row);

} // namespace flirtdex
