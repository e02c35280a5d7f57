/*
 * Turns idle time, minimising and a locked screen into one request, lockDue, and leaves the
 * locking to whoever receives it. Each of the three paths checks for itself that the object is
 * armed and that its setting is on. The settings are a cached copy: defaults apply until reload is
 * called. Sending lockDue does not disarm, so an idle window asks again at each tick until
 * setArmed(false) is called.
 */
#include "shell/auto_lock.h"

#include "data/app_database.h"
#include "data/store/settings_keys.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace flirtdex {

using namespace Qt::StringLiterals;

AutoLock::Settings AutoLock::readSettings(AppDatabase& database)
{
    return {database.valueOf(config::lockIdleMinutes), database.valueOf(config::lockOnMinimize),
            database.valueOf(config::lockOnScreenLock)};
}

AutoLock::AutoLock(AppDatabase& database, QObject* parent)
    : QObject(parent)
    , _database(database)
{
    // A check every few seconds: the lock comes at most that late, and an
    // idle window costs nothing more.
    _idleTimer.setInterval(5000);
    connect(&_idleTimer, &QTimer::timeout, this, &AutoLock::checkIdle);
}

AutoLock::~AutoLock()
{
    // The application object may already be gone, and then there is no filter to remove.
    if (_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void AutoLock::setArmed(bool armed)
{
    if (armed == _armed)
        return;
    _armed = armed;
    // Time spent disarmed does not count as idle. Arming while already armed returned above and
    // leaves the idle time running.
    if (armed)
        _lastInput = _database.now();
    updateTimer();
}

void AutoLock::reload()
{
    try {
        _settings = readSettings(_database);
    } catch (const StoreError&) {
        // The defaults stay: the safer choice when the settings cannot be read.
        _settings = Settings{};
    }
    updateTimer();
}

void AutoLock::updateTimer()
{
    // Restarting a running timer only delays the next check; the idle time itself rests on
    // _lastInput and is not lost.
    if (_armed && _settings.idleMinutes > 0)
        _idleTimer.start();
    else
        _idleTimer.stop();
}

void AutoLock::watch(QWindow* window)
{
    if (!window || window == _window)
        return;
    _window = window;
    connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        if (visibility == QWindow::Minimized)
            minimized();
    });
    if (!_session) {
        _session = std::make_unique<platform::SessionWatch>();
        connect(_session.get(), &platform::SessionWatch::screenLocked, this, &AutoLock::screenLocked);
    }
    // winId creates the native window if there is none yet.
    _session->attachWindow(static_cast<quintptr>(window->winId()));
    if (!_filtering && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        _filtering = true;
    }
}

void AutoLock::noteInput()
{
    _lastInput = _database.now();
}

void AutoLock::checkIdle()
{
    if (!_armed || _settings.idleMinutes <= 0)
        return;
    // With 5 minutes set and the last input at 12:00:00, a tick at 12:04:58 does nothing and the
    // next, at 12:05:03, asks for the lock.
    if (_database.now() - _lastInput >= std::chrono::minutes(_settings.idleMinutes))
        emit lockDue();
}

void AutoLock::screenLocked()
{
    if (_armed && _settings.onScreenLock)
        emit lockDue();
}

void AutoLock::minimized()
{
    if (_armed && _settings.onMinimize)
        emit lockDue();
}

bool AutoLock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        if (_armed)
            noteInput();
        break;
    default:
        break;
    }
    // The filter only observes: the base returns false, so the event still reaches its target.
    return QObject::eventFilter(watched, event);
}

} // namespace flirtdex
