#include "data/analyses/analysis_text.h"

#include <QHash>
#include <QStringList>
#include <QTime>

#include <charconv>
#include <numeric>
#include <cmath>
#include <string>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// The value scaled by 10^shift and rounded to whole units of 10^-decimals,
// halves away from zero, as a signed count of those units. Works on the
// shortest decimal digits of the value, so no binary error decides a half.
qint64 roundedUnits(double value, int shift, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, result.ptr);  // d.ddde±xx
    const auto ePos = text.find('e');
    std::string digits = text.substr(0, ePos);
    if (digits.size() > 1)
        digits.erase(1, 1);  // drop the point
    const int exponent = std::stoi(text.substr(ePos + 1));
    // Digits kept: the whole part after scaling plus the wanted decimals.
    const int kept = exponent + 1 + shift + decimals;
    if (kept < 0)
        return 0;
    qint64 units = 0;
    for (int i = 0; i < kept; ++i)
        units = units * 10 + (i < int(digits.size()) ? digits[size_t(i)] - '0' : 0);
    if (kept < int(digits.size()) && digits[size_t(kept)] >= '5')
        ++units;
    return value < 0 ? -units : units;
}

} // namespace

qint64 roundHalfAway(double value)
{
    return roundedUnits(value, 0, 0);
}

qint64 roundedPercent(double fraction)
{
    return roundedUnits(fraction, 2, 0);
}

QString oneDecimal(double value)
{
    const qint64 tenths = roundedUnits(value, 0, 1);
    const qint64 magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? u"-"_s : QString()) + QString::number(magnitude / 10) + u'.'
           + QString::number(magnitude % 10);
}

QString nameLabel(const QVariant& name)
{
    const QString label = isNullValue(name) ? QString() : name.toString().trimmed();
    return label.isEmpty() ? u"Ohne Namen"_s : label;
}

QString personLabel(const Row& person)
{
    return nameLabel(person.value(u"name"_s));
}

QStringList distinctPersonLabels(const QList<Row>& persons)
{
    QStringList labels;
    labels.reserve(persons.size());
    QHash<QString, int> counts;
    for (const Row& person : persons)
        ++counts[labels.emplace_back(personLabel(person))];
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (counts.value(labels[i]) < 2)
            continue;
        const QString place = persons[i].value(u"location"_s).toString().trimmed();
        const QString status = persons[i].value(u"status_name"_s).toString().trimmed();
        const QString detail = !place.isEmpty() ? place : status;
        if (!detail.isEmpty())
            labels[i] += u" · "_s + detail;
    }
    return labels;
}

QString datePart(const QString& timestamp)
{
    return timestamp.size() < 10 ? timestamp : timestamp.left(10);
}

bool isClockTime(QStringView text)
{
    // Read by hand: a time read with a format string builds a parser per call,
    // and the statistics read the time of every entry, 400,000 of them in a
    // large journal.
    const auto field = [text](qsizetype at, int below) {
        const QChar high = text.at(at);
        const QChar low = text.at(at + 1);
        if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
            return false;
        return (high.unicode() - u'0') * 10 + (low.unicode() - u'0') < below;
    };
    return text.size() == 8 && text.at(2) == u':' && text.at(5) == u':' && field(0, 24) && field(3, 60)
           && field(6, 60);
}

std::optional<QDate> readableDate(const QVariant& value)
{
    if (isNullValue(value))
        return std::nullopt;
    // A stored timestamp is local wall-clock time, so its date is its first
    // ten characters. The rest is checked field by field: lists call this
    // for every row they show, and a time-zone conversion per row (which
    // reads the zone file each time) would cost more than a frame.
    const QString text = value.toString();
    const QDate date = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return date;
    if (text.size() < 19 || text.size() > 26 || text.at(10) != u'T' || !isClockTime(QStringView(text).mid(11, 8)))
        return std::nullopt;
    if (text.size() > 19) {
        if (text.at(19) != u'.' || text.size() == 20)
            return std::nullopt;
        for (qsizetype i = 20; i < text.size(); ++i) {
            if (!text.at(i).isDigit())
                return std::nullopt;
        }
    }
    return date;
}

std::optional<double> meanOf(const QList<double>& values)
{
    if (values.isEmpty())
        return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

QString oneDecimalOrDash(const std::optional<double>& value)
{
    return value ? oneDecimal(*value) : u"–"_s;
}

bool isBlank(const QVariant& value)
{
    return isNullValue(value) || value.toString().trimmed().isEmpty();
}

} // namespace flirtdex
