/*
 * Turns the time of a contact into a text pattern and the value for its placeholder; the short
 * form matches the long form's patterns literally, so both must change together.
 */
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
    // The limit is a calendar month, not 30 days: on 31 March of a common year addMonths(-1) gives
    // 28 February, so that day reads "vor 31 Tagen" and 27 February its date. Later days count
    // negative and fail here.
    if (days > 1 && day >= today.addMonths(-1))
        return {u"Zuletzt: vor %1 Tagen"_s, QString::number(days)};
    return {u"Zuletzt: %1"_s, shown};
}

LastContactText lastContactShort(const QVariant& lastContact, QDate today)
{
    const LastContactText full = lastContactText(lastContact, today);
    if (full.text == u"Zuletzt: heute"_s)
        return {u"Heute"_s, {}};
    if (full.text == u"Zuletzt: gestern"_s)
        return {u"Gestern"_s, {}};
    if (full.text == u"Zuletzt: vor %1 Tagen"_s)
        return {u"Vor %1 Tagen"_s, full.value};
    if (full.text == u"Zuletzt: %1"_s)
        return {full.value, {}};
    return full;
}

QString filledText(const LastContactText& contact)
{
    return contact.value.isEmpty() ? contact.text : contact.text.arg(contact.value);
}

} // namespace flirtdex
