/*
 * Decides which event rows a timeline shows, in what order, and with which texts, using free
 * functions that change no shared state. A list goes through arrange(), which asks
 * Filter::passes() about each row and then sorts by ratingOf() if wanted. Date limits are compared
 * on moments from readMoment(), while yearOf() cuts its year straight from the stored text. The
 * text functions give missing values a fixed result, so incomplete rows can be shown too.
 */
#include "screens/timeline/timeline_rules.h"

#include "data/analyses/analysis_text.h"
#include "data/store/clock.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace flirtdex::timeline {

using namespace Qt::StringLiterals;

namespace {

// Null and text that is not a number both give 0, so the filter, the sort and ratingText() agree
// on what counts as unrated.
int ratingOf(const Row& event)
{
    const QVariant rating = event.value(u"rating");
    return isNullValue(rating) ? 0 : rating.toInt();
}

QDateTime startOf(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

std::optional<QDateTime> readMoment(const QVariant& happenedAt)
{
    if (isNullValue(happenedAt))
        return std::nullopt;
    const QString text = happenedAt.toString();
    TimePoint at;
    if (parseTimestamp(text, at)) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
        // The result is in local time, as startOf() is, so both can be compared directly.
        return QDateTime::fromMSecsSinceEpoch(ms);
    }
    // Older rows may hold a date alone or another ISO form.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            moment = startOf(day);
    }
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

bool Filter::passes(const Row& event) const
{
    if (!personId.isEmpty() && event.value(u"person_id").toString() != personId)
        return false;
    if (rated && ratingOf(event) < 1)
        return false;
    if (!from && !to)
        return true;
    const std::optional<QDateTime> moment = readMoment(event.value(u"happened_at"));
    if (!moment)
        return false;
    if (from && *moment < startOf(*from))
        return false;
    // Both limits let an equal moment through: with from and to on 10 May, 00:00 that day passes
    // and 00:01 does not.
    if (to && *moment > startOf(*to))
        return false;
    return true;
}

Rows arrange(const Rows& events, const Filter& filter, bool byRating)
{
    Rows passing;
    passing.reserve(events.size());
    for (const Row& event : events) {
        if (filter.passes(event))
            passing.append(event);
    }
    if (!byRating)
        return passing;
    // Each rating read once, not twice per comparison: 400,000 entries made
    // millions of lookups by name.
    QList<std::pair<int, qsizetype>> order;
    order.reserve(passing.size());
    for (qsizetype i = 0; i < passing.size(); ++i)
        order.append({ratingOf(passing.at(i)), i});
    // Only the rating is compared, so stability alone keeps the reading order: ratings 3, 5, none,
    // 5 give the indexes 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Rows sorted;
    sorted.reserve(passing.size());
    // Each index occurs once in order, so no row is moved from twice.
    for (const auto& [rating, at] : std::as_const(order))
        sorted.append(std::move(passing[at]));
    return sorted;
}

QString yearOf(const Row& event)
{
    return event.value(u"happened_at").toString().left(4);
}

QString monthAbbreviation(int month)
{
    static const std::array<QString, 12> names{u"JAN"_s, u"FEB"_s, u"MÄR"_s, u"APR"_s, u"MAI"_s, u"JUN"_s,
                                              u"JUL"_s, u"AUG"_s, u"SEP"_s, u"OKT"_s, u"NOV"_s, u"DEZ"_s};
    // Checked before the cast: month 0 would become a huge index and at() would throw.
    if (month < 1 || month > 12)
        return {};
    return names.at(static_cast<std::size_t>(month - 1));
}

QString shortDescription(const QVariant& description)
{
    constexpr qsizetype limit = 160;
    if (isNullValue(description))
        return {};
    const QString text = description.toString().trimmed();
    if (text.size() <= limit)
        return text;
    // Sizes count UTF-16 units: 160 stay whole, 161 are cut. A high surrogate at index 159 moves
    // the cut to 159, dropping the pair.
    qsizetype cut = limit;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + u" …"_s;
}

QStringList tagPieces(const QVariant& tagNames)
{
    QStringList pieces;
    if (isNullValue(tagNames))
        return pieces;
    const QStringList parts = tagNames.toString().split(u',');
    for (const QString& part : parts) {
        // "Bar, ,Kino " gives "Bar" and "Kino".
        const QString piece = part.trimmed();
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    return pieces;
}

bool contactEnded(const Row& event)
{
    return event.value(u"contact_ended").toInt() == 1;
}

QString personText(const Row& event)
{
    const QString name = event.value(u"person_name").toString();
    return contactEnded(event) ? u"⛔ "_s + name : name;
}

QString typeText(const Row& event)
{
    const QVariant type = event.value(u"type_name");
    return isNullValue(type) ? u"Ereignis"_s : type.toString();
}

QString ratingText(const Row& event)
{
    const int rating = ratingOf(event);
    return rating > 0 ? QString::number(rating) + u" / 5"_s : QString();
}

} // namespace flirtdex::timeline
