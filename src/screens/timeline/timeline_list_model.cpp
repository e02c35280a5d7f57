/*
 * Builds the rows of a year-grouped event list and answers the roles its delegates read. grouped
 * turns arranged events into slim rows of two kinds, "year" and "event", which share one header;
 * the caller prepares them and hands them over through setEvents or resetEvents. rowData leaves
 * plain columns to RowListModel and composes the remaining roles from the slim row at each
 * request. The name lists and enums below are tied by position, so a change to one needs the same
 * change in its partner.
 */
#include "screens/timeline/timeline_list_model.h"

#include "data/analyses/analysis_text.h"
#include "screens/timeline/timeline_rules.h"

#include <QDateTime>
#include <QHash>

#include <array>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The slim row's columns, in ascending order as a shared header wants them.
const QStringList columns{u"collapsed"_s, u"contact_ended"_s, u"count"_s,     u"description"_s, u"happened_at"_s,
                          u"key"_s,       u"kind"_s,          u"person_name"_s, u"rating"_s,      u"tag_names"_s,
                          u"title"_s,     u"type_name"_s,     u"year"_s};
// Positions in columns, used to index a slim row's values: ContactEnded is 1 because
// "contact_ended" is the second name. ColumnCount has to stay last, as it sizes the value list.
enum Column { Collapsed, ContactEnded, Count, Description, HappenedAt, Key, Kind, PersonName, Rating, TagNames,
              Title, TypeName, Year, ColumnCount };
const QStringList ownRoles{u"header"_s,     u"eventId"_s,    u"countParts"_s, u"dayText"_s,
                           u"monthText"_s,  u"personLabel"_s, u"ended"_s,      u"typeLabel"_s,
                           u"ratingLabel"_s, u"shortText"_s,  u"tags"_s,       u"accessibleName"_s};
// Offsets from the role of "header", in the order of ownRoles; rowData switches on them.
enum OwnRole { Header, EventId, CountParts, DayText, MonthText, PersonLabel, Ended, TypeLabel, RatingLabel,
               ShortText, Tags, AccessibleName };

const Row::HeaderPointer& sharedHeader()
{
    // One header for all slim rows, built at the first call. The initialisation of a local static
    // is thread-safe, so a worker may be the first to ask.
    static const Row::HeaderPointer header(new Row::Header(columns));
    return header;
}

Row yearRow(const QString& year, qsizetype count, bool collapsed)
{
    // Columns not set here, such as the title, stay invalid variants.
    QList<QVariant> values(ColumnCount);
    values[Collapsed] = collapsed;
    values[Count] = static_cast<qint64>(count);
    // The prefix sets a header's key apart from the event ids that share this column: 2024 becomes
    // "year:2024".
    values[Key] = QString(u"year:"_s + year);
    values[Kind] = u"year"_s;
    values[Year] = year;
    return Row(sharedHeader(), std::move(values));
}

// The positions of the columns a card shows in the rows of one result,
// looked up once per header: by name, 400,000 rows took nine lookups each.
class EventColumns {
public:
    [[nodiscard]] QVariant value(const Row& event, int column)
    {
        // Another header means other positions, so they are looked up again; rows that share a
        // header cost one pointer comparison. A name the header lacks gets -1 and then reads as an
        // invalid variant.
        if (event.header() != _header) {
            _header = event.header();
            for (int i = 0; i < int(names.size()); ++i)
                _positions[std::size_t(i)] = _header ? _header->indexOf(names.at(std::size_t(i))) : -1;
        }
        const qsizetype position = _positions.at(std::size_t(column));
        return position < 0 ? QVariant() : event.values().at(position);
    }
    // In the order of names, with Count last as the array size. These are not the slim row's
    // positions: ContactEnded is 0 here and 1 in Column.
    enum { ContactEnded, Description, HappenedAt, Id, PersonName, Rating, TagNames, Title, TypeName, Count };

private:
    static constexpr std::array<QStringView, Count> names{u"contact_ended", u"description", u"happened_at", u"id",
                                                          u"person_name",   u"rating",      u"tag_names",   u"title",
                                                          u"type_name"};
    Row::HeaderPointer _header;
    std::array<qsizetype, Count> _positions{};
};

// Only what a card shows is copied: a change of anything else leaves the row
// as it is, and a change of what it shows updates it in place.
Row eventRow(const Row& event, const QString& year, EventColumns& shows)
{
    // The left side indexes by Column, the right side asks by EventColumns; the two enums share
    // names but not numbers.
    QList<QVariant> values(ColumnCount);
    values[Collapsed] = false;
    values[ContactEnded] = shows.value(event, EventColumns::ContactEnded);
    values[Description] = shows.value(event, EventColumns::Description);
    values[HappenedAt] = shows.value(event, EventColumns::HappenedAt);
    // The event's id becomes the row key, which rowData gives back as eventId.
    values[Key] = shows.value(event, EventColumns::Id);
    values[Kind] = u"event"_s;
    values[PersonName] = shows.value(event, EventColumns::PersonName);
    values[Rating] = shows.value(event, EventColumns::Rating);
    values[TagNames] = shows.value(event, EventColumns::TagNames);
    values[Title] = shows.value(event, EventColumns::Title);
    values[TypeName] = shows.value(event, EventColumns::TypeName);
    values[Year] = year;
    return Row(sharedHeader(), std::move(values));
}

} // namespace

