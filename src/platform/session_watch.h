#pragma once

#include <QObject>

#include <memory>

namespace flirtdex::platform {

// Tells when the operating system locks the screen or the machine is about
// to sleep, so the program can lock itself first.
//
// Linux: the session bus's screen savers (org.freedesktop.ScreenSaver on
// /org/freedesktop/ScreenSaver and /ScreenSaver, org.gnome.ScreenSaver),
// their ActiveChanged(true); and logind on the system bus: this session's
// Lock signal and its LockedHint turning true, and PrepareForSleep(true).
// The signals are taken from any sender on their bus: one that can only lock
// the window does no harm from elsewhere, and a service that starts after
// the program is heard at once. A source that is missing (a bare X session,
// no system bus) is simply not heard.
// Windows: the session notifications of the window given to attachWindow
// (WTS_SESSION_LOCK) and the suspend broadcast (PBT_APMSUSPEND).
//
// GUI thread only; screenLocked is emitted on it.
class SessionWatch : public QObject {
    Q_OBJECT

public:
    explicit SessionWatch(QObject* parent = nullptr);
    ~SessionWatch() override;

    // Windows: registers the program's top-level window (its native handle)
    // for the session notifications, once; elsewhere nothing.
    void attachWindow(quintptr nativeWindow);

signals:
    // The screen was locked or the machine goes to sleep.
    void screenLocked();

private slots:
    void screenSaverActive(bool active);
    void sessionLocked();
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void prepareForSleep(bool sleeping);

private:
    struct Native;
    std::unique_ptr<Native> _native;
};

} // namespace flirtdex::platform
