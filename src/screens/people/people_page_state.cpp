/*
 * Keeps the list of persons in step with the store, the search text, the filter and the sort mode.
 * Data takes two steps: startRead fetches rows on a worker into _all, then show() filters and
 * sorts a copy of them on a worker and hands the result to the list model. A new filter or sort
 * mode repeats only the second step, a new search text both. Each show() raises _arrangement, and
 * only the result with the current number is applied. Store calls made by the user's actions run
 * directly and report a StoreError as a message.
 */
#include "screens/people/people_page_state.h"

#include "controls/formats.h"
#include "states/privacy.h"
#include "states/when_done.h"
#include "data/app_database.h"
#include "data/analyses/analysis_text.h"
#include "data/analyses/ranking_history.h"
#include "data/records/records.h"
#include "controls/flirtdex_app.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// Persons and their own columns, ratings and statuses (score, status name),
// the saved filters (Details), the contact-ended switch among the settings,
// and the language, whose order of names the list follows.
constexpr ChangeTopics listTopics = ChangeTopic::Persons | ChangeTopic::Details | ChangeTopic::Ratings
                                    | ChangeTopic::Catalogue | ChangeTopic::Settings | ChangeTopic::Language;
// The search also finds timeline entries, goals and interview answers.
constexpr ChangeTopics searchTopics = listTopics | ChangeTopic::Events | ChangeTopic::Goals | ChangeTopic::Interview;

