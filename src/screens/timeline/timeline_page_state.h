#pragma once

#include "states/background_page_state.h"
#include "screens/timeline/timeline_list_model.h"
#include "screens/timeline/timeline_rules.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

class DatePickerState;

// The timeline page: every event of every person (trashed persons included),
// filtered by person, by rating and by a range of days, ordered by date or by
// rating, in year groups the user can close.
//
// The filters and the closed years live as long as the page, that is as long
// as the main window. The events are read again on every change of events,
// persons (names) and settings (the contact-ended switch); the read runs on a
// worker, since a journal of tens of thousands of events takes longer than a
// frame, and a read that a newer change made stale is dropped for a new one.
// A filter, an order or a group closed works on the rows already read.
// GUI thread only. Store failures become a short message (message).
// Until the first read of a large journal is in, its newest entries are
// shown, read on their own with the count of each year (a first look):
// reading every one of 400,000 entries takes seconds.
// GUI thread only. Store failures become a short message (message).
class TimelinePageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    // Read, and there is no event at all: the empty view.
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged FINAL)
    // Events exist, but the filters let none through: only the filter card.
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY listChanged FINAL)
    Q_PROPERTY(flirtdex::TimelineListModel* entries READ entries CONSTANT FINAL)
    // {value, label, suffix} maps: "Alle Personen" (empty value), then each
    // person with an event, in the order of their newest event; a chosen
    // person without any event stays at the end with the suffix
    // " (keine Einträge)" (label and suffix are translated one by one).
    Q_PROPERTY(QVariantList personChoices READ personChoices NOTIFY choicesChanged FINAL)
    Q_PROPERTY(int personIndex READ personIndex NOTIFY choicesChanged FINAL)
    // The chosen entry of personChoices.
    Q_PROPERTY(QVariantMap personChoice READ personChoice NOTIFY choicesChanged FINAL)
    Q_PROPERTY(bool ratedOnly READ ratedOnly WRITE setRatedOnly NOTIFY filterChanged FINAL)
    Q_PROPERTY(bool byRating READ byRating WRITE setByRating NOTIFY filterChanged FINAL)
    // The chosen day as yyyy-MM-dd, or "Von Datum" / "Bis Datum".
    Q_PROPERTY(QString fromLabel READ fromLabel NOTIFY filterChanged FINAL)
    Q_PROPERTY(QString toLabel READ toLabel NOTIFY filterChanged FINAL)
    // A bound is set, so it can be cleared.
    Q_PROPERTY(bool hasFrom READ hasFrom NOTIFY filterChanged FINAL)
    Q_PROPERTY(bool hasTo READ hasTo NOTIFY filterChanged FINAL)

public:
    explicit TimelinePageState(QObject* parent = nullptr);
    explicit TimelinePageState(AppDatabase& database, QObject* parent = nullptr);

    // The progress circle: until the first list is arranged.
    [[nodiscard]] bool busy() const override { return !_arranged && loading(); }
    // Reading or arranging: the list may still change.
    [[nodiscard]] bool loading() const override { return reading() || _arranging; }
    [[nodiscard]] bool empty() const { return _read && _all.isEmpty(); }
    [[nodiscard]] bool noMatch() const { return _arranged && !_all.isEmpty() && _shown == 0; }
    [[nodiscard]] TimelineListModel* entries() const { return _entries; }
    [[nodiscard]] const QVariantList& personChoices() const { return _choices; }
    [[nodiscard]] int personIndex() const;
    [[nodiscard]] QVariantMap personChoice() const;
    [[nodiscard]] bool ratedOnly() const { return _filter.rated; }
    void setRatedOnly(bool on);
    [[nodiscard]] bool byRating() const { return _byRating; }
    void setByRating(bool on);
    [[nodiscard]] QString fromLabel() const;
    [[nodiscard]] QString toLabel() const;
    [[nodiscard]] bool hasFrom() const { return _filter.from.has_value(); }
    [[nodiscard]] bool hasTo() const { return _filter.to.has_value(); }
    [[nodiscard]] const timeline::Filter& filter() const { return _filter; }
    [[nodiscard]] const QSet<QString>& collapsedYears() const { return _collapsed; }

    // Index 0 ("Alle Personen") clears the person filter; others choose that person.
    Q_INVOKABLE void choosePerson(int index);
    // Opens a closed year group, or closes an open one.
    Q_INVOKABLE void toggleYear(const QString& year);
    // Sets the picker's range (1 January 2000 to a year from now) and
    // preselects the bound, or today when it is not set.
    Q_INVOKABLE void preparePicker(flirtdex::DatePickerState* picker, bool toDate) const;
    // The picked day becomes the bound; one outside the range changes nothing.
    Q_INVOKABLE void pickDate(const flirtdex::DatePickerState* picker, bool toDate);
    void setBound(QDate day, bool toDate);
    // Takes the bound away: the list is open on that side again.
    Q_INVOKABLE void clearBound(bool toDate);
    // The event row of a list position, for the detail page and the edit dialog.
    Q_INVOKABLE QVariantMap eventAt(int position) const;
    // "Löschen" in the question: deletes the event.
    Q_INVOKABLE void deleteEvent(const QString& id);

    // The number of entries from which the first read shows the newest
    // entries before the whole list; below, the whole list comes about as soon.
    void setFirstLookFrom(qsizetype entries) { _firstLookFrom = entries; }

signals:
    void listChanged();
    // The person choices or the chosen one changed; a reload that changes
    // neither does not rebuild the choice box.
    void choicesChanged();
    void filterChanged();

protected:
    void load() override;
    void startRead() override;
    void readFailed(const StoreError& failure) override;

private:
    // How a new arrangement reaches the list: a new filter or order is a new
    // list (one reset, whatever the number of rows); a reload or a folded
    // year changes it in place, so the rows on screen and the scroll
    // position stay.
    enum class Apply { InPlace, Reset };

    // What follows a read, also one that failed: the choices and the list
    // from the rows read.
    void showRead();
    // Reads and shows the first look, unless the whole list comes first.
    void startFirstLook();
    void setArranging(bool arranging);
    void updateChoices();
    // Filters, orders and groups the rows already read into the list, on a
    // worker; a newer arrangement supersedes one still running.
    void show(Apply apply = Apply::InPlace);
    [[nodiscard]] QDate today() const;
    [[nodiscard]] QDate lastDay() const;

    Rows _all;
    QHash<QString, Row> _byId;  // the events read, by id
    QList<QPair<QString, QString>> _persons;  // id and name, newest event first
    timeline::Filter _filter;
    QString _chosenName;  // the chosen person's name when chosen
    QVariantList _personChoices;  // "Alle Personen" and _persons, as the read made them
    QVariantList _choices;
    int _choiceIndex = 0;
    bool _byRating = false;
    QSet<QString> _collapsed;
    qsizetype _shown = 0;
    int _arrangement = 0;  // the newest arrangement asked for
    bool _read = false;
    bool _arranging = false;
    int _changes = 0;  // raised by every change; a first look of fewer is stale
    bool _arranged = false;  // a list was arranged since the page was created
    bool _lookedFirst = false;  // the first look was asked for
    qsizetype _firstLookFrom = 100000;
    TimelineListModel* _entries;
};

} // namespace flirtdex
