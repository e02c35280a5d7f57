// Measures the window for bench/frame.sh:
//   frame_probe minimal            a Qt Quick window with one text (the reference)
//   frame_probe generate FOLDER [PERSONS]
//                                  writes a journal of 2,000 (or PERSONS)
//                                  persons into FOLDER
//   frame_probe app FOLDER         the program's start-up on FOLDER
//   frame_probe media FOLDER MB    writes MB megabytes of pictures (random
//                                  bytes, which do not compress) into FOLDER
//   frame_probe backup FOLDER      the program on FOLDER, then a backup export
//                                  and its restore from the backup page
// Prints "first_frame_epoch_ms"; for app also the longest gap between two
// frames while the store opens ("opening_gap_ms") and through the hand-over to
// the application until it has drawn for one second ("handover_gap_ms"), the
// longest block of the GUI thread, and the time one change of the counter
// takes to rebuild the window frame and the ten page frames.
//
// The window is asked for a new frame after every frame, so an idle scene
// counts as drawing: a gap is time in which the window could not have shown a
// change. With FRAME_PROBE_GAPS=1 every gap above 16 ms is listed on standard
// error with the CPU time the GUI thread, the thread that drew and the whole
// process spent inside it, which tells real work from waiting for a core.
#include "data/app_database.h"
#include "controls/flirtdex_app.h"
#include "shell/page.h"
#include "shell/fonts.h"
#include "journal_generator.h"
#include "states/background_page_state.h"
#include "screens/people/people_page_state.h"
#include "screens/timeline/timeline_page_state.h"
#include "screens/rankings/rankings_page_state.h"
#include "screens/interview/interview_page_state.h"
#include "data/records/records.h"
#include "shell/app_shell_state.h"
#include "states/row_list_model.h"
#include "shell/startup_state.h"
#include "platform/file_dialogs.h"
#include "screens/backup/backup_page_state.h"
#include "data/store/data_folder.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

Q_IMPORT_QML_PLUGIN(FlirtdexPlugin)

using namespace Qt::StringLiterals;
using namespace flirtdex;

namespace {

void printFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        static bool once = false;
        if (!once) {
            once = true;
            std::printf("first_frame_epoch_ms %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
        }
    });
}

int minimal(QGuiApplication& app)
{
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 820; visible: true; "
                    "Text { anchors.centerIn: parent; text: \"Kavalor Flirtdex\" } }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    printFirstFrame(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return QGuiApplication::exec();
}

double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One drawn frame: when it was shown and the CPU time spent up to then.
struct Frame {
    double at;
    double guiCpu;
    double drawCpu;
    double processCpu;
};

class Recorder {
public:
    Recorder()
    {
        _clock.start();
        pthread_getcpuclockid(pthread_self(), &_guiClock);
    }
    [[nodiscard]] double now() const { return static_cast<double>(_clock.nsecsElapsed()) / 1e6; }

    // Called on the thread that draws (the GUI thread or the render thread).
    void frame()
    {
        const Frame f{now(), cpuMs(_guiClock), cpuMs(CLOCK_THREAD_CPUTIME_ID), cpuMs(CLOCK_PROCESS_CPUTIME_ID)};
        QMutexLocker lock(&_lock);
        _frames.push_back(f);
    }
    void beat()
    {
        const double at = now();
        if (_lastBeat >= 0 && at - _lastBeat > _longestStall.second - _longestStall.first)
            _longestStall = {_lastBeat, at};
        _lastBeat = at;
    }
    [[nodiscard]] std::pair<double, double> longestStall() const { return _longestStall; }

