/*
 * Presents a flat list of store cards to QML and derives the button and price texts when a role is
 * read. setCards takes a complete new list and signals just the rows that differ as long as the
 * number of cards stays the same.
 */
#include "screens/store/store_item_model.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

// The design flag changes the wording of Equip alone; the other two labels are shared by emblems
// and designs.
QString StoreCard::actionLabel(bool design) const
{
    switch (action) {
    case Action::Buy:
        return u"Kaufen"_s;
    case Action::Equip:
        return design ? u"Aktivieren"_s : u"Ausrüsten"_s;
    case Action::Unequip:
        return u"Ablegen"_s;
    }
    return {};
}

QString StoreCard::priceText() const
{
    return QString::number(price) + u" ✦"_s;
}

StoreItemModel::StoreItemModel(bool designs, QObject* parent)
    : QAbstractListModel(parent)
    , _designs(designs)
{
}

// A valid parent is a card, and cards have no children.
int StoreItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_cards.size());
}

QVariant StoreItemModel::data(const QModelIndex& index, int role) const
{
    // Also rejects rows past the end and indexes of other models, so the at() below stays in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StoreCard& card = _cards.at(index.row());
    switch (role) {
    case ItemIdRole:
        return card.itemId;
    case NameRole:
        return card.name;
    case PictureRole:
        return card.picture;
    case PriceTextRole:
        return card.priceText();
    case ColorRole:
        return card.color;
    case ActionRole:
        return static_cast<int>(card.action);
    case ActionLabelRole:
        return card.actionLabel(_designs);
    case EnabledRole:
        return card.enabled;
    default:
        return {};
    }
}

// QML delegates bind to these names. cardColor and actionEnabled keep clear of the color and
// enabled properties that QML items have themselves.
QHash<int, QByteArray> StoreItemModel::roleNames() const
{
    return {{ItemIdRole, "itemId"}, {NameRole, "name"}, {PictureRole, "picture"},
            {PriceTextRole, "priceText"}, {ColorRole, "cardColor"}, {ActionRole, "action"},
            {ActionLabelRole, "actionLabel"}, {EnabledRole, "actionEnabled"}};
}

void StoreItemModel::setCards(QList<StoreCard> cards)
{
    // A different count, as on the first fill of the empty list, resets the model; views then
    // rebuild their delegates.
    if (cards.size() != _cards.size()) {
        beginResetModel();
        _cards = std::move(cards);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards.at(i) == _cards.at(i))
            continue;
        // The card is stored before the signal, because views answer dataChanged by calling
        // data().
        _cards[i] = cards.at(i);
        emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
    }
}

} // namespace flirtdex
