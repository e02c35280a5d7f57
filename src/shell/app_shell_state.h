#pragma once

#include "shell/page.h"
#include "shell/app_start_sequence.h"
#include "shell/auto_lock.h"

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <bitset>
#include <utility>
#include <memory>

namespace flirtdex {

class AppDatabase;

// The main window's state: page, privacy mode, demo flag, search text, the
// window title and navigation heading, the command palette, the lock, and the
// start sequence it runs once the store is open (startSequence, its own
// class). None of the state is stored.
class AppShellState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(flirtdex::pages::Page page READ page WRITE setPage NOTIFY pageChanged FINAL)
    // The page on screen: the chosen page once it is built (a page is built
    // in slices on its first visit); until then the page before stays.
    Q_PROPERTY(flirtdex::pages::Page shownPage READ shownPage NOTIFY shownPageChanged FINAL)
    Q_PROPERTY(bool privacy READ privacy WRITE setPrivacy NOTIFY privacyChanged FINAL)
    Q_PROPERTY(bool demo READ demo NOTIFY demoChanged FINAL)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY privacyChanged FINAL)
    // The title without the version, for a title bar too narrow for it.
    Q_PROPERTY(QString shortTitle READ shortTitle NOTIFY privacyChanged FINAL)
    Q_PROPERTY(QString navigationHeading READ navigationHeading NOTIFY demoChanged FINAL)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged FINAL)
    // A lock is set: the window offers "Jetzt sperren" and locks by itself.
    Q_PROPERTY(bool canLock READ canLock NOTIFY canLockChanged FINAL)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged FINAL)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged FINAL)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged FINAL)
    Q_PROPERTY(QVariantList pages READ pages CONSTANT FINAL)
    // Heading and subtitle of each page, by Page; the dashboard's follow privacy mode.
    Q_PROPERTY(QStringList headings READ headings NOTIFY privacyChanged FINAL)
    Q_PROPERTY(QStringList subtitles READ subtitles NOTIFY privacyChanged FINAL)
    Q_PROPERTY(QVariantList paletteEntries READ paletteEntries NOTIFY canLockChanged FINAL)
    Q_PROPERTY(flirtdex::AppStartSequence* startSequence READ startSequence CONSTANT FINAL)