// An optional text of the person editor: absent when invalid or null.
std::optional<QString> optionalText(const QVariant& value)
{
    // A key missing from the editor's map arrives as an invalid variant and so becomes absent,
    // while an empty string stays a present, empty text.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

PeoplePageState::PeoplePageState(QObject* parent)
    : PeoplePageState(AppDatabase::instance(), parent)
{
}

PeoplePageState::PeoplePageState(AppDatabase& database, QObject* parent)
    : BackgroundPageState(listTopics, parent, &database)
    , _sortMode(sortmodes::ranking.toString())
    , _persons(new PersonListModel(this))
    , _results(new SearchResultModel(this))
    , _savedFilters(new RowListModel({u"id"_s, u"name"_s}, u"id"_s, this))
    , _filterSheet(new FilterSheetState(this))
{
    // Hidden or not: the message lies above every page.
    connect(&database, &AppDatabase::changed, this, [this](ChangeTopics topics) {
        if (!topics.testFlag(ChangeTopic::World))
            return;
        // The remembered id belongs to the data that was just replaced, so undoTrash must not
        // restore it in the new one.
        _trashedId.clear();
        emit messagesWithdrawn();
    });
    // Names are ordered as the language orders them.
    if (FlirtdexApp* app = FlirtdexApp::instance()) {
        connect(app, &FlirtdexApp::languageChanged, this, [this] {
            // Of the sort modes only the name order depends on the language. The rows in _all stay
            // valid, and show() asks for the current language itself.
            if (_sortMode == sortmodes::name)
                show();
        });
    }
}

void PeoplePageState::setQuery(const QString& query)
{
    if (query == _query)
        return;
    // The store trims the text: only blanks at either end read the same.
    const bool sameRead = query.trimmed() == _query.trimmed();
    // The text is kept as typed, blanks included. Going from "Anna" to "Anna " is announced but
    // starts no read, because both trim to the same text.
    _query = query;
    setTopics(searching() ? searchTopics : listTopics);
    emit queryChanged();
    if (!sameRead)
        invalidate();
}

bool PeoplePageState::privacy() const
{
    return _persons->privacy();
}

void PeoplePageState::setPrivacy(bool on)
{
    if (on == privacy())
        return;
    _persons->setPrivacy(on);
    emit privacyChanged();
}

bool PeoplePageState::searching() const
{
    return !_query.trimmed().isEmpty();
}

QString PeoplePageState::title() const
{
    return searching() ? u"Suchergebnisse"_s : u"Personen"_s;
}

QString PeoplePageState::subtitle() const
{
    return searching() ? u"Durchsucht Personen, Notizen, Timeline, Flirtdex, Insider, negative Ereignisse und Interview-Antworten."_s
                       : u"Profile, Notizen und Bewertungen bleiben nur auf diesem Gerät."_s;
}

int PeoplePageState::shownCount() const
{
    return _persons->count();
}

int PeoplePageState::totalCount() const
{
    return int(_all.size());
}

bool PeoplePageState::empty() const
{
    // Before the first arrangement is applied the models are empty only because nothing has
    // arrived, so the empty view must wait. Later reads leave the answer to the rows still shown.
    if (busy())
        return false;
    return searching() ? _results->count() == 0 : _persons->count() == 0;
}

QString PeoplePageState::emptyIcon() const
{
    return searching() ? u"search_off"_s : u"people_outline"_s;
}

QString PeoplePageState::emptyText() const
{
    return searching() ? u"Keine passenden Einträge gefunden."_s
                       : u"Noch keine Personen angelegt. Starte mit einem Namen."_s;
}

void PeoplePageState::setFilter(const PersonFilter& filter)
{
    if (filter == _filter)
        return;
    _filter = filter;
    emit filterChanged();
    show();
}

QString PeoplePageState::filterLabel() const
{
    return filterActive() ? u"Filter aktiv"_s : u"Filter"_s;
}

QStringList PeoplePageState::filterParts() const
{
    if (!filterActive())
        return {};
    QStringList named;
    if (_filter.statusId) {
        // The status by its name, as the persons with it carry it.
        QString status = u"Status"_s;
        // The filter holds only the id, so the name is looked up among the rows read, before
        // filtering. If none of them has this status, the plain word "Status" stays.
        for (const Row& person : std::as_const(_all)) {
            if (person.value(u"status_id").toString() == *_filter.statusId) {
                status = person.value(u"status_name").toString();
                break;
            }
        }
        named << status;
    }
    if (_filter.favoritesOnly)
        named << u"Nur Favoriten"_s;
    if (_filter.onlyWithLocation)
        named << u"Nur Kontakte mit Ort"_s;
    if (_filter.focus != PersonFocus::None)
        named << personFocusLabel(_filter.focus);
    // For favorites with a minimum of 6.5 the pieces are "Filter: ", "Nur Favoriten", " · ",
    // "Mindestrating: " and the number. With the minimum alone no separator is added, since named
    // is empty.
    QStringList parts{u"Filter: "_s};
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (i > 0)
            parts << u" · "_s;
        parts << named.at(i);
    }
    if (_filter.minScore > 0) {
        if (!named.isEmpty())
            parts << u" · "_s;
        parts << u"Mindestrating: "_s << oneDecimal(_filter.minScore);
    }
    return parts;
}

void PeoplePageState::focusOn(const QString& focus)
{
    // Starts from an empty filter, so conditions set earlier do not narrow the new view; "*"
    // leaves it empty. For "status:abc" the seven characters of the prefix are cut off and "abc"
    // is the id.
    PersonFilter filter;
    if (focus == u"favorites"_s)
        filter.favoritesOnly = true;
    else if (focus.startsWith(u"status:"_s))
        filter.statusId = focus.mid(7);
    else if (focus != u"*"_s) {
        filter.focus = personFocusFromName(focus);
        // Leaves before setFilter, otherwise an unknown name would clear the page's filter.
        if (filter.focus == PersonFocus::None)
            return;
    }
    setFilter(filter);
}

void PeoplePageState::setSortMode(const QString& mode)
{
    // The fallback comes before the comparison, so an unknown mode while already sorting by
    // ranking changes and announces nothing.
    const QString known = sortModeValues().contains(mode) ? mode : sortmodes::ranking.toString();
    if (known == _sortMode)
        return;
    _sortMode = known;
    emit sortModeChanged();
    show();
}

