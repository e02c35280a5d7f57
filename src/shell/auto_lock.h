#pragma once

#include "data/store/clock.h"
#include "data/store/setting.h"
#include "platform/session_watch.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <array>
#include <memory>

namespace flirtdex {

class AppDatabase;

// When the window locks by itself: after some minutes without input, when
// it is minimised, when the operating system locks the screen or the
// machine goes to sleep. It only watches while armed (a lock is set and the
// window is unlocked) and then asks for the lock with lockDue; the shell
// locks. The idle time is measured with the store's clock, so tests move it
// by hand and call checkIdle. GUI thread only.
class AutoLock : public QObject {
    Q_OBJECT

public:
    // The settings of "Daten & Sicherheit", with their defaults when absent.
    struct Settings {
        int idleMinutes = config::lockIdleMinutes.fallback;  // 0: off
        bool onMinimize = config::lockOnMinimize.fallback;
        bool onScreenLock = config::lockOnScreenLock.fallback;
    };

    // The stored settings; a value that is none of the choices counts as absent.
    // Throws StoreError when the store cannot be read.
    [[nodiscard]] static Settings readSettings(AppDatabase& database);

    explicit AutoLock(AppDatabase& database, QObject* parent = nullptr);
    ~AutoLock() override;

    // Watching starts (a lock is set and the window unlocked) or stops. On
    // start the idle time counts from now.
    void setArmed(bool armed);
    [[nodiscard]] bool armed() const { return _armed; }
    // Reads the settings anew (they changed).
    void reload();
    [[nodiscard]] const Settings& settings() const { return _settings; }

    // The window whose minimising and native notifications count. Also
    // installs the input filter on the application, once.
    void watch(QWindow* window);

    // Input arrived: the idle time starts again.
    void noteInput();
    // Asks for the lock when the idle time has passed (the timer calls it).
    void checkIdle();
    // The operating system locked the screen or goes to sleep.
    void screenLocked();
    // The window was minimised.
    void minimized();

signals:
    void lockDue();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTimer();

    AppDatabase& _database;
    Settings _settings;
    bool _armed = false;
    bool _filtering = false;
    TimePoint _lastInput{};
    QTimer _idleTimer;
    QPointer<QWindow> _window;
    // Made with the first window: a state without a window hears no bus.
    std::unique_ptr<platform::SessionWatch> _session;
};

} // namespace flirtdex
