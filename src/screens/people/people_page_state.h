#pragma once

#include "states/background_page_state.h"
#include "states/row_list_model.h"
#include "screens/people/filter_sheet_state.h"
#include "screens/people/person_filter.h"
#include "screens/people/person_list_model.h"
#include "screens/people/search_result_model.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace flirtdex {

// The people page: every person not in the trash, filtered and sorted, or,
// while the main window's search text is not blank, the results of the search
// over persons, timeline and goals. Offers the filter sheet, saved filters,
// quick editing and moving to the trash with undo.
//
// The filter, the sort mode and the search text live as long as the page; the
// persons are read again on every change of persons, ratings and catalogues
// (Details) and settings (the contact-ended switch), and of timeline and
// goals while searching. The reads run on a worker (a list of thousands of
// persons with their scores takes longer than a frame); their result is shown
// on the GUI thread, and a result that a newer change or search text has made
// stale is dropped for a new read. A new filter or sort order works on the
// rows already read. GUI thread only. Store failures become a short message
// (message).
class PeoplePageState : public flirtdex::BackgroundPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    Q_PROPERTY(bool privacy READ privacy WRITE setPrivacy NOTIFY privacyChanged FINAL)
    // The search text is not blank after trimming: the results view shows.
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY queryChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY queryChanged FINAL)
    Q_PROPERTY(flirtdex::PersonListModel* persons READ persons CONSTANT FINAL)
    Q_PROPERTY(flirtdex::SearchResultModel* results READ results CONSTANT FINAL)
    Q_PROPERTY(flirtdex::RowListModel* savedFilters READ savedFilters CONSTANT FINAL)
    Q_PROPERTY(flirtdex::FilterSheetState* filterSheet READ filterSheet CONSTANT FINAL)
    // shown + " von " + total + " Kontakten angezeigt", and "Gesamt: " + total.
    // The counts of the summary line, "%1 von %2 Kontakten angezeigt": the
    // view fills them into the translated text, so the Italian can order its
    // words its own way.
    Q_PROPERTY(int shownCount READ shownCount NOTIFY listChanged FINAL)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY listChanged FINAL)
    // No row to show in the current view: the empty view with emptyIcon and emptyText.
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged FINAL)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY queryChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY queryChanged FINAL)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged FINAL)
    // What the active filter shows, as pieces translated one by one
    // ("Filter: ", "Ohne Ort", " · ", "Nur Favoriten"); empty without one.
    Q_PROPERTY(QStringList filterParts READ filterParts NOTIFY listChanged FINAL)
    // "Filter", or "Filter aktiv" while a filter is active.
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY filterChanged FINAL)
    Q_PROPERTY(QString sortMode READ sortMode WRITE setSortMode NOTIFY sortModeChanged FINAL)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY sortModeChanged FINAL)
    // {value, label} maps of the five sort modes.
    Q_PROPERTY(QVariantList sortChoices READ sortChoices CONSTANT FINAL)

public:
    explicit PeoplePageState(QObject* parent = nullptr);
    explicit PeoplePageState(AppDatabase& database, QObject* parent = nullptr);

    [[nodiscard]] const QString& query() const { return _query; }
    void setQuery(const QString& query);
    [[nodiscard]] bool privacy() const;
    void setPrivacy(bool on);
    [[nodiscard]] bool searching() const;
    // A read runs, or the list is being filtered and sorted.
    [[nodiscard]] bool loading() const override { return reading() || _arranging; }
    // Nothing has been shown yet and a read or its arrangement runs: the page
    // shows a progress indicator.
    [[nodiscard]] bool busy() const override { return !_arranged && loading(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] PersonListModel* persons() const { return _persons; }
    [[nodiscard]] SearchResultModel* results() const { return _results; }
    [[nodiscard]] RowListModel* savedFilters() const { return _savedFilters; }
    [[nodiscard]] FilterSheetState* filterSheet() const { return _filterSheet; }
    [[nodiscard]] int shownCount() const;
    [[nodiscard]] int totalCount() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString emptyIcon() const;
    [[nodiscard]] QString emptyText() const;

    [[nodiscard]] const PersonFilter& filter() const { return _filter; }
    void setFilter(const PersonFilter& filter);
    [[nodiscard]] bool filterActive() const { return _filter.active(); }
    [[nodiscard]] QString filterLabel() const;
    [[nodiscard]] QStringList filterParts() const;
    // Shows what a figure of the dashboard or statistics counted: "*" every
    // person (no filter), "favorites", "status:<id>", or a focus name of
    // personFocusFromName. Replaces the filter; the sort mode stays. An empty
    // or unknown text changes nothing.
    Q_INVOKABLE void focusOn(const QString& focus);
    [[nodiscard]] const QString& sortMode() const { return _sortMode; }
    // One of the five values; anything else sorts as "ranking" and is kept as that.
    void setSortMode(const QString& mode);
    [[nodiscard]] int sortIndex() const;
    [[nodiscard]] static QVariantList sortChoices();

    // The filter sheet opens: copies the filter into its working copy and
    // reads the statuses.
    Q_INVOKABLE void openFilterSheet();
    // "Filter anwenden": the working copy becomes the filter.
    Q_INVOKABLE void applyFilterSheet();
    // "Zurücksetzen": no status, no switch, minimum 0; the sort mode stays.
    Q_INVOKABLE void resetFilter();

    // Saves the filter and sort mode under the trimmed name and says so;
    // a blank name saves nothing and says nothing. True when saved.
    Q_INVOKABLE bool saveFilter(const QString& name);
    // Reads the saved filters, newest first, for their sheet.
    Q_INVOKABLE void loadSavedFilters();
    // Takes over a saved filter: its keys, each with its default when missing
    // (no status, off, off, 0, "ranking").
    Q_INVOKABLE void useSavedFilter(const QString& id);
    Q_INVOKABLE void deleteSavedFilter(const QString& id);

    // The person row at a position of the list, for the quick edit dialog.
    Q_INVOKABLE QVariantMap personAt(int position) const;
    // Its id, or empty when the position is out of range.
    Q_INVOKABLE QString personIdAt(int position) const;
    // The question of the trash dialog for the person at a position.
    Q_INVOKABLE QString trashQuestion(int position) const;
    // Saves the person editor's values (name, location, notes, status_id,
    // contact_ended) as the person's basic data.
    Q_INVOKABLE void quickEdit(const QString& personId, const QVariantMap& values);
    // Moves the person to the trash and offers to undo it.
    Q_INVOKABLE void moveToTrash(const QString& personId);
    // Brings the person of the last move back from the trash; nothing once
    // the world was replaced since (demo switch, restore).
    Q_INVOKABLE void undoTrash();

signals:
    void queryChanged();
    void privacyChanged();
    void listChanged();
    void filterChanged();
    void sortModeChanged();

protected:
    // Reads the persons (and the search hits) for the current text.
    void startRead() override;
    void readFailed(const StoreError& failure) override;

private:
    struct Read;
    // Filters and sorts the rows already read into the list, on a worker;
    // the newest arrangement is applied, an older one dropped.
    void show();
    void setArranging(bool arranging);

    QString _query;
    QString _sortMode;
    PersonFilter _filter;
    Rows _all;
    QString _trashedId;
    bool _arranging = false;
    bool _arranged = false;  // a list was shown
    int _arrangement = 0;  // raised by every show(); an older arrangement is stale
    PersonListModel* _persons;
    SearchResultModel* _results;
    RowListModel* _savedFilters;
    FilterSheetState* _filterSheet;
};

} // namespace flirtdex