int PeoplePageState::sortIndex() const
{
    // The position matches sortChoices because both follow sortModeValues. It is found in every
    // case, since _sortMode is only ever set to one of these values.
    return static_cast<int>(sortModeValues().indexOf(_sortMode));
}

QVariantList PeoplePageState::sortChoices()
{
    QVariantList choices;
    for (const QString& mode : sortModeValues())
        choices << QVariantMap{{u"value"_s, mode}, {u"label"_s, sortModeLabel(mode)}};
    return choices;
}

// What one read carries from the worker to the GUI thread; hits stays empty when no search runs.
struct PeoplePageState::Read {
    Rows persons;
    Rows hits;
};

void PeoplePageState::startRead()
{
    // Copied on the GUI thread, so that the worker never touches the page's members while the user
    // goes on typing.
    const QString query = _query;
    const bool search = searching();
    read(
        [query, search](StoreReader store) {
            Read result;
            result.persons = store.persons(query);
            if (search)
                result.hits = store.searchAll(query);
            return result;
        },
        [this](Read result) {
            // The last read's rows go on a worker: freeing thousands of
            // rows is as long as reading them.
            freeElsewhere(std::exchange(_all, std::move(result.persons)));
            // Without a search this sets an empty list, which clears the hits of the last one. It
            // comes before show(), whose listChanged at the end makes the view ask again whether
            // the page is empty.
            _results->setResults(std::move(result.hits));
            // Arranging before the read ends, so that the page stays loading.
            show();
        });
}

void PeoplePageState::readFailed(const StoreError& failure)
{
    emit message(failure.message());
    // Arranges the rows of the last successful read again. If the first read fails, this still
    // sets _arranged in the end, so that busy() does not stay true.
    show();
}

void PeoplePageState::setArranging(bool arranging)
{
    // Several show() calls in a row announce the start of loading once, and the end when the
    // newest arrangement is applied.
    if (arranging == _arranging)
        return;
    _arranging = arranging;
    emit loadingChanged();
}

void PeoplePageState::show()
{
    _persons->setToday(localDate(database().now()));
    // The worker compares with the rows shown at this moment. They are still the same when its
    // result is applied, because starting this arrangement makes all earlier ones stale. While
    // searching it gets no persons, so the person list becomes empty.
    const int arrangement = ++_arrangement;
    setArranging(true);
    // Filtering, sorting and comparing with the rows shown run on a worker,
    // so that the GUI thread only applies the changes: for 20,000 persons
    // they took it 30-40 ms.
    auto work = QtConcurrent::run([all = searching() ? Rows() : _all, filter = _filter, mode = _sortMode,
                                   language = FlirtdexApp::currentLanguage(), key = _persons->keyColumn(),
                                   shown = _persons->shown()] {
        return RowListModel::prepare(filteredAndSorted(all, filter, mode, language), key, shown);
    });
    whenDone(work, this, [this, arrangement](const QFuture<RowListModel::Prepared>& done) {
        // Returns without ending the loading state: the newer arrangement is still on its way and
        // ends it. Applying this result would also change the rows the newer one was compared
        // with.
        if (arrangement != _arrangement) {
            dropElsewhere(done);  // a newer arrangement follows
            return;
        }
        _persons->setRows(takeResult(done));
        _arranged = true;
        setArranging(false);
        emit listChanged();
    });
}

