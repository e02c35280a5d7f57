#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// One card of the store as it shows: what it is, what it costs and which
// action its one button offers.
struct StoreCard {
    enum class Action { Buy, Equip, Unequip };

    QString itemId;
    QString name;
    QString picture;  // emblems: the picture's URL; designs: empty
    int price = 0;
    QColor color;
    Action action = Action::Buy;
    bool enabled = true;  // Buy: the balance covers the price; else always

    // "Kaufen", "Ausrüsten"/"Aktivieren" or "Ablegen".
    [[nodiscard]] QString actionLabel(bool design) const;
    // price + " ✦".
    [[nodiscard]] QString priceText() const;

    friend bool operator==(const StoreCard&, const StoreCard&) = default;
};

// The emblem or design cards of the store, in catalogue order. The cards are
// the same fourteen items every time, so a new state changes rows in place.
class StoreItemModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The store page owns its lists.")

public:
    enum Roles { ItemIdRole = Qt::UserRole + 1, NameRole, PictureRole, PriceTextRole, ColorRole,
                 ActionRole, ActionLabelRole, EnabledRole };

    StoreItemModel(bool designs, QObject* parent);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<StoreCard>& cards() const { return _cards; }
    void setCards(QList<StoreCard> cards);

private:
    bool _designs;
    QList<StoreCard> _cards;
};

} // namespace flirtdex
