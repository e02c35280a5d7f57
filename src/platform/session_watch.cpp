#include "platform/session_watch.h"

#include <QCoreApplication>
#include <QVariantMap>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>

#include <windows.h>
#include <wtsapi32.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <unistd.h>
#endif

namespace flirtdex::platform {

using namespace Qt::StringLiterals;

#ifdef Q_OS_WIN

// The window's messages pass through the application's native event filter:
// session changes arrive only for a registered window, the suspend broadcast
// at every top-level window.
struct SessionWatch::Native final : QAbstractNativeEventFilter {
    explicit Native(SessionWatch& watch) : _watch(watch)
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installNativeEventFilter(this);
    }
    ~Native() override
    {
        if (_window)
            WTSUnRegisterSessionNotification(_window);
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if ((msg->message == WM_WTSSESSION_CHANGE && msg->wParam == WTS_SESSION_LOCK)
            || (msg->message == WM_POWERBROADCAST && msg->wParam == PBT_APMSUSPEND))
            emit _watch.screenLocked();
        return false;  // others may want the message too
    }

    SessionWatch& _watch;
    HWND _window = nullptr;
};

SessionWatch::SessionWatch(QObject* parent)
    : QObject(parent)
    , _native(std::make_unique<Native>(*this))
{
}

void SessionWatch::attachWindow(quintptr nativeWindow)
{
    if (_native->_window || !nativeWindow)
        return;
    HWND window = reinterpret_cast<HWND>(nativeWindow);
    if (WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION))
        _native->_window = window;
}

void SessionWatch::screenSaverActive(bool) {}
void SessionWatch::sessionLocked() {}
void SessionWatch::sessionPropertiesChanged(const QString&, const QVariantMap&, const QStringList&) {}
void SessionWatch::prepareForSleep(bool) {}

#else

namespace {

const QString login1 = u"org.freedesktop.login1"_s;
const QString login1Session = u"org.freedesktop.login1.Session"_s;
const QString properties = u"org.freedesktop.DBus.Properties"_s;

} // namespace

struct SessionWatch::Native {};

SessionWatch::SessionWatch(QObject* parent)
    : QObject(parent)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        // KDE's screen saver answers on both paths; GNOME's under its own name.
        const struct {
            QString path, interface;
        } savers[] = {
            {u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s},
            {u"/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s},
            {u"/org/gnome/ScreenSaver"_s, u"org.gnome.ScreenSaver"_s},
        };
        // From any sender rather than the name's owner: a screen saver that
        // starts or restarts after the program is heard at once (tracking the
        // owner of a name that appears later missed signals now and then), and
        // a signal that can only lock the window does no harm from elsewhere.
        for (const auto& saver : savers)
            session.connect(QString(), saver.path, saver.interface, u"ActiveChanged"_s, this,
                            SLOT(screenSaverActive(bool)));
    }

    QDBusConnection system = QDBusConnection::systemBus();
    if (!system.isConnected())
        return;
    system.connect(QString(), u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s,
                   u"PrepareForSleep"_s, this, SLOT(prepareForSleep(bool)));
    // The session's own object: its path is asked for without blocking, and
    // its signals are heard once it is known.
    QDBusMessage call = QDBusMessage::createMethodCall(login1, u"/org/freedesktop/login1"_s,
                                                       u"org.freedesktop.login1.Manager"_s, u"GetSessionByPID"_s);
    call << static_cast<uint>(::getpid());
    auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *done;
        if (reply.isError())
            return;
        const QString path = reply.value().path();
        QDBusConnection bus = QDBusConnection::systemBus();
        bus.connect(QString(), path, login1Session, u"Lock"_s, this, SLOT(sessionLocked()));
        bus.connect(QString(), path, properties, u"PropertiesChanged"_s, this,
                    SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    });
}

void SessionWatch::attachWindow(quintptr) {}

void SessionWatch::screenSaverActive(bool active)
{
    if (active)
        emit screenLocked();
}

void SessionWatch::sessionLocked()
{
    emit screenLocked();
}

void SessionWatch::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == login1Session && changed.value(u"LockedHint"_s).toBool())
        emit screenLocked();
}

void SessionWatch::prepareForSleep(bool sleeping)
{
    if (sleeping)
        emit screenLocked();
}

#endif

SessionWatch::~SessionWatch() = default;

} // namespace flirtdex::platform