void PeoplePageState::openFilterSheet()
{
    Rows statuses;
    // A failed read still opens the sheet with the page's filter, only with no statuses to choose
    // from.
    try {
        statuses = database().table(u"statuses"_s);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
    _filterSheet->begin(_filter, statuses);
}

void PeoplePageState::applyFilterSheet()
{
    setFilter(_filterSheet->filter());
}

void PeoplePageState::resetFilter()
{
    // With no filter set this does nothing, as setFilter ignores an equal one.
    setFilter({});
}

bool PeoplePageState::saveFilter(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Saves the filter the page applies, not the working copy of the sheet: choices there count
    // only after applyFilterSheet.
    try {
        database().saveFilter(trimmed, configFromFilter(_filter, _sortMode));
    } catch (const StoreError& failure) {
        emit message(failure.message());
        return false;
    }
    emit message(u"Filter gespeichert."_s);
    return true;
}

void PeoplePageState::loadSavedFilters()
{
    try {
        _savedFilters->setRows(database().savedFilters());
    } catch (const StoreError& failure) {
        // Cleared so that no entries of an earlier load remain to be chosen after the failure.
        _savedFilters->clear();
        emit message(failure.message());
    }
}

void PeoplePageState::useSavedFilter(const QString& id)
{
    // The id is looked up in the rows of the last loadSavedFilters, not in the store; an id not
    // among them changes nothing.
    const int position = _savedFilters->indexOfKey(id);
    if (position < 0)
        return;
    const SavedFilterConfig config =
        SavedFilterConfig::fromJson(_savedFilters->rows().at(position).value(u"config_json").toString());
    // Both first, then one new list.
    const QString mode = sortModeValues().contains(config.sortMode) ? config.sortMode : sortmodes::ranking.toString();
    const bool sortChanged = mode != _sortMode;
    const PersonFilter filter = filterFromConfig(config);
    const bool filterChanged = !(filter == _filter);
    // Both members are set before the first signal, so a handler that reads the other value
    // already gets the new one. Calling setSortMode and setFilter instead would start two
    // arrangements.
    _sortMode = mode;
    _filter = filter;
    if (sortChanged)
        emit sortModeChanged();
    if (filterChanged)
        emit this->filterChanged();
    show();
}

void PeoplePageState::deleteSavedFilter(const QString& id)
{
    try {
        database().deleteSavedFilter(id);
    } catch (const StoreError& failure) {
        emit message(failure.message());
        return;
    }
    loadSavedFilters();
}

QVariantMap PeoplePageState::personAt(int position) const
{
    return _persons->get(position);
}

QString PeoplePageState::personIdAt(int position) const
{
    return personAt(position).value(u"id"_s).toString();
}

QString PeoplePageState::trashQuestion(int position) const
{
    const QString name = Privacy::instance()->shownText(Privacy::Content::Name, Formats::personLabel(personAt(position)));
    return u"„"_s + name + u"“ kann später im Papierkorb wiederhergestellt werden."_s;
}

void PeoplePageState::quickEdit(const QString& personId, const QVariantMap& values)
{
    PersonProfile profile;
    profile.name = optionalText(values.value(u"name"_s));
    profile.location = optionalText(values.value(u"location"_s));
    profile.notes = optionalText(values.value(u"notes"_s));
    profile.statusId = optionalText(values.value(u"status_id"_s));
    // A missing value converts to 0, so the contact counts as not ended unless the map says 1.
    profile.contactEnded = values.value(u"contact_ended"_s).toInt() == 1;
    try {
        database().updatePersonProfile(personId, profile);
    } catch (const StoreError& failure) {
        emit message(u"Profil konnte nicht gespeichert werden: "_s + failure.message());
        return;
    }
    emit message(u"Grunddaten des Profils gespeichert."_s);
}

void PeoplePageState::moveToTrash(const QString& personId)
{
    try {
        database().softDeletePerson(personId);
    } catch (const StoreError& failure) {
        emit message(failure.message());
        return;
    }
    // Remembered only after the store call succeeded. There is a single place for it, so moving a
    // second person to the trash replaces the first one's undo.
    _trashedId = personId;
    emit undoOffered(u"Profil liegt jetzt im Papierkorb."_s, u"Rückgängig"_s);
}

void PeoplePageState::undoTrash()
{
    if (_trashedId.isEmpty())
        return;
    // Taken out before the store is called, so a repeated undo finds an empty id and returns.
    const QString id = std::exchange(_trashedId, {});
    try {
        database().restorePerson(id);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

} // namespace flirtdex
