#include "platform/terminal.h"

#include <iterator>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <cstdio>
#include <termios.h>
#endif

namespace flirtdex::platform {

#ifdef _WIN32

namespace {

// The console input whose echo is off while a secret is read, and its mode
// before. Ctrl-C or a closed console window would end the program with the
// console still not echoing: the handler puts the mode back first, then lets
// the ending go on.
HANDLE hiddenInput = INVALID_HANDLE_VALUE;
DWORD shownMode = 0;

BOOL WINAPI restoreEcho(DWORD)
{
    if (hiddenInput != INVALID_HANDLE_VALUE)
        SetConsoleMode(hiddenInput, shownMode);
    return FALSE;
}

} // namespace

std::optional<QString> readSecretFromTerminal(const QString& prompt)
{
    HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) {
        if (in != INVALID_HANDLE_VALUE)
            CloseHandle(in);
        if (out != INVALID_HANDLE_VALUE)
            CloseHandle(out);
        return std::nullopt;
    }
    const std::wstring promptText = prompt.toStdWString();
    DWORD written = 0;
    WriteConsoleW(out, promptText.c_str(), DWORD(promptText.size()), &written, nullptr);
    DWORD mode = 0;
    GetConsoleMode(in, &mode);
    shownMode = mode;
    hiddenInput = in;
    SetConsoleCtrlHandler(restoreEcho, TRUE);
    SetConsoleMode(in, (mode & ~DWORD(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT);
    std::wstring line;
    wchar_t c = 0;
    DWORD read = 0;
    bool ok = false;
    while (ReadConsoleW(in, &c, 1, &read, nullptr) && read == 1) {
        if (c == L'\n') {
            ok = true;
            break;
        }
        if (c != L'\r')
            line.push_back(c);
    }
    SetConsoleMode(in, mode);
    SetConsoleCtrlHandler(restoreEcho, FALSE);
    hiddenInput = INVALID_HANDLE_VALUE;
    WriteConsoleW(out, L"\r\n", 2, &written, nullptr);
    CloseHandle(in);
    CloseHandle(out);
    if (!ok && line.empty())
        return std::nullopt;
    QString result = QString::fromStdWString(line);
    SecureZeroMemory(line.data(), line.size() * sizeof(wchar_t));
    return result;
}

#else

namespace {

// The terminal whose echo is off while a secret is read, and its settings
// before. A signal that ends the program (Ctrl-C, a hang-up, a kill) would
// leave the user's shell without echo: the handler puts the settings back,
// then lets the signal do what it did before.
volatile std::sig_atomic_t hiddenFd = -1;
termios shownSettings{};
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(endingSignals)]{};

extern "C" void restoreEchoAndRaise(int signal)
{
    if (hiddenFd >= 0)
        tcsetattr(hiddenFd, TCSANOW, &shownSettings);
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
        if (endingSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    raise(signal);
}

// Echo off from construction to destruction, and back on whatever way out
// (a line, the end of input, an exception, a signal).
class HiddenEcho {
public:
    explicit HiddenEcho(int fd)
    {
        if (tcgetattr(fd, &shownSettings) != 0)
            return;
        _fd = fd;
        struct sigaction action{};
        action.sa_handler = restoreEchoAndRaise;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &action, &previousActions[i]);
        hiddenFd = fd;
        termios hidden = shownSettings;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        hidden.c_lflag |= ECHONL;
        tcsetattr(fd, TCSAFLUSH, &hidden);
    }
    ~HiddenEcho()
    {
        if (_fd < 0)
            return;
        tcsetattr(_fd, TCSAFLUSH, &shownSettings);
        hiddenFd = -1;
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &previousActions[i], nullptr);
    }
    HiddenEcho(const HiddenEcho&) = delete;
    HiddenEcho& operator=(const HiddenEcho&) = delete;

private:
    int _fd = -1;
};

} // namespace

std::optional<QString> readSecretFromTerminal(const QString& prompt)
{
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    std::optional<HiddenEcho> hidden(std::in_place, fileno(tty));
    std::fputs(prompt.toLocal8Bit().constData(), tty);
    std::fflush(tty);
    std::string line;
    int c = 0;
    bool ended = false;
    while ((c = std::fgetc(tty)) != EOF) {
        if (c == '\n') {
            ended = true;
            break;
        }
        line.push_back(char(c));
    }
    hidden.reset();
    std::fclose(tty);
    if (!ended && line.empty())
        return std::nullopt;
    QString result = QString::fromLocal8Bit(line);
    line.assign(line.size(), '\0');
    return result;
}

#endif

} // namespace flirtdex::platform
