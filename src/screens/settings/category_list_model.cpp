/*
 * Adds four display roles to the stored columns of a category. The constructor places them behind
 * the columns and remembers the number of the first; rowData then tells them apart by their
 * distance from it and leaves lower roles to the base class. The texts are made from the row on
 * each request, so they follow the stored values.
 */
#include "screens/settings/category_list_model.h"

#include "data/analyses/analysis_text.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QStringList columns = {u"id"_s, u"name"_s, u"min_value"_s, u"max_value"_s,
                             u"weight"_s, u"active"_s, u"position"_s};
// The order is that of the cases 0 to 3 in rowData; both must change together.
const QStringList ownRoles = {u"categoryId"_s, u"scaleText"_s, u"weightText"_s, u"isActive"_s};

} // namespace

CategoryListModel::CategoryListModel(QObject* parent)
    : RowListModel(columns + ownRoles, u"id"_s, parent)
    , _ownRole(role(u"categoryId"))
{
}

QString CategoryListModel::shortDecimal(double value)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". 10 comes out as
    // "10" and gets ".0"; "1e+20" stays as it is.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf") && !text.contains(u"nan"))
        text += u".0"_s;
    return text;
}

QString CategoryListModel::scaleTextOf(const Row& category)
{
    return u"Skala "_s + shortDecimal(category.value(u"min_value").toDouble()) + u"–"_s
           + shortDecimal(category.value(u"max_value").toDouble());
}

QString CategoryListModel::weightTextOf(const Row& category)
{
    return u"Gewicht "_s + oneDecimal(category.value(u"weight").toDouble());
}

QVariant CategoryListModel::rowData(const QModelIndex& index, int role) const
{
    if (role < _ownRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& category = rows().at(index.row());
    switch (role - _ownRole) {
    case 0:
        return category.value(u"id").toString();
    case 1:
        return scaleTextOf(category);
    case 2:
        return weightTextOf(category);
    case 3:
        return category.value(u"active").toInt() == 1;
    default:
        return {};
    }
}

} // namespace flirtdex