public:
    explicit AppShellState(QObject* parent = nullptr);
    explicit AppShellState(AppDatabase& database, QObject* parent = nullptr);
    // A window that is gone withholds no pictures any more.
    ~AppShellState() override;

    [[nodiscard]] Page page() const { return _page; }
    void setPage(Page page);
    [[nodiscard]] Page shownPage() const { return _shownPage; }
    // The view has built the page.
    Q_INVOKABLE void pageBuilt(flirtdex::pages::Page page);
    [[nodiscard]] bool privacy() const { return _privacy; }
    void setPrivacy(bool on);
    // The demo world is open (the store's own flag).
    [[nodiscard]] bool demo() const;
    [[nodiscard]] const QString& query() const { return _query; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString shortTitle() const;
    [[nodiscard]] QString navigationHeading() const;
    [[nodiscard]] bool locked() const { return _locked; }
    [[nodiscard]] bool canLock() const { return _canLock; }
    [[nodiscard]] AutoLock& autoLock() { return _autoLock; }
    [[nodiscard]] int revision() const { return _revision; }
    [[nodiscard]] bool starting() const { return _startSequence.running(); }
    // False until start(): while the window builds the shell hidden behind the
    // start-up screen. The first page reads its content meanwhile, so that
    // its read does not compete with the cross-fade for the processor.
    [[nodiscard]] bool started() const { return _started; }
    [[nodiscard]] AppStartSequence* startSequence() { return &_startSequence; }
    // One entry per page in navigation order: page (Page), key (for object
    // names), title, icon, source (the page's QML file; empty while it has
    // none, shown as its heading in the page frame).
    [[nodiscard]] static QVariantList pages();
    [[nodiscard]] QStringList headings() const;
    [[nodiscard]] QStringList subtitles() const;
    // The command palette's entries; "Jetzt sperren" only while a lock is set.
    [[nodiscard]] QVariantList paletteEntries() const;

    // Attaches to the change counter and runs the start sequence once the store
    // is open. The lock is decided before this returns, so a window with a PIN
    // never draws its content unlocked.
    Q_INVOKABLE void start();

    // The search box changed: a store test-mode command, or the people page
    // with the text as typed.
    Q_INVOKABLE void handleSearch(const QString& text);
    // Carries out a command palette entry by its key. An entry that shows a
    // page first closes the pages opened on top, which would hide it.
    Q_INVOKABLE void runPaletteAction(const QString& key);
    Q_INVOKABLE void togglePrivacy() { setPrivacy(!_privacy); }
    // Opens a page on top of the main window: source is the page's QML file
    // (it receives this state as "shell" and the given properties).
    Q_INVOKABLE void openOverlay(const QString& source, const QVariantMap& properties = {});
    // The store page, opened from the reward header.
    Q_INVOKABLE void openStore() { openOverlay(QStringLiteral("StorePage.qml")); }
    // The page of one editable list (tags, statuses, event types, goal
    // categories), opened from the settings and the goals page.
    Q_INVOKABLE void openList(const QString& table, const QString& title)
    {
        openOverlay(QStringLiteral("ConfigListPage.qml"),
                    {{QStringLiteral("table"), table}, {QStringLiteral("title"), title}});
    }
    // "Nach Updates suchen" on the settings page: the window runs the check
    // on demand with its dialogs.
    Q_INVOKABLE void checkForUpdate() { emit updateCheckRequested(); }
    // Switches between the normal and the demo database.
    Q_INVOKABLE void setDemoMode(bool on);
    // Saves the values of the person editor as a new person; reports a failure
    // as a short message.
    Q_INVOKABLE void addPerson(const QVariantMap& values);
    // A figure that counts persons was opened: the people page shows them,
    // with the filter the figure stands for ("withoutLocation", "favorites",
    // "status:<id>", …; empty for every person). The search is cleared and
    // the pages on top close. The page takes the filter with takePeopleFocus.
    Q_INVOKABLE void showPeople(const QString& focus);
    // The filter last asked for by showPeople, once; empty after.
    Q_INVOKABLE QString takePeopleFocus() { return std::exchange(_peopleFocus, {}); }
    // A search hit was tapped: the page of its person on top of the window,
    // or, for a goal that opens no person, that goal on the goals page
    // (showGoal). A hit that opens neither is ignored.
    Q_INVOKABLE void openSearchHit(const QString& personId, const QString& goalId);
    // Shows the goals page with the goal of that id open for editing. The
    // pages on top close; the search text stays, so the hits are one step
    // back on the people page. The page takes the goal with takeGoalFocus.
    Q_INVOKABLE void showGoal(const QString& goalId);
    // The goal last asked for by showGoal, once; empty after.
    Q_INVOKABLE QString takeGoalFocus() { return std::exchange(_goalFocus, {}); }

    // Locks the window when a PIN is set (and only then).
    void decideLock();
    // The PIN was entered: the window shows again, and an encrypted world
    // whose key the prompt gave back opens again.
    void unlock();
    // "Jetzt sperren" (palette, Ctrl+L, the title bar's lock button, and the
    // automatic lock): while a lock is set, hides every page and dialog at
    // once behind the PIN prompt (lockRequested); what was open stays
    // beneath. Nothing without a lock, or while locked.
    Q_INVOKABLE void lockNow();
    // The window whose minimising and notifications the automatic lock
    // follows, and whose input keeps it unlocked.
    Q_INVOKABLE void watchWindow(QWindow* window) { _autoLock.watch(window); }

signals:
    void pageChanged();
    void shownPageChanged();
    void privacyChanged();
    void demoChanged();
    void queryChanged();
    void lockedChanged();
    void canLockChanged();
    // The window locked after the start: the PIN prompt opens over everything.
    void lockRequested();
    void revisionChanged();
    void startingChanged();
    void startedChanged();

    // A short message at the bottom of the window (4 seconds).
    void message(const QString& text);
    void clearSearch();
    void overlayRequested(const QString& source, const QVariantMap& properties);
    // Every page opened on top of the main window closes.
    void overlaysCloseRequested();
    void personDialogRequested();
    // showPeople was called: a shown people page takes the filter now.
    void peopleFocusRequested();
    // showGoal was called: a shown goals page takes the goal now.
    void goalFocusRequested();
    void updateCheckRequested();
    void stepStarted(const QString& name);
    void startFinished(bool completed);

private:
    void showPage(Page page);
    void setLocked(bool locked);
    // Reads whether a lock is set (the settings changed).
    void readCanLock();

    AppDatabase& _database;
    AppStartSequence _startSequence;
    AutoLock _autoLock;
    Page _page = Page::Dashboard;
    Page _shownPage = Page::Dashboard;
    std::bitset<pages::count> _built;
    bool _privacy = false;
    QString _peopleFocus;  // asked for by showPeople, not yet taken
    QString _goalFocus;    // asked for by showGoal, not yet taken
    bool _locked = false;
    bool _canLock = false;
    bool _started = false;
    int _revision = 0;
    QString _query;
};

} // namespace flirtdex
