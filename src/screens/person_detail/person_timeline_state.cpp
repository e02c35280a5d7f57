/*
 * Feeds a person's events to a timeline view and deletes single ones. Each load reads the rows for
 * the current person, adds two derived columns and hands the whole list to the model, then marks
 * the tab as loaded. The second line of an entry is built as separate pieces that bring their own
 * separators.
 */
#include "screens/person_detail/person_timeline_state.h"

#include "controls/formats.h"
#include "data/app_database.h"
#include "data/records/records.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

const QString separator = u" · "_s;

QString textOf(const Row& row, QStringView column)
{
    const QVariant value = row.value(column);
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

} // namespace

PersonTimelineState::PersonTimelineState(QObject* parent)
    : PersonTimelineState(AppDatabase::instance(), parent)
{
}

PersonTimelineState::PersonTimelineState(AppDatabase& database, QObject* parent)
    // Type and tag names are catalogue rows (Details); the contact-ended mark follows a setting.
    : PersonTabState(ChangeTopic::Events | ChangeTopic::Details | ChangeTopic::Ratings | ChangeTopic::Catalogue
                         | ChangeTopic::Settings | ChangeTopic::World,
                     parent, &database)
    , _events({u"eventId"_s, u"title"_s, u"description"_s, u"happened_at"_s, u"rating"_s, u"type_id"_s,
               u"type_name"_s, u"tag_names"_s, u"person_id"_s, u"summary"_s, u"id"_s})
{
    using enum Privacy::Content;
    // Marks the roles with personal content and its kind; ids, date, rating and type name stay
    // unmarked.
    _events.setPrivateRoles({{u"title"_s, Name}, {u"description"_s, Text}, {u"tag_names"_s, Text}, {u"summary"_s, Text}});
}

QStringList PersonTimelineState::summary(const Row& event)
{
    const QString type = textOf(event, u"type_name");
    QStringList pieces{type.isEmpty() ? u"Ereignis"_s : type, separator, Formats::date(textOf(event, u"happened_at"))};
    const QVariant rating = event.value(u"rating");
    if (rating.isValid() && !rating.isNull()) {
        // Clamping keeps both counts within 0 to 5, so a rating of 3 gives ★★★☆☆ and a 7 gives
        // five full stars.
        const int stars = std::clamp(rating.toInt(), 0, 5);
        pieces << separator + QString(stars, u'★') + QString(5 - stars, u'☆');
    }
    const QString tags = textOf(event, u"tag_names");
    if (!tags.isEmpty())
        pieces << separator << tags;
    return pieces;
}

void PersonTimelineState::load()
{
    Rows rows;
    // Without a person the list stays empty, and that empty list still replaces the rows set
    // before.
    if (!personId().isEmpty())
        rows = database().events(personId());
    for (Row& row : rows)
    {
        row.insert(u"summary"_s, summary(row));
        row.insert(u"eventId"_s, row.value(u"id"));
    }
    _events.setRows(std::move(rows));
    _loaded = true;
}

void PersonTimelineState::deleteEvent(const QString& id)
{
    DeletedRecord deleted;
    // The lambda fills the record, so it is passed on for the undo only when attempt returns true.
    if (attempt([&] { deleted = database().deleteEvent(id); }))
        offerUndo(std::move(deleted), u"Timeline-Eintrag gelöscht."_s);
}

} // namespace flirtdex
