#include "screens/people/last_contact.h"

#include "data/analyses/analysis_text.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

LastContactText lastContactText(const QVariant& lastContact, QDate today)
{
    if (isBlank(lastContact))
        return {};
    const QString shown = lastContact.toString().left(10);
    const QDate day = QDate::fromString(shown, Qt::ISODate);
    if (!day.isValid() || !today.isValid())
        return {u"Zuletzt: %1"_s, shown};
    const qint64 days = day.daysTo(today);
    if (days == 0)
        return {u"Zuletzt: heute"_s, {}};
    if (days == 1)
        return {u"Zuletzt: gestern"_s, {}};
    if (days > 1 && day >= today.addMonths(-1))
        return {u"Zuletzt: vor %1 Tagen"_s, QString::number(days)};
    return {u"Zuletzt: %1"_s, shown};
}

QString filledText(const LastContactText& contact)
{
    return contact.value.isEmpty() ? contact.text : contact.text.arg(contact.value);
}

} // namespace flirtdex
