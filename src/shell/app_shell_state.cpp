/*
 * Holds the state of the program's window: page, privacy, lock, search and command palette, and
 * passes wishes on to the view as signals. start() opens the store, decides the lock and then runs
 * the start sequence. Lock changes pass through setLocked(), which keeps the Privacy singleton,
 * the store and the automatic lock in step. A page change has two stages: setPage() names the
 * wanted page, and the shown page follows once pageBuilt() has reported it. Store errors from user
 * actions come back as message().
 */
#include "shell/app_shell_state.h"

#include "states/privacy.h"
#include "core/app_security.h"
#include "states/store_action.h"
#include "data/app_database.h"
#include "data/store/settings_keys.h"
#include "controls/flirtdex_app.h"
#include "states/when_done.h"

namespace flirtdex {

using namespace Qt::StringLiterals;

namespace {

// A key given twice keeps its last value.
QVariantMap entry(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [key, value] : values)
        map.insert(key, value);
    return map;
}

} // namespace

AppShellState::AppShellState(QObject* parent)
    : AppShellState(AppDatabase::instance(), parent)
{
}

AppShellState::AppShellState(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
    , _startSequence(database, *this)
    , _autoLock(database)
{
    // Whoever switches the world, the heading follows the store.
    connect(&_database, &AppDatabase::demoModeChanged, this, &AppShellState::demoChanged);
    // The automatic lock takes the same way as a lock by hand, so lockNow() checks for it too
    // whether a lock is still set.
    connect(&_autoLock, &AutoLock::lockDue, this, &AppShellState::lockNow);
    connect(&_startSequence, &AppStartSequence::stepStarted, this, &AppShellState::stepStarted);
    // start() signals startingChanged when the sequence begins; this is its counterpart at the
    // end, sent before the result.
    connect(&_startSequence, &AppStartSequence::finished, this, [this](bool completed) {
        emit startingChanged();
        emit startFinished(completed);
    });
}

namespace {

// pages() hands out key, title, icon and source. Heading and subtitle are read separately, because
// privacy replaces them on the dashboard.
struct PageEntry {
    Page page;
    QString key;
    QString title;
    QString icon;
    QString heading;
    QString subtitle;
    QString source;
};

// pages(), headings() and subtitles() all walk this one list, so the same index means the same
// page in each. A new page needs one entry here.
const QList<PageEntry>& pageEntries()
{
    static const QList<PageEntry> list{
        {Page::Dashboard, u"dashboard"_s, u"Dashboard"_s, u"dashboard_outlined"_s, u"Dein Überblick"_s,
         u"Gedächtnis war gestern. Datenbank ist heute."_s, u"Dashboard.qml"_s},
        {Page::People, u"people"_s, u"Personen"_s, u"people_outline"_s, u"Personen"_s,
         u"Profile, Notizen und Bewertungen bleiben nur auf diesem Gerät."_s, u"PeoplePage.qml"_s},
        {Page::Timeline, u"timeline"_s, u"Timeline"_s, u"timeline"_s, u"Timeline"_s,
         u"Deine Begegnungen und besonderen Momente – nach Jahren sortiert."_s, u"TimelinePage.qml"_s},
        {Page::Rankings, u"rankings"_s, u"Rankings"_s, u"leaderboard_outlined"_s, u"Rankings"_s,
         u"Bei gleicher Wertung stehen Favoriten zuerst, danach wird nach Name sortiert."_s, u"RankingsPage.qml"_s},
        {Page::Flirtdex, u"flirtdex"_s, u"Flirtdex"_s, u"auto_awesome_motion"_s, u"Flirtdex"_s,
         u"Persönliche Ziele – klar, privat und ohne Druck."_s, u"FlirtdexPage.qml"_s},
        {Page::Interview, u"interview"_s, u"Interview"_s, u"forum_outlined"_s, u"Interview"_s,
         u"Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert."_s, u"InterviewPage.qml"_s},
        {Page::Statistics, u"statistics"_s, u"Statistiken"_s, u"insights_outlined"_s, u"Statistiken"_s,
         u"Aus deinen lokalen Einträgen berechnet – fehlende Bewertungen zählen nicht als Null."_s,
         u"StatisticsPage.qml"_s},
        {Page::Achievements, u"achievements"_s, u"Achievements"_s, u"emoji_events_outlined"_s, u"Achievements"_s,
         u"Kleine Meilensteine für große Datenbank-Energie."_s, u"AchievementsPage.qml"_s},
        {Page::Backup, u"backup"_s, u"Backup & Daten"_s, u"backup_outlined"_s, u"Backup & Daten"_s,
         u"Eine Datei für deinen vollständigen Umzug und Notfall-Backup."_s, u"BackupPage.qml"_s},
        {Page::Settings, u"settings"_s, u"Einstellungen"_s, u"settings_outlined"_s, u"Einstellungen"_s,
         u"Du bestimmst Kategorien, Gewichte und deine Daten."_s, u"SettingsPage.qml"_s},
    };
    return list;
}

} // namespace

QVariantList AppShellState::pages()
{
    // Built once, since nothing in it depends on privacy or any other state.
    static const QVariantList list = [] {
        QVariantList entries;
        for (const PageEntry& page : pageEntries()) {
            entries << entry({{u"page"_s, QVariant::fromValue(page.page)}, {u"key"_s, page.key},
                              {u"title"_s, page.title}, {u"icon"_s, page.icon}, {u"source"_s, page.source}});
        }
        return entries;
    }();
    return list;
}

QStringList AppShellState::headings() const
{
    QStringList list;
    // The list is built anew on each call because the dashboard's heading changes with privacy;
    // the other pages keep theirs.
    for (const PageEntry& page : pageEntries())
        list << (page.page == Page::Dashboard && _privacy ? u"Willkommen"_s : page.heading);
    return list;
}

QStringList AppShellState::subtitles() const
{
    QStringList list;
    for (const PageEntry& page : pageEntries()) {
        list << (page.page == Page::Dashboard && _privacy
                     ? u"Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet."_s
                     : page.subtitle);
    }
    return list;
}

QVariantList AppShellState::paletteEntries() const
{
    static const QVariantList always{
        entry({{u"key"_s, u"person"_s}, {u"label"_s, u"Person hinzufügen"_s}, {u"icon"_s, u"person_add"_s}}),
        entry({{u"key"_s, u"flirtdex"_s}, {u"label"_s, u"Flirtdex öffnen"_s}, {u"icon"_s, u"flag"_s}}),
        entry({{u"key"_s, u"backup"_s}, {u"label"_s, u"Backup erstellen"_s}, {u"icon"_s, u"backup"_s}}),
        entry({{u"key"_s, u"privacy"_s}, {u"label"_s, u"Privacy Mode"_s}, {u"icon"_s, u"visibility_off"_s}}),
        entry({{u"key"_s, u"settings"_s}, {u"label"_s, u"Einstellungen"_s}, {u"icon"_s, u"settings"_s}}),
    };
    // Index 4 puts the lock entry after "privacy" and before "settings". It is a fixed position in
    // the list above, so an entry added or moved there has to be matched here.
    static const QVariantList withLock = [] {
        QVariantList list = always;
        list.insert(4, entry({{u"key"_s, u"lock"_s}, {u"label"_s, u"Jetzt sperren"_s}, {u"icon"_s, u"lock"_s}}));
        return list;
    }();
    return _canLock ? withLock : always;
}

void AppShellState::setPage(Page page)
{
    // The range is checked before the index is used on _built. Choosing the current page again
    // ends here and signals nothing.
    const int index = static_cast<int>(page);
    if (index < 0 || index >= pages::count || page == _page)
        return;
    _page = page;
    emit pageChanged();
    // A page not yet built leaves the old one showing: after setPage(Rankings) the current page is
    // Rankings, but the shown page changes only when pageBuilt(Rankings) arrives.
    if (_built.test(static_cast<std::size_t>(index)))
        showPage(page);
}

void AppShellState::pageBuilt(Page page)
{
    const int index = static_cast<int>(page);
    if (index < 0 || index >= pages::count)
        return;
    _built.set(static_cast<std::size_t>(index));
    // If the user has moved on in the meantime, the finished page is only marked as built and
    // appears when it is next chosen.
    if (page == _page)
        showPage(page);
}

void AppShellState::showPage(Page page)
{
    if (page == _shownPage)
        return;
    _shownPage = page;
    emit shownPageChanged();
}

void AppShellState::setPrivacy(bool on)
{
    if (on == _privacy)
        return;
    _privacy = on;
    // The singleton is set before the signal, so whoever reacts to privacyChanged finds the same
    // value in both places.
    Privacy::instance()->setOn(on);
    emit privacyChanged();
}

void AppShellState::openOverlay(const QString& source, const QVariantMap& properties)
{
    emit overlayRequested(source, properties);
}

QString AppShellState::title() const
{
    // A neutral window title, so that the program's name does not show while privacy is on.
    return _privacy ? u"Workspace"_s : FlirtdexApp::title();
}

QString AppShellState::shortTitle() const
{
    return _privacy ? u"Workspace"_s : FlirtdexApp::name();
}

QString AppShellState::navigationHeading() const
{
    return demo() ? u"DEMO FLIRTDEX"_s : u"FLIRTDEX"_s;
}

// The Privacy singleton outlives this object; without this, its locked flag would stay set with no
// window left to clear it.
AppShellState::~AppShellState()
{
    if (_locked)
        Privacy::instance()->setLocked(false);
}

void AppShellState::decideLock()
{
    // A store that cannot tell whether a lock is set keeps the window locked:
    // the prompt then refuses every PIN, and no content shows.
    bool locked = true;
    // An encrypted world that is open was unlocked at the start already.
    catchStoreError(
        [&] {
            // No lock gives false and a plain lock gives true. An encrypted lock gives true only
            // while the store has no data key. If a call throws a StoreError, the assignment is
            // not reached and the initial true stands.
            locked = AppSecurity::isLockSet(_database)
                     && !(AppSecurity::isEncryptedLock(_database) && _database.hasDataKey());
        },
        [](const StoreError&) {});
    // Only ever raises the lock: a lock asked for while the start still runs
    // (lock now, the automatic lock) is not undone by the start's decision.
    setLocked(locked || _locked);
    // Comes after setLocked(), which armed the automatic lock with the old _canLock; this reads
    // the value afresh and arms it again.
    readCanLock();
}

void AppShellState::unlock()
{
    // No PIN is checked here: the caller must have had it accepted by the prompt.
    setLocked(false);
    // The prompt gave the store its key again: the world opens off the GUI
    // thread, before a page asks. A failure shows at that page's next read.
    if (!_database.isOpen() && _database.hasDataKey())
        (void)_database.openAsync();
}

void AppShellState::setLocked(bool locked)
{
    if (locked != _locked) {
        _locked = locked;
        // The views let go of their pictures first, then the store of its
        // key and connections; the unlock gives the key back (the PIN
        // prompt), and the store opens again at its next read.
        Privacy::instance()->setLocked(locked);
        // Runs only on a real change to locked, so a repeated setLocked(true) does not lock the
        // store a second time.
        if (locked)
            _database.lockWorld();
        emit lockedChanged();
    }
    // Stands outside the change check, so each call brings the automatic lock in line. It is armed
    // only when a lock is set and the window is open.
    _autoLock.setArmed(_canLock && !_locked);
}

void AppShellState::readCanLock()
{
    // An unreadable store counts as having no lock here, the opposite of decideLock(): without a
    // known PIN, neither lock by hand nor the automatic one is offered.
    bool canLock = false;
    catchStoreError([&] { canLock = AppSecurity::isLockSet(_database); }, [](const StoreError&) {});
    _autoLock.reload();
    if (canLock != _canLock) {
        _canLock = canLock;
        emit canLockChanged();
    }
    _autoLock.setArmed(_canLock && !_locked);
}

void AppShellState::lockNow()
{
    // Asked afresh: a lock switched off a moment ago must not lock the window
    // with no PIN to open it.
    readCanLock();
    // Already locked ends here as well, so lockRequested is sent once per locking and not again
    // while the prompt is up.
    if (!_canLock || _locked)
        return;
    setLocked(true);
    emit lockRequested();
}

void AppShellState::start()
{
    // A second call would connect the handlers below twice, and _revision would rise by two for
    // each change.
    if (_started)
        return;
    _started = true;
    emit startedChanged();
    connect(&_database, &AppDatabase::changesChanged, this, [this] {
        ++_revision;
        emit revisionChanged();
    });
    connect(&_database, &AppDatabase::changed, this, [this](ChangeTopics topics) {
        // Other topics are ignored, so ordinary edits of entries do not cause the lock to be read
        // again.
        if (topics & (ChangeTopic::Settings | ChangeTopic::World))
            readCanLock();
    });
    // The store is normally open by the time the window exists; deciding the
    // lock here, before the first frame, keeps stored content hidden behind
    // the prompt.
    if (_database.isOpen())
        decideLock();
    // Also runs when the store was open above, so the lock may be decided twice; the second time
    // can raise it but not lift it. The future's result is not read here. The revision rises after
    // that decision, and the start sequence begins last, when the lock is settled.
    whenDone(_database.openAsync(), this, [this](const QFuture<void>&) {
        decideLock();
        ++_revision;
        emit revisionChanged();
        _startSequence.start();
        emit startingChanged();
    });
}

void AppShellState::handleSearch(const QString& text)
{
    // Trimmed and lower-cased for this comparison only; the query further down keeps the text as
    // typed.
    const QString command = text.trimmed().toLower();
    if (command == u"#freeshopnow"_s || command == u"#closetheshopnow"_s) {
        const bool on = command == u"#freeshopnow"_s;
        try {
            _database.setStoreCheat(on);
        } catch (const StoreError& failure) {
            // Returns before clearSearch, so the command stays in the field after a failure and
            // can be sent again.
            emit message(failure.message());
            return;
        }
        emit clearSearch();
        // An earlier text may still be the query; it goes together with the field, so the two do
        // not differ.
        if (!_query.isEmpty()) {
            _query.clear();
            emit queryChanged();
        }
        emit message(on ? u"Testmodus aktiv: Store-Items sind temporär kostenlos."_s
                        : u"Testmodus beendet: ursprünglicher Store-Besitz wurde wiederhergestellt."_s);
        return;
    }
    if (_query != text) {
        _query = text;
        emit queryChanged();
    }
    // Also called when the text is unchanged, so repeating a search from another page leads back
    // to the people.
    setPage(Page::People);
}

void AppShellState::runPaletteAction(const QString& key)
{
    if (key == u"person"_s) {
        emit personDialogRequested();
        return;
    }
    if (key == u"privacy"_s) {
        togglePrivacy();
        return;
    }
    if (key == u"lock"_s) {
        lockNow();
        return;
    }
    // Left without a value on purpose: each known key assigns one, and an unknown key returns
    // before any overlay is closed.
    Page shown;
    if (key == u"flirtdex"_s)
        shown = Page::Flirtdex;
    else if (key == u"backup"_s)
        shown = Page::Backup;
    else if (key == u"settings"_s)
        shown = Page::Settings;
    else
        return;
    // Chosen on a page opened on top, the page would change out of sight.
    emit overlaysCloseRequested();
    setPage(shown);
}

void AppShellState::showPeople(const QString& focus)
{
    // The marker "*" stands for every person: a page built now takes it too.
    _peopleFocus = focus.isEmpty() ? u"*"_s : focus;
    // The old search is dropped first, so that it does not narrow the list in which the person is
    // to be found.
    emit clearSearch();
    if (!_query.isEmpty()) {
        _query.clear();
        emit queryChanged();
    }
    emit overlaysCloseRequested();
    setPage(Page::People);
    // Sent last, after the page change, and needed when the people page is already current,
    // because setPage() then signals nothing.
    emit peopleFocusRequested();
}

void AppShellState::openSearchHit(const QString& personId, const QString& goalId)
{
    // The person wins if both ids are given, and two empty ids do nothing. A person opens on top
    // of the current page, while a goal changes the page.
    if (!personId.isEmpty())
        openOverlay(u"PersonDetail.qml"_s, {{u"personId"_s, personId}});
    else if (!goalId.isEmpty())
        showGoal(goalId);
}

void AppShellState::showGoal(const QString& goalId)
{
    // Same order as in showPeople(): the goal is stored before any signal, so it can be read as
    // soon as the page changes, and the request comes last for a page already showing.
    _goalFocus = goalId;
    emit overlaysCloseRequested();
    setPage(Page::Flirtdex);
    emit goalFocusRequested();
}

void AppShellState::setDemoMode(bool on)
{
    // Success needs no signal here, since the store's demoModeChanged is passed on in the
    // constructor. After a failure, demo() still tells what the store says.
    try {
        _database.useDemoMode(on);
    } catch (const StoreError& failure) {
        emit message(failure.message());
    }
}

bool AppShellState::demo() const
{
    // Asked of the store each time; a copy kept here could differ from it after a failed switch.
    return _database.demoMode();
}

void AppShellState::addPerson(const QVariantMap& values)
{
    // Only a failure is reported, with a text that names the profile ahead of the store's own
    // message.
    try {
        _database.savePerson(values);
    } catch (const StoreError& failure) {
        emit message(u"Profil konnte nicht gespeichert werden: "_s + failure.message());
    }
}

} // namespace flirtdex
