/*
 * Keeps a month calendar as plain state: the range of allowed days, the chosen day and the first
 * day of the shown month. Navigation works out a target month and passes it to show(), which alone
 * moves the shown month and signals the move. The grid, its flags and the state of the arrows are
 * computed on every read, so a change emits the signals of the properties that depend on it. Days
 * reach QML with months counted from 0, while QDate counts from 1.
 */
#include "controls/date_picker_state.h"

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

void DatePickerState::setSelected(QDate day)
{
    if (!day.isValid())
        return;
    _selected = day;
    emit selectedChanged();
    emit daysChanged();
    // The upper bound is at least _first because std::clamp needs ordered bounds, and the two ends
    // are set one at a time.
    show(std::clamp(day, _first, std::max(_first, _last)));
}

void DatePickerState::setFirst(QDate day)
{
    if (!day.isValid() || day == _first)
        return;
    _first = day;
    emit rangeChanged();
    // The arrows and yearIndex depend on the range but notify through monthChanged.
    emit monthChanged();
    emit daysChanged();
}

void DatePickerState::setLast(QDate day)
{
    if (!day.isValid() || day == _last)
        return;
    _last = day;
    emit rangeChanged();
    emit monthChanged();
    emit daysChanged();
}

void DatePickerState::show(QDate month)
{
    const QDate start(month.year(), month.month(), 1);
    if (start == _shown)
        return;
    _shown = start;
    emit monthChanged();
    emit daysChanged();
}

QVariantList DatePickerState::days() const
{
    QVariantList days;
    // January 2000 starts on a Saturday (6), so its grid starts 5 days earlier, on Monday 27
    // December 1999.
    QDate day = _shown.addDays(1 - _shown.dayOfWeek());
    for (int i = 0; i < 42; ++i, day = day.addDays(1)) {
        days.append(QVariantMap{{u"year"_s, day.year()},
                                {u"month"_s, day.month() - 1},
                                {u"day"_s, day.day()},
                                {u"inMonth"_s, day.month() == _shown.month()},
                                {u"selectable"_s, day >= _first && day <= _last},
                                {u"chosen"_s, day == _selected}});
    }
    return days;
}

QString DatePickerState::monthName() const
{
    static const char* const names[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return QString::fromUtf8(names[_shown.month() - 1]);
}

bool DatePickerState::canGoBack() const
{
    return _shown > QDate(_first.year(), _first.month(), 1);
}

bool DatePickerState::canGoForward() const
{
    return _shown < QDate(_last.year(), _last.month(), 1);
}

QStringList DatePickerState::weekdays()
{
    return {u"Mo"_s, u"Di"_s, u"Mi"_s, u"Do"_s, u"Fr"_s, u"Sa"_s, u"So"_s};
}

QVariantList DatePickerState::years() const
{
    QVariantList years;
    // An inverted range still gives the first year.
    for (int year = _first.year(); year <= std::max(_first, _last).year(); ++year)
        years.append(year);
    return years;
}

QDate DatePickerState::withinRange(QDate month) const
{
    const QDate firstMonth(_first.year(), _first.month(), 1);
    const QDate lastMonth(_last.year(), _last.month(), 1);
    // With a range from 10 May 2020 to 20 March 2024, September 2024 becomes March 2024.
    return std::clamp(QDate(month.year(), month.month(), 1), firstMonth, std::max(firstMonth, lastMonth));
}

void DatePickerState::stepMonths(int months)
{
    show(withinRange(_shown.addMonths(months)));
}

void DatePickerState::showYear(int year)
{
    show(withinRange(QDate(year, _shown.month(), 1)));
}

void DatePickerState::goBack()
{
    if (canGoBack())
        show(_shown.addMonths(-1));
}

void DatePickerState::goForward()
{
    if (canGoForward())
        show(_shown.addMonths(1));
}

bool DatePickerState::selectable(int year, int month, int day) const
{
    const QDate date(year, month + 1, day);
    return date.isValid() && date >= _first && date <= _last;
}

void DatePickerState::choose(int year, int month, int day)
{
    if (!selectable(year, month, day))
        return;
    // The shown month stays put, even for a day from a neighbouring month.
    _selected = QDate(year, month + 1, day);
    emit selectedChanged();
    emit daysChanged();
}

} // namespace flirtdex
