#include "platform/graphics.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QFile>
#include <QQuickWindow>

#include <cstdio>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace flirtdex::platform {

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The toolkit's X11 code ends the process when the driver has no matching
// configuration ("Could not initialize GLX") instead of reporting a failed
// context, so the question is asked in a child process: it connects to the
// display, makes a context current and tells by its exit status.
bool openGlWorks(int argc, char* argv[])
{
    const pid_t child = fork();
    if (child < 0)
        return true;  // no way to ask; the toolkit's own path decides
    if (child == 0) {
        const rlimit noCoreFile{0, 0};  // the toolkit's end is an abort
        setrlimit(RLIMIT_CORE, &noCoreFile);
        if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        int childArgc = argc;
        const QGuiApplication app(childArgc, argv);
        QOpenGLContext context;
        QOffscreenSurface surface;
        bool works = context.create();
        if (works) {
            surface.setFormat(context.format());
            surface.create();
            works = surface.isValid() && context.makeCurrent(&surface);
        }
        _exit(works ? 0 : 1);
    }
    // A driver that hangs counts as none.
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
// The GLX vendor libraries that the OpenGL dispatch loads for a real
// driver: Mesa's (the open drivers, and the software rasteriser under a
// virtual display) and NVIDIA's. Only where neither is found is the
// question asked in a child process.
bool hasOpenGlDriver()
{
    for (const char* vendor : {"libGLX_mesa.so.0", "libGLX_nvidia.so.0"}) {
        if (void* library = dlopen(vendor, RTLD_LAZY | RTLD_LOCAL)) {
            dlclose(library);
            return true;
        }
    }
    return false;
}
#else
// Elsewhere the toolkit draws through the system's own graphics interface,
// which every machine has.
bool openGlWorks(int, char*[])
{
    return true;
}
bool hasOpenGlDriver()
{
    return true;
}
#endif

} // namespace

bool reportMissingDisplay()
{
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt). Start ohne Bildschirm: "
                   "xvfb-run -a ./flirtdex\n", stderr);
        return true;
    }
#endif
    return false;
}

bool chooseQuickRenderer(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND") || !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        return false;
    // A machine with an OpenGL driver of its own needs no question asked:
    // the child process costs about 45 ms of every start.
    if (hasOpenGlDriver() || openGlWorks(argc, argv))
        return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    std::fputs("OpenGL ist nicht verfügbar: Kavalor Flirtdex zeichnet ohne Grafiktreiber.\n", stderr);
    return true;
}

void useShippedFontsWhereNoneAre(const QString& programFolder)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString shipped = programFolder + u"/fonts/fonts.conf";
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || QFile::exists(QStringLiteral("/etc/fonts/fonts.conf"))
        || !QFile::exists(shipped))
        return;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(shipped));
#else
    Q_UNUSED(programFolder)
#endif
}

} // namespace flirtdex::platform
