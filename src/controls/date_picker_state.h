#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The date picker: a month at a time within a range of days, the chosen day
// preselected.
class DatePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate selected READ selected WRITE setSelected NOTIFY selectedChanged)
    // The chosen day by its parts (month 0 for January), for the month grid.
    Q_PROPERTY(int selectedYear READ selectedYear NOTIFY selectedChanged)
    Q_PROPERTY(int selectedMonth READ selectedMonth NOTIFY selectedChanged)
    Q_PROPERTY(int selectedDay READ selectedDay NOTIFY selectedChanged)
    Q_PROPERTY(QDate first READ first WRITE setFirst NOTIFY rangeChanged)
    Q_PROPERTY(QDate last READ last WRITE setLast NOTIFY rangeChanged)
    Q_PROPERTY(int year READ year NOTIFY monthChanged)
    // 0 for January, as the month grid counts.
    Q_PROPERTY(int month READ month NOTIFY monthChanged)
    Q_PROPERTY(QString monthName READ monthName NOTIFY monthChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY monthChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY monthChanged)
    // The years of the range, oldest first, for choosing one directly.
    Q_PROPERTY(QVariantList years READ years NOTIFY rangeChanged)
    // The shown year's place in years.
    Q_PROPERTY(int yearIndex READ yearIndex NOTIFY monthChanged)
    // Monday first, as the German calendar shows the week.
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    // The shown month's grid: six weeks from the Monday on or before its
    // first day, each day a map with year, month (0 for January), day,
    // inMonth, selectable and chosen.
    Q_PROPERTY(QVariantList days READ days NOTIFY daysChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QDate selected() const { return _selected; }
    // Also shows the month of the day, kept within the range.
    void setSelected(QDate day);
    [[nodiscard]] int selectedYear() const { return _selected.year(); }
    [[nodiscard]] int selectedMonth() const { return _selected.month() - 1; }
    [[nodiscard]] int selectedDay() const { return _selected.day(); }
    [[nodiscard]] QDate first() const { return _first; }
    void setFirst(QDate day);
    [[nodiscard]] QDate last() const { return _last; }
    void setLast(QDate day);
    [[nodiscard]] int year() const { return _shown.year(); }
    [[nodiscard]] int month() const { return _shown.month() - 1; }
    [[nodiscard]] QString monthName() const;
    [[nodiscard]] bool canGoBack() const;
    [[nodiscard]] bool canGoForward() const;
    [[nodiscard]] QVariantList years() const;
    [[nodiscard]] int yearIndex() const { return _shown.year() - _first.year(); }
    [[nodiscard]] static QStringList weekdays();
    [[nodiscard]] QVariantList days() const;

    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    // Moves the shown month by months (the wheel, Page Up and Down), stopping
    // at the first or last month of the range.
    Q_INVOKABLE void stepMonths(int months);
    // Shows the same month of another year, or the nearest month of it that
    // lies within the range.
    Q_INVOKABLE void showYear(int year);
    // Days of the month grid by their parts (month 0 for January), which keeps
    // them clear of time zones on their way through script dates.
    Q_INVOKABLE bool selectable(int year, int month, int day) const;
    // A click on a day: chosen when it lies within the range.
    Q_INVOKABLE void choose(int year, int month, int day);

signals:
    void selectedChanged();
    void rangeChanged();
    void monthChanged();
    void daysChanged();

private:
    void show(QDate month);
    // The first day of a month, brought within the months of the range.
    [[nodiscard]] QDate withinRange(QDate month) const;

    QDate _first{2000, 1, 1};
    QDate _last{2000, 1, 1};
    QDate _selected;
    QDate _shown{2000, 1, 1};  // the first day of the shown month
};

} // namespace flirtdex
