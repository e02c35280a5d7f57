#pragma once

// Number and label helpers shared by the analyses and their pages. Numbers are
// rounded on their shortest decimal form, halves away from zero, so a value
// that prints as 2.25 shows as 2.3 and 0.285 as a percentage is 29, whatever
// binary digits stand behind them.

#include "data/store/store_types.h"

#include <QDate>
#include <QString>

#include <optional>

namespace flirtdex {

// The value rounded to the nearest whole number, halves away from zero.
[[nodiscard]] qint64 roundHalfAway(double value);
// value × 100 rounded like roundHalfAway, shifting the decimal point of the
// value's decimal form instead of multiplying in binary.
[[nodiscard]] qint64 roundedPercent(double fraction);
// The value with exactly one decimal and a decimal point, halves away from
// zero: 3.75 gives "3.8", 7 gives "7.0".
[[nodiscard]] QString oneDecimal(double value);

// The common label of a person row: the trimmed name, or "Ohne Namen".
[[nodiscard]] QString personLabel(const Row& person);
// The labels of persons offered side by side in a choice, in their order:
// the person label, and where more than one person has that label, the
// place beside it, else the status ("Anna · Berlin", "Anna · Dating"), so
// two persons of the same name can be told apart.
[[nodiscard]] QStringList distinctPersonLabels(const QList<Row>& persons);
// The same label from the name value alone (NULL or text).
[[nodiscard]] QString nameLabel(const QVariant& name);
// The date part of a timestamp: its first 10 characters; a shorter text comes
// back unchanged.
[[nodiscard]] QString datePart(const QString& timestamp);

// Whether text is a time of day as "HH:mm:ss" reads it: 00:00:00 to 23:59:59,
// two digits each.
[[nodiscard]] bool isClockTime(QStringView text);

// The calendar date of a stored timestamp (or of a bare date), or nothing
// when the text cannot be read as one.
[[nodiscard]] std::optional<QDate> readableDate(const QVariant& value);

// The mean of the values, or nothing for none.
[[nodiscard]] std::optional<double> meanOf(const QList<double>& values);
// oneDecimal of the value, or "–" for nothing.
[[nodiscard]] QString oneDecimalOrDash(const std::optional<double>& value);

// True when the value is SQL NULL (or missing from the row).
[[nodiscard]] inline bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}
// A text column that is NULL or blank after trimming.
[[nodiscard]] bool isBlank(const QVariant& value);

} // namespace flirtdex