    struct Gap {
        Frame from;
        Frame to;
        [[nodiscard]] double length() const { return to.at - from.at; }
    };
    // The longest gap between two frames that ends within (after, until].
    [[nodiscard]] Gap longestGap(double after, double until, const char* phase) const
    {
        QMutexLocker lock(&_lock);
        Gap longest{};
        for (std::size_t i = 1; i < _frames.size(); ++i) {
            const Gap gap{_frames[i - 1], _frames[i]};
            if (gap.to.at <= after || gap.to.at > until)
                continue;
            if (_listGaps && gap.length() > 16.0)
                std::fprintf(stderr, "gap %-8s at %7.1f ms: %6.1f ms  gui cpu %6.1f  draw cpu %6.1f  process cpu %6.1f\n",
                             phase, gap.from.at, gap.length(), gap.to.guiCpu - gap.from.guiCpu,
                             gap.to.drawCpu - gap.from.drawCpu, gap.to.processCpu - gap.from.processCpu);
            if (gap.length() > longest.length())
                longest = gap;
        }
        return longest;
    }
    [[nodiscard]] int framesWithin(double after, double until) const
    {
        QMutexLocker lock(&_lock);
        int count = 0;
        for (const Frame& f : _frames)
            count += f.at > after && f.at <= until ? 1 : 0;
        return count;
    }

private:
    QElapsedTimer _clock;
    clockid_t _guiClock{};
    mutable QMutex _lock;
    std::vector<Frame> _frames;
    double _lastBeat = -1;
    std::pair<double, double> _longestStall{0, 0};
    bool _listGaps = qEnvironmentVariableIntValue("FRAME_PROBE_GAPS") != 0;
};

// Beats every 2 ms on the GUI thread: the longest time between two beats is
// the longest the GUI thread was blocked. onBeat runs with every beat.
class Heartbeat {
public:
    explicit Heartbeat(const Recorder& recorder, std::function<void(double)> onBeat = {})
        : _recorder(recorder), _last(recorder.now())
    {
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, &_timer, [this, onBeat = std::move(onBeat)] {
            const double at = beat();
            if (onBeat)
                onBeat(at);
        });
        _timer.start(2);
    }
    // Stops beating; the longest block, the time since the last beat included.
    double stop()
    {
        beat();
        _timer.stop();
        return _worst;
    }
    // The GUI thread's processor time within the longest block: near 0 when
    // the thread waited (for the render thread, or for a processor) rather
    // than worked.
    [[nodiscard]] double worstCpu() const { return _worstCpu; }

private:
    double beat()
    {
        const double at = _recorder.now();
        const double cpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (at - _last > _worst) {
            _worst = at - _last;
            _worstCpu = cpu - _lastCpu;
        }
        _last = at;
        _lastCpu = cpu;
        return at;
    }

    const Recorder& _recorder;
    QTimer _timer;
    double _last;
    double _lastCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    double _worst = 0;
    double _worstCpu = 0;
};

void printGap(const char* name, const Recorder::Gap& gap)
{
    std::printf("%s %.1f at_ms %.1f gui_cpu_ms %.1f\n", name, gap.length(), gap.from.at, gap.to.guiCpu - gap.from.guiCpu);
}

// An item by object name anywhere in the window.
QQuickItem* findItem(QQuickWindow* window, const QString& name)
{
    QList<QQuickItem*> queue{window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == name)
            return next;
        queue.append(next->childItems());
    }
    return nullptr;
}

// A page's state, once the page is built (the pages are delegates of a
// repeater: found through the visual tree by the page's key).
template <typename State>
State* pageState(QQuickWindow* window, const QString& key)
{
    QQuickItem* loader = findItem(window, u"page."_s + key);
    auto* page = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    return page ? page->findChild<State*>() : nullptr;
}

PeoplePageState* peopleState(QQuickWindow* window)
{
    return pageState<PeoplePageState>(window, u"people"_s);
}