// The columns come before the composed roles, so a role below that of "header" is a plain column.
TimelineListModel::TimelineListModel(QObject* parent)
    : RowListModel(columns + ownRoles, u"key"_s, parent)
    , _ownRole(role(u"header"))
{
    // Both the raw columns and the roles composed from them are listed, since rowData returns
    // composed text unmasked. A new role that carries a name or free text needs its entry here
    // too.
    setPrivateRoles({{u"title"_s, Privacy::Content::Name}, {u"person_name"_s, Privacy::Content::Name}, {u"personLabel"_s, Privacy::Content::Name}, {u"description"_s, Privacy::Content::Text}, {u"tag_names"_s, Privacy::Content::Text}, {u"shortText"_s, Privacy::Content::Text}, {u"tags"_s, Privacy::Content::Text}, {u"accessibleName"_s, Privacy::Content::Name}});
}

Rows TimelineListModel::grouped(const Rows& arranged, const QSet<QString>& collapsed,
                               const QHash<QString, qsizetype>* yearCounts)
{
    EventColumns shows;
    // A QHash has no order of its own, so order remembers when each year first came up. Years
    // 2024, 2023, 2024 give the order 2024, 2023 and the members 2024: 0, 2 and 2023: 1.
    QStringList order;
    QHash<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < arranged.size(); ++i) {
        // The year is the first four characters of the stored text: "2024-05-01" goes to "2024".
        // An event with an empty date lands in a group whose year is empty.
        const QString year = shows.value(arranged.at(i), EventColumns::HappenedAt).toString().left(4);
        auto it = members.find(year);
        if (it == members.end()) {
            order.append(year);
            it = members.insert(year, {});
        }
        it->append(i);
    }
    Rows rows;
    // An upper bound: one row per event and one per header; closed years use less.
    rows.reserve(arranged.size() + order.size());
    for (const QString& year : std::as_const(order)) {
        const QList<qsizetype>& group = members.value(year);
        const bool closed = collapsed.contains(year);
        // A year absent from yearCounts falls back to the events at hand. A closed year still
        // shows its full count, as the count does not depend on the rows appended below.
        rows.append(yearRow(year, yearCounts ? yearCounts->value(year, group.size()) : group.size(), closed));
        if (closed)
            continue;
        for (const qsizetype i : group)
            rows.append(eventRow(arranged.at(i), year, shows));
    }
    return rows;
}

void TimelineListModel::setEvents(Prepared grouped, QDate today)
{
    // Set before the rows change, because rowData falls back on it as soon as a view reads the new
    // rows.
    _today = today;
    setRows(std::move(grouped));
}

void TimelineListModel::resetEvents(Prepared grouped, QDate today)
{
    _today = today;
    resetRows(std::move(grouped));
}

QStringList TimelineListModel::years() const
{
    QStringList list;
    for (const Row& row : rows()) {
        // Headers are present for closed years too, so those are listed as well.
        if (row.value(u"kind").toString() == u"year")
            list.append(row.value(u"year").toString());
    }
    return list;
}

QVariant TimelineListModel::rowData(const QModelIndex& index, int role) const
{
    // An invalid index also goes to the base class, so rows().at below is reached only with a row
    // that exists.
    if (role < _ownRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return RowListModel::rowData(index, role);
    const Row& row = rows().at(index.row());
    const bool header = row.value(u"kind").toString() == u"year";
    switch (role - _ownRole) {
    case Header:
        return header;
    case EventId:
        return header ? QString() : row.value(u"key").toString();
    case CountParts:
        return header ? QStringList{row.value(u"count").toString(), u" Einträge"_s} : QStringList();
    case DayText:
    case MonthText: {
        if (header)
            return QString();
        // The stored local time's own date; other ISO forms of older rows
        // are converted.
        const QVariant happenedAt = row.value(u"happened_at");
        // Two attempts before today steps in: the date as readableDate finds it, then the full
        // moment from readMoment.
        QDate day = readableDate(happenedAt).value_or(QDate());
        if (!day.isValid()) {
            const std::optional<QDateTime> moment = timeline::readMoment(happenedAt);
            day = moment ? moment->date() : _today;
        }
        // The day is padded to two digits, so the 7th reads "07".
        return role - _ownRole == DayText ? QString(u"%1"_s.arg(day.day(), 2, 10, QLatin1Char('0')))
                                          : timeline::monthAbbreviation(day.month());
    }
    case PersonLabel:
        return header ? QString() : timeline::personText(row);
    case Ended:
        return !header && timeline::contactEnded(row);
    case TypeLabel:
        return header ? QString() : timeline::typeText(row);
    case RatingLabel:
        return header ? QString() : timeline::ratingText(row);
    case ShortText:
        return header ? QString() : timeline::shortDescription(row.value(u"description"));
    case Tags:
        return header ? QStringList() : timeline::tagPieces(row.value(u"tag_names"));
    case AccessibleName:
        // A year with 12 events reads "2024, 12 Einträge".
        if (header)
            return QString(row.value(u"year").toString() + u", "_s + row.value(u"count").toString() + u" Einträge"_s);
        return QString(row.value(u"title").toString() + u", "_s + timeline::personText(row) + u", "_s
                       + timeline::typeText(row));
    default:
        return {};
    }
}

} // namespace flirtdex
