/*
 * Composes what a row of the people list shows from a stored person row, at the moment a view asks
 * for a role. Column roles go on to RowListModel; the roles from personId up are worked out in
 * rowData from the row, the privacy flag and the day given to setToday. No composed text is kept,
 * so a privacy change only has to announce the roles it touches. setToday announces nothing, which
 * is why it has to come before the rows.
 */
#include "screens/people/person_list_model.h"

#include "controls/formats.h"
#include "data/analyses/analysis_text.h"
#include "screens/people/last_contact.h"

#include <QFileInfo>
#include <QUrl>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QStringList columns{u"id"_s, u"name"_s, u"status_name"_s, u"contact_ended"_s, u"score"_s,
                          u"profile_image"_s, u"favorite"_s, u"last_contact"_s};
// The order is part of the code: rowData's cases 0 to 7 and the offsets in the dataChanged calls
// count from personId, so picture is _ownRole + 3.
const QStringList ownRoles{u"personId"_s,    u"title"_s,        u"initial"_s,     u"picture"_s,
                           u"detailParts"_s, u"accessibleName"_s, u"contactText"_s, u"contactValue"_s};

bool ended(const Row& person)
{
    // A missing value converts to 0 and so counts as not ended.
    return person.value(u"contact_ended").toInt() == 1;
}

} // namespace

PersonListModel::PersonListModel(QObject* parent)
    : RowListModel(columns + ownRoles, u"id"_s, parent)
    , _ownRole(role(u"personId"))
{
    // A locked window withholds the pictures (Privacy::locked).
    connect(Privacy::instance(), &Privacy::changed, this, [this] {
        // An empty model has no last row to name. Only the picture is announced, because it is the
        // one role here that rowData also makes depend on Privacy::instance().
        if (count() > 0)
            emit dataChanged(index(0), index(count() - 1), {_ownRole + 3});
    });
}

QString PersonListModel::titleOf(const Row& person, bool privacy)
{
    // Returning first also drops the ended mark from the title; detailPartsOf still gives it.
    if (privacy)
        return u"Privater Eintrag"_s;
    return ended(person) ? u"⛔ "_s + personLabel(person) : personLabel(person);
}

QString PersonListModel::initialOf(const Row& person, bool privacy)
{
    if (privacy)
        return u"•"_s;
    return Formats::personInitial({{u"name"_s, person.value(u"name")}});
}

QString PersonListModel::pictureOf(const Row& person, bool privacy)
{
    if (privacy)
        return {};
    const QVariant path = person.value(u"profile_image");
    // The file is looked up on each call, so a path whose picture was deleted meanwhile gives an
    // empty text and no dead URL.
    if (isBlank(path) || !QFileInfo(path.toString()).isFile())
        return {};
    return QUrl::fromLocalFile(path.toString()).toString();
}

QStringList PersonListModel::detailPartsOf(const Row& person)
{
    // The separators are pieces of their own, so joining with nothing gives the whole line: "⛔
    // Kontakt beendet · Ohne Status · Noch keine Bewertung" for an ended contact without status
    // and score.
    QStringList parts;
    if (ended(person))
        parts << u"⛔ "_s << u"Kontakt beendet"_s << u" · "_s;
    const QVariant status = person.value(u"status_name");
    parts << (isNullValue(status) ? u"Ohne Status"_s : status.toString()) << u" · "_s;
    const QVariant score = person.value(u"score");
    parts << (isNullValue(score) ? u"Noch keine Bewertung"_s : oneDecimal(score.toDouble()));
    return parts;
}

QVariant PersonListModel::rowData(const QModelIndex& index, int role) const
{
    if (role < _ownRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& person = rows().at(index.row());
    switch (role - _ownRole) {
    case 0:
        return person.value(u"id").toString();
    case 1:
        return titleOf(person, _privacy);
    case 2:
        return initialOf(person, _privacy);
    case 3:
        return pictureOf(person, _privacy || Privacy::instance()->hides(Privacy::Content::Picture));
    case 4:
        return detailPartsOf(person);
    case 5: {
        QString name = titleOf(person, _privacy) + u", "_s + detailPartsOf(person).join(QString());
        if (const LastContactText contact = lastContactText(person.value(u"last_contact"), _today); !contact.text.isEmpty())
            name += u", "_s + filledText(contact);
        return name;
    }
    case 6:
        return lastContactText(person.value(u"last_contact"), _today).text;
    case 7:
        return lastContactText(person.value(u"last_contact"), _today).value;
    default:
        return {};
    }
}

void PersonListModel::setPrivacy(bool on)
{
    if (on == _privacy)
        return;
    _privacy = on;
    emit privacyChanged();
    // Offset 5 is included because the accessible name contains the title. Offsets 0, 4, 6 and 7
    // do not read the flag.
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), {_ownRole + 1, _ownRole + 2, _ownRole + 3, _ownRole + 5});
}

} // namespace flirtdex