// Shows a page as the navigation does and waits until it is on screen: a
// page is built in slices between frames on its first visit.
void showPage(QQuickWindow* window, Page page)
{
    QObject* shell = window->findChild<QObject*>(u"shellState"_s);
    if (!shell)
        return;
    shell->setProperty("page", QVariant::fromValue(page));
    while (shell->property("shownPage").value<Page>() != page)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The engine of the program under probe, whose incubating objects the
// measurements wait for.
QQmlEngine* probedEngine = nullptr;

// Whether a loader within root still loads its content: an asynchronous
// loader first compiles its file, then builds its item over several frames.
bool loaderLoading(const QQuickItem* root)
{
    if (!root)
        return false;
    if (root->inherits("QQuickLoader") && root->property("status").toInt() == 2)  // Loader.Loading
        return true;
    const QList<QQuickItem*> inside = root->childItems();
    return std::any_of(inside.cbegin(), inside.cend(), [](const QQuickItem* item) { return loaderLoading(item); });
}

// The people page reads on a worker and shows the result on the GUI thread
// when it arrives: waits for that, so the time counted includes showing it
// (and whatever else the GUI thread did meanwhile, drawing included: an upper
// bound).
// The same holds for the timeline page.
template <typename State>
void awaitRead(const State* state, const QQuickItem* page = nullptr)
{
    // Blocks between events: a loop that polls would count its own polling.
    // A page just opened may start its first read a frame later: until it
    // has shown one, it is not open.
    const auto waiting = [state] {
        if constexpr (requires { state->busy(); })
            return state->loading() || state->busy();
        else
            return state->loading();
    };
    QElapsedTimer patience;
    patience.start();
    while (state && waiting() && patience.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    // A page that builds its content over several frames is not open until
    // the last of it is built: that work is counted too.
    const QQmlIncubationController* incubation = probedEngine ? probedEngine->incubationController() : nullptr;
    while ((incubation && incubation->incubatingObjectCount() > 0) || loaderLoading(page))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Lets the window go on for ms milliseconds: building, drawing, freeing.
void settle(int ms)
{
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A step that saves a rating of the first person in the first category,
// 5 and 6 in turn; empty when the journal has neither.
std::function<void(int)> savedRating(AppDatabase& database)
{
    const Rows persons = database.persons();
    const Rows categories = database.table(u"rating_categories"_s);
    if (persons.isEmpty() || categories.isEmpty())
        return {};
    return [&database, person = persons.first().value(u"id"_s).toString(),
            category = categories.first().value(u"id"_s).toString()](int round) {
        database.saveRating(person, category, 5 + round % 2);
    };
}

// GUI-thread processor time and wall time of step, the highest of the rounds.
template <typename State>
void measure(const char* label, const char* name, int rounds, const std::function<void(int)>& step,
             const std::function<const State*()>& state, const std::function<const QQuickItem*()>& page = {})
{
    double worstCpu = 0;
    double worstWall = 0;
    double worstBlock = 0;
    for (int round = 0; round < rounds; ++round) {
        const double cpuBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        QElapsedTimer wall;
        wall.start();
        // A 2 ms heartbeat: the longest time between two beats is the longest
        // the GUI thread was blocked, which the sum above cannot tell apart
        // from many short pieces of work.
        double lastBeat = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
            const double now = static_cast<double>(wall.nsecsElapsed()) / 1e6;
            worstBlock = std::max(worstBlock, now - lastBeat);
            lastBeat = now;
        });
        heartbeat.start(2);
        step(round);
        QCoreApplication::processEvents();
        awaitRead(state(), page ? page() : nullptr);
        const double end = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        worstBlock = std::max(worstBlock, end - lastBeat);
        heartbeat.stop();
        worstCpu = std::max(worstCpu, cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
        worstWall = std::max(worstWall, end);
        settle(100);
    }
    std::printf("%s %s %.2f wall_ms %.2f block_ms %.2f\n", label, name, worstCpu, worstWall, worstBlock);
}

// The people page over the whole journal: its first opening (built, read,
// filtered, sorted and laid out), each re-sort and applying a filter (goal:
// at most one frame, 16 ms each).
void measurePeoplePage(QQuickWindow* window)
{
    const std::function<const PeoplePageState*()> people = [window] { return peopleState(window); };
    measure("people_ms", "open", 1, [&](int) { showPage(window, Page::People); },
            people);
    PeoplePageState* state = peopleState(window);
    if (!state)
        return;
    const QStringList modes{u"name"_s, u"newest"_s, u"favorites"_s, u"ranking"_s, u"unseen"_s};
    measure("people_ms", "sort", 10, [&](int round) { state->setSortMode(modes.at(round % modes.size())); }, people);
    // The two orders that cost the most on their own: names in the language's
    // collation, and the last contact.
    for (const QString& mode : {u"name"_s, u"unseen"_s}) {
        const QByteArray name = "sort_" + mode.toLatin1();
        measure("people_ms", name.constData(), 6, [&](int round) {
            state->setSortMode(round % 2 == 0 ? mode : u"ranking"_s);
        }, people);
    }
    measure("people_ms", "filter", 8, [&](int round) {
        state->openFilterSheet();
        state->filterSheet()->setMinScore(round % 2 == 0 ? 5.0 : 0.0);
        state->filterSheet()->setFavoritesOnly(round % 4 == 0);
        state->applyFilterSheet();
    }, people);
    state->resetFilter();
}

// Scrolling the people list at 60 rows a second for 3 seconds, as a user
// drags through it: the longest gap between two frames and the longest GUI
// thread block meanwhile (goal: no gap above one frame and a half, 25 ms).
void measurePeopleScroll(QQuickWindow* window, const Recorder& recorder)
{
    showPage(window, Page::People);
    QQuickItem* list = findItem(window, u"people.list"_s);
    const int rows = list ? list->property("count").toInt() : 0;
    if (rows < 200)
        return;
    const double rowHeight = list->property("contentHeight").toDouble() / rows;
    constexpr double seconds = 3.0;
    const double start = recorder.now();
    Heartbeat step(recorder, [&](double at) { list->setProperty("contentY", (at - start) / 1000.0 * 60.0 * rowHeight); });
    while (recorder.now() - start < seconds * 1000.0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double worstBlock = step.stop();
    const double end = recorder.now();
    const Recorder::Gap gap = recorder.longestGap(start + 100, end, "scroll");
    std::printf("scroll_ms rows %.0f frames %d longest_gap %.1f block %.1f\n", (end - start) / 1000.0 * 60.0,
                recorder.framesWithin(start, end), gap.length(), worstBlock);
}

// The first visit of every page not visited yet (the pages are built on
// their first visit): building it, its read on a worker where it has one, and
// showing the result (goal: at most one frame, 16 ms, of GUI thread time and
// of the longest block).
void measurePageOpenings(QQuickWindow* window)
{
    const QMetaEnum pages = QMetaEnum::fromType<Page>();
    for (int i = 0; i < pages::count; ++i) {
        const QString key = QString::fromLatin1(pages.valueToKey(i)).toLower();
        if (pageState<QObject>(window, key))
            continue;  // visited already
        measure("open_ms", pages.valueToKey(i), 1,
                [&](int) { showPage(window, static_cast<Page>(i)); },
                std::function<const BackgroundPageState*()>(
                    [window, key] { return pageState<BackgroundPageState>(window, key); }),
                std::function<const QQuickItem*()>([window, key] { return findItem(window, u"page."_s + key); }));
    }
}

// The charts' share of a frame: the statistics page, scrolled so that the
// ranking distribution and the activity chart are on screen, is drawn frame
// after frame for 1.5 seconds, once with both charts and once with them
// transparent (not drawn, the layout unchanged). The difference in the
// processor time per frame of the GUI thread and the thread that draws is
// what drawing the charts costs (goal: under 4 ms).
void measureChartCost(QQuickWindow* window)
{
    showPage(window, Page::Statistics);
    awaitRead(pageState<BackgroundPageState>(window, u"statistics"_s));
    settle(300);
    QQuickItem* scroller = findItem(window, u"statistics.scroller"_s);
    QQuickItem* distribution = findItem(window, u"statistics.distribution"_s);
    QQuickItem* activity = findItem(window, u"statistics.activityChart"_s);
    if (!scroller || !distribution || !activity)
        return;
    const qreal top = distribution->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF()).y();
    scroller->setProperty("contentY", std::max(0.0, top - 24));

    // The drawing thread's processor time, read as each frame is shown: the
    // process's time also counts workers and timers, whose share of a frame
    // doubles when the render loop happens to pace itself at half the rate.
    std::atomic<int> frames{0};
    std::atomic<double> drawCpu{0};
    std::atomic<bool> drawnOnGui{false};  // a render loop without a thread of its own
    const QMetaObject::Connection counting = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&frames, &drawCpu, &drawnOnGui] {
            drawCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            drawnOnGui = QThread::currentThread() == QCoreApplication::instance()->thread();
            ++frames;
        },
        Qt::DirectConnection);
    const QMetaObject::Connection drawing = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [window] { window->update(); }, Qt::QueuedConnection);
    const auto perFrame = [&](qreal opacity) {
        distribution->setOpacity(opacity);
        activity->setOpacity(opacity);
        window->update();
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        frames = 0;
        const double guiBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double drawBefore = drawCpu;
        wait.restart();
        while (wait.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const int drawn = frames;
        const double spent = cpuMs(CLOCK_THREAD_CPUTIME_ID) - guiBefore + (drawnOnGui ? 0.0 : drawCpu - drawBefore);
        return std::pair{spent / std::max(1, drawn), drawn};
    };
    // The render loop paces itself at one of two rates from one stretch to
    // the next, and at the lower one every frame costs several times as
    // much: a try counts only where both halves ran at about the same rate,
    // and the lowest such pair is taken (the lowest of each half otherwise).
    struct Try {
        double with;
        int withFrames;
        double without;
        int withoutFrames;
    };
    std::vector<Try> tries;
    for (int i = 0; i < 6; ++i) {
        const auto [withCharts, withFrames] = perFrame(1.0);
        const auto [withoutCharts, withoutFrames] = perFrame(0.0);
        tries.push_back({withCharts, withFrames, withoutCharts, withoutFrames});
    }
    const auto matched = [](const Try& t) {
        return std::abs(t.withFrames - t.withoutFrames) <= std::max(t.withFrames, t.withoutFrames) / 5;
    };
    Try best{1e9, 0, 1e9, 0};
    bool anyMatched = false;
    for (const Try& t : tries) {
        if (matched(t) && (!anyMatched || t.with + t.without < best.with + best.without)) {
            best = t;
            anyMatched = true;
        }
    }
    if (!anyMatched) {
        for (const Try& t : tries) {
            if (t.with < best.with) {
                best.with = t.with;
                best.withFrames = t.withFrames;
            }
            if (t.without < best.without) {
                best.without = t.without;
                best.withoutFrames = t.withoutFrames;
            }
        }
    }
    const double shown = best.with;
    const double hidden = best.without;
    const int shownFrames = best.withFrames;
    const int hiddenFrames = best.withoutFrames;
    QObject::disconnect(counting);
    QObject::disconnect(drawing);
    distribution->setOpacity(1.0);
    activity->setOpacity(1.0);
    std::printf("chart_ms statistics %.2f with_ms %.2f frames %d without_ms %.2f frames %d\n", shown - hidden, shown,
                shownFrames, hidden, hiddenFrames);
}

// The cost of one saved rating while each page is shown: the store's write,
// the change it reports and every reload it causes, until the GUI thread's
// queue is empty and the people page has shown what it read on its worker.
// GUI-thread processor time and wall time per change, the
// highest of the rounds (goal: at most one frame, 16 ms).
void measureChangeCost(AppDatabase& database, QQuickWindow* window)
{
    QObject* shell = window->findChild<QObject*>(u"shellState"_s);
    const std::function<void(int)> rate = savedRating(database);
    if (!shell || !rate)
        return;
    const QMetaEnum pages = QMetaEnum::fromType<Page>();
    for (int i = 0; i < pages::count; ++i) {
        showPage(window, static_cast<Page>(i));
        // Built on its first visit: let it build and draw before measuring.
        settle(300);
        measure("change_cost_ms", pages.valueToKey(i), 10, rate,
                std::function<const PeoplePageState*()>([window] { return peopleState(window); }));
    }
}

// The timeline over the whole journal (40,000 events): its first opening
// (built, read on its worker, grouped and laid out), the rating filter and the
// order by rating, and closing and opening a year group (goal: at most one
// frame, 16 ms each).
void measureTimelinePage(AppDatabase& database, QQuickWindow* window)
{
    const std::function<const TimelinePageState*()> timeline = [window] {
        return pageState<TimelinePageState>(window, u"timeline"_s);
    };
    // Besides the whole opening, the time until its first entries are on
    // screen: the progress circle gone.
    QElapsedTimer opening;
    double shownAt = -1;
    measure("timeline_ms", "open", 1, [&](int) {
        opening.start();
        showPage(window, Page::Timeline);
        if (const TimelinePageState* opened = timeline()) {
            QObject::connect(opened, &TimelinePageState::loadingChanged, opened, [&, opened] {
                if (shownAt < 0 && !opened->busy())
                    shownAt = static_cast<double>(opening.nsecsElapsed()) / 1e6;
            });
        }
    }, timeline);
    TimelinePageState* state = pageState<TimelinePageState>(window, u"timeline"_s);
    if (!state)
        return;
    if (shownAt >= 0)
        std::printf("timeline_shown_ms open %.2f\n", shownAt);
    measure("timeline_ms", "rated", 4, [&](int round) { state->setRatedOnly(round % 2 == 0); }, timeline);
    measure("timeline_ms", "by_rating", 4, [&](int round) { state->setByRating(round % 2 == 0); }, timeline);
    const QStringList years = state->entries()->years();
    if (!years.isEmpty())
        measure("timeline_ms", "fold_year", 4, [&](int) { state->toggleYear(years.first()); }, timeline);
    const Rows persons = database.persons();
    if (persons.isEmpty())
        return;
    const QString person = persons.first().value(u"id"_s).toString();
    measure("timeline_ms", "added", 4, [&](int round) {
        database.addEvent(EventDraft{person, {}, u"Neues Treffen"_s, {}, database.now(), 1 + round % 5, {}});
    }, timeline);
}

// The interview page switching to a person who answered all 50 questions
// (the second of the choice is given every answer first) and back to one
// with half of them, each showing the person's rows (goal: at most one
// frame, 16 ms).
void measureInterviewPerson(AppDatabase& database, QQuickWindow* window)
{
    showPage(window, Page::Interview);
    const std::function<const InterviewPageState*()> interview = [window] {
        return pageState<InterviewPageState>(window, u"interview"_s);
    };
    InterviewPageState* state = pageState<InterviewPageState>(window, u"interview"_s);
    awaitRead(state);
    if (!state || state->personChoices().size() < 2)
        return;
    state->choosePerson(1);
    awaitRead(state);
    const QString person = state->personId();
    for (const Row& question : database.table(u"interview_questions"_s))
        database.saveInterviewAnswer(person, question.value(u"id"_s).toString(), u"Antwort"_s, 4);
    state->choosePerson(0);
    awaitRead(state);
    settle(300);
    measure("interview_ms", "person", 4, [&](int round) { state->choosePerson(round % 2 == 0 ? 1 : 0); },
            interview);
}

// The rankings page with a comparison period over the year of daily
// snapshots: choosing a period (the ranking and its comparison read on the
// worker, today's snapshot written), and one saved rating while a period is
// shown, which reads and writes the same again (goal: at most one frame,
// 16 ms each). The period is cleared again afterwards.
void measureRankingsPeriod(AppDatabase& database, QQuickWindow* window)
{
    showPage(window, Page::Rankings);
    const std::function<const RankingsPageState*()> rankings = [window] {
        return pageState<RankingsPageState>(window, u"rankings"_s);
    };
    RankingsPageState* state = pageState<RankingsPageState>(window, u"rankings"_s);
    const std::function<void(int)> rate = savedRating(database);
    if (!state || !rate)
        return;
    awaitRead(state);
    const QList<int> periods{30, 90, 7, 360};
    measure("rankings_ms", "period", int(periods.size()), [&](int round) { state->setPeriod(periods.at(round)); },
            rankings);
    measure("rankings_ms", "rated", 6, rate, rankings);
    state->setPeriod(0);
    awaitRead(state);
}

// The pages opened on top of the window: built when opened, read on a
// worker, closed again after each measure. The ranking profile and the
// person page show the first of the ranking.
void measureOverlayOpenings(AppDatabase& database, QQuickWindow* window)
{
    const std::function<void(int)> rate = savedRating(database);
    auto* shell = window->findChild<AppShellState*>(u"shellState"_s);
    QQuickItem* overlays = findItem(window, u"overlays"_s);
    if (!pageState<RankingsPageState>(window, u"rankings"_s)) {
        showPage(window, Page::Rankings);
        awaitRead(pageState<RankingsPageState>(window, u"rankings"_s));
    }
    auto* rankings = pageState<RankingsPageState>(window, u"rankings"_s);
    if (!shell || !overlays || !rankings || rankings->rows()->rowCount() == 0)
        return;
    const RowListModel* rows = rankings->rows();
    const QString first = rows->data(rows->index(0), rows->roleNames().key("personId")).toString();
    const auto current = [overlays] { return overlays->property("currentItem").value<QQuickItem*>(); };
    const std::vector<std::pair<const char*, QVariantMap>> opened{
        {"RankingProfilePage.qml", {{u"personId"_s, first}}},
        {"PersonDetail.qml", {{u"personId"_s, first}}},
        {"CompatibilityAnalysisPage.qml", {}},
        {"InterviewAnalysisPage.qml", {}},
        {"StorePage.qml", {}},
    };
    const std::function<const BackgroundPageState*()> shownState = [&] {
        QQuickItem* page = current();
        return page ? page->findChild<BackgroundPageState*>() : nullptr;
    };
    for (const auto& [source, properties] : opened) {
        measure("overlay_ms", source, 1, [&](int) { shell->openOverlay(QString::fromLatin1(source), properties); },
                shownState, std::function<const QQuickItem*()>(current));
        // The store reloads its balance after every change that earns points.
        if (QByteArrayView(source) == "StorePage.qml" && rate)
            measure("overlay_ms", "StorePage.qml:rated", 6, rate, shownState);
        if (QQuickItem* page = current())
            QMetaObject::invokeMethod(page, "closeRequested");
        settle(500);
    }
}

// Answers the backup page's file dialogs at once with one path.
class AnsweringDialogs : public FileDialogs {
public:
    explicit AnsweringDialogs(QString path) : _path(std::move(path)) {}
    QFuture<QString> openFile(const QString&, const QStringList&) override { return QtFuture::makeReadyFuture(_path); }
    QFuture<QString> saveFile(const QString&, const QStringList&, const QString&) override
    {
        return QtFuture::makeReadyFuture(_path);
    }

private:
    QString _path;
};

// A backup export and its restore from the backup page, while the window is
// asked for a frame after every frame: the longest frame gap and the longest
// GUI thread block while each runs (goal: at most one frame, 16 ms), with the
// GUI thread's own processor time in that block. First the same figures for
// 10 seconds of the page alone, drawn the same way: what the machine's drawing
// costs without any work beside it.
void measureBackup(QQuickWindow* window, const Recorder& recorder, const QString& folder)
{
    showPage(window, Page::Backup);
    QCoreApplication::processEvents();
    auto* state = pageState<BackupPageState>(window, u"backup"_s);
    if (!state)
        return;
    const QString file = folder + u"/measured.kfxbackup"_s;
    AnsweringDialogs dialogs(file);
    FileDialogs::setInstance(&dialogs);
    QObject::connect(state, &BackupPageState::restoreConfirmationRequested, state, &BackupPageState::confirmRestore);
    const QMetaObject::Connection drawAlways = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [window] { window->update(); }, Qt::QueuedConnection);
    const auto runOne = [&](const char* name, const std::function<void()>& start) {
        const double begin = recorder.now();
        Heartbeat heartbeat(recorder);
        window->update();
        start();
        while (state->busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double worstBlock = heartbeat.stop();
        const double end = recorder.now();
        const Recorder::Gap gap = recorder.longestGap(begin, end, name);
        std::printf("backup_ms %s seconds %.1f frames %d longest_gap %.1f block %.1f gui_cpu %.1f\n", name,
                    (end - begin) / 1000.0, recorder.framesWithin(begin, end), gap.length(), worstBlock,
                    heartbeat.worstCpu());
        std::fflush(stdout);
    };
    runOne("idle", [] {
        QElapsedTimer alone;
        alone.start();
        while (alone.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    });
    runOne("export", [state] { state->backup(); });
    runOne("restore", [state] { state->restore(); });
    QObject::disconnect(drawAlways);
    FileDialogs::setInstance(nullptr);
    QFile::remove(file);
}

// Pictures of one megabyte each, of random bytes.
int writeMedia(const QString& folder, int megabytes)
{
    const QString media = folder + u'/' + QString::fromUtf16(datafolder::folderName) + u'/'
                          + QString::fromUtf16(datafolder::mediaFolder) + u"/bench"_s;
    if (!QDir().mkpath(media))
        return 1;
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < megabytes; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        QFile out(media + u"/picture_"_s + QString::number(i) + u".jpg"_s);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}

// The process's largest resident size so far, in megabytes.
void printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_memory_mb %ld\n", usage.ru_maxrss / 1024);
}

int run(QGuiApplication&, const QString& folder, bool backup)
{
    Recorder recorder;
    QQuickStyle::setStyle(u"Material"_s);
    loadBundledFonts(folder + u"/assets"_s);
    AppDatabase database(folder);
    AppDatabase::setInstance(&database);
    FlirtdexApp root(nullptr);
    root.setAssetsFolder(folder + u"/assets"_s);
    FlirtdexApp::setInstance(&root);
    StartupState startup(database, root);

    double readyAt = -1;
    double goneAt = -1;
    QObject::connect(&startup, &StartupState::readyChanged, &startup, [&] { readyAt = recorder.now(); });

    QQmlApplicationEngine engine;
    root.setEngine(&engine);
    probedEngine = &engine;
    engine.setInitialProperties({{u"startup"_s, QVariant::fromValue(&startup)}});
    engine.load(QUrl(u"qrc:/Flirtdex/Main.qml"_s));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    printFirstFrame(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { recorder.frame(); }, Qt::DirectConnection);
    const QMetaObject::Connection drawAlways = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [window] { window->update(); }, Qt::QueuedConnection);

    // The render loop can hide a blocked GUI thread behind its own timing; a
    // 4 ms heartbeat shows how long the GUI thread was really blocked. It also
    // notices the end of the cross-fade (the start-up screen is gone).
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
        recorder.beat();
        if (goneAt < 0 && window->property("startupGone").toBool()) {
            goneAt = recorder.now();
            // The application draws for one second, then the figures follow.
            QTimer::singleShot(1000, window, [&] {
                const double end = recorder.now();
                heartbeat.stop();
                printGap("opening_gap_ms", recorder.longestGap(0, readyAt, "opening"));
                printGap("handover_gap_ms", recorder.longestGap(readyAt, end, "handover"));
                const auto [stallFrom, stallTo] = recorder.longestStall();
                std::printf("longest_stall_ms %.1f at_ms %.1f\n", stallTo - stallFrom, stallFrom);
                std::printf("ready_at_ms %.1f gone_at_ms %.1f frames_opening %d frames_handover %d\n", readyAt, goneAt,
                            recorder.framesWithin(0, readyAt), recorder.framesWithin(readyAt, end));
                // From here on the window draws only what changed, so the
                // time counted is the work a change causes, not idle frames.
                QObject::disconnect(drawAlways);
                // FRAME_PROBE_START_ONLY=1 stops after the start-up's figures.
                if (qEnvironmentVariableIntValue("FRAME_PROBE_START_ONLY") != 0) {
                    printPeakMemory();
                    std::fflush(stdout);
                    QCoreApplication::quit();
                    return;
                }
                if (backup) {
                    measureBackup(window, recorder, folder);
                    QCoreApplication::quit();
                    return;
                }
                // FRAME_PROBE_ONLY=overlays measures the pages on top alone,
                // rankings the rankings with a period, timeline the timeline,
                // charts what drawing the statistics charts costs, pages
                // the first visits, people the people page.
                const std::map<QString, std::function<void()>> single{
                    {u"people"_s, [&] { measurePeoplePage(window); }},
                    {u"overlays"_s, [&] { measureOverlayOpenings(database, window); }},
                    {u"rankings"_s, [&] { measureRankingsPeriod(database, window); }},
                    {u"timeline"_s, [&] { measureTimelinePage(database, window); }},
                    {u"charts"_s, [&] { measureChartCost(window); }},
                    {u"pages"_s, [&] { measurePageOpenings(window); }},
                };
                if (const auto only = single.find(qEnvironmentVariable("FRAME_PROBE_ONLY")); only != single.end()) {
                    only->second();
                    printPeakMemory();
                    std::fflush(stdout);
                    QCoreApplication::quit();
                    return;
                }
                measurePeoplePage(window);
                measurePeopleScroll(window, recorder);
                measureTimelinePage(database, window);
                measurePageOpenings(window);
                measureOverlayOpenings(database, window);
                measureRankingsPeriod(database, window);
                measureInterviewPerson(database, window);
                measureChangeCost(database, window);
                measureChartCost(window);
                printPeakMemory();
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    });
    heartbeat.start(4);

    // The opening starts once the start-up screen is on screen, as in the program.
    QTimer::singleShot(0, &startup, [&] { startup.start(); });
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // The allocator as the program sets it up.
    flirtdex::platform::tuneAllocator();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 2 && args.at(1) == u"minimal"_s)
        return minimal(app);
    if (args.size() >= 3 && args.at(1) == u"generate"_s) {
        AppDatabase database(args.at(2));
        database.openAsync().waitForFinished();
        // The standard journal, or PERSONS / 2,000 times as large.
        const int persons = args.size() >= 4 ? args.at(3).toInt() : 2000;
        bench::JournalSize size = bench::JournalSize::scaled(std::max(1, persons / 2000));
        size.snapshotDays = 365;
        bench::generateJournal(database, size);
        return 0;
    }
    if (args.size() >= 3 && args.at(1) == u"app"_s)
        return run(app, args.at(2), false);
    if (args.size() >= 3 && args.at(1) == u"backup"_s)
        return run(app, args.at(2), true);
    if (args.size() >= 4 && args.at(1) == u"media"_s)
        return writeMedia(args.at(2), args.at(3).toInt());
    std::fputs("usage: frame_probe minimal | generate FOLDER [PERSONS] | app FOLDER | media FOLDER MB | backup FOLDER\n", stderr);
    return 2;
}
