#pragma once

#include "states/privacy.h"
#include "data/store/row.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace flirtdex {

// A list of store rows for a QML ListView: one role per column name given at
// construction, read from each row by name (a missing column reads as
// undefined, NULL as null).
//
// setRows applies a new result with the smallest change the view can take:
// rows whose key vanished are removed, new keys are inserted where they stand,
// changed rows are updated in place, and a new order is one layout change
// (a vertical sort). So a delegate that is on screen survives an edit of its
// row and a re-sort, and the view keeps its scroll position. Only keys that
// repeat reset the model.
//
// A screen's model may add roles of its own: list them after the columns and
// answer them in an override of rowData(), calling this class for the rest.
//
// Roles marked private show their placeholder while privacy mode is on
// (Privacy); the model tells its views when the mode changes.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    // roles: the column names (and a subclass's own role names) in role order.
    // key: the column that tells rows apart across loads.
    explicit RowListModel(QStringList roles, QString key = QStringLiteral("id"), QObject* parent = nullptr);
    ~RowListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    // rowData, with the private roles hidden in privacy mode.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const final;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(_rows.size()); }
    [[nodiscard]] const Rows& rows() const { return _rows; }
    // The role of a column or own role name; -1 when the model has none.
    [[nodiscard]] int role(QStringView name) const;
    // The row at position as a map, for a dialog that edits it; empty when out of range.
    Q_INVOKABLE QVariantMap get(int position) const;
    // The position of the row with this key, or -1.
    Q_INVOKABLE int indexOfKey(const QVariant& key) const;

    // Marks roles as private content of the given kinds.
    void setPrivateRoles(const QHash<QString, Privacy::Content>& roles);

    void setRows(Rows rows);
    // Replaces every row in one model reset: cheaper than setRows when most
    // rows change (a new filter over thousands of rows), at the price of the
    // delegates and the scroll position.
    void resetRows(Rows rows);

    // What the rows shown at one revision of the model need to become the
    // prepared ones, worked out on the worker.
    struct Plan {
        quint64 revision = 0;
        bool keepsOrder = false;
        QList<std::pair<qsizetype, qsizetype>> vanished;  // runs of shown rows to remove, last first
    };
    // A new list made ready on a worker: each row's key read and hashed to
    // its position (nothing when a key repeats), so that the GUI thread only
    // compares and swaps the lists.
    struct Prepared {
        Rows rows;
        QStringList keys;
        std::optional<QHash<QString, qsizetype>> positions;
        std::optional<Plan> plan;
    };
    [[nodiscard]] static Prepared prepare(Rows rows, const QString& keyColumn);
    // What a model shows, taken on the GUI thread (copies that share the
    // model's lists).
    struct Shown {
        Rows rows;
        QStringList keys;
        quint64 revision = 0;
    };
    [[nodiscard]] Shown shown() const { return {_rows, _keys, _revision}; }
    // The same against what a model shows: a new row and key equal to the
    // shown ones of that key are replaced by them, which share their data,
    // so that setRows finds them unchanged at once, and the rows that vanish
    // and whether the order holds are worked out here. setRows follows the
    // plan while the model is still at that revision. Nothing shown (an
    // empty Shown, as for a reset): the plain prepare. A read anew of 40,000
    // rows took the GUI thread 30 ms to compare. Runs on a worker.
    [[nodiscard]] static Prepared prepare(Rows rows, const QString& keyColumn, const Shown& shown);
    // The column that tells rows apart, for prepare().
    [[nodiscard]] const QString& keyColumn() const { return _key; }
    // setRows and resetRows with a prepared list. A large list left over (the
    // rows replaced, the prepared hash) is freed on a worker.
    void setRows(Prepared prepared);
    void resetRows(Prepared prepared);
    void clear() { setRows(Rows()); }

signals:
    void countChanged();

protected:
    // A role's value as stored or composed, before privacy mode.
    [[nodiscard]] virtual QVariant rowData(const QModelIndex& index, int role) const;
    static constexpr int firstRole = Qt::UserRole + 1;
    [[nodiscard]] const QString& roleName(int role) const { return _roles.at(role - firstRole); }

private:
    [[nodiscard]] bool keepsOrder(const QHash<QString, qsizetype>& wanted) const;
    // Where the kept rows were compared with the new ones: here, or on the
    // worker by prepare() against the rows shown.
    enum class Compared { Here, OnWorker };
    void applyInPlace(const Rows& rows, const QStringList& keys, Compared compared);
    void applyReordered(Rows& rows, QStringList& keys, const QHash<QString, qsizetype>& wanted);
    void reset(Rows rows, QStringList keys, bool unique);
    static void releaseElsewhere(Prepared leftover);
    void removeVanished(const QHash<QString, qsizetype>& wanted);
    void removeRuns(const QList<std::pair<qsizetype, qsizetype>>& runs);

    QStringList _roles;
    QHash<int, Privacy::Content> _private;  // by role
    QString _key;
    Rows _rows;
    QStringList _keys;  // each row's key as text, beside _rows
    bool _unique = true;  // no key repeats in _keys
    quint64 _revision = 0;  // raised by every new list
};

} // namespace flirtdex
