/*
 * Reads a hidden line directly from the console or controlling terminal. Both variants open the
 * device, save its mode, switch echo off, show the prompt, collect characters up to the line break
 * and restore the saved mode before closing. Input that ends before any character was read gives
 * nothing, whereas just pressing Enter gives an empty text.
 */
#include "platform/terminal.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <termios.h>
#endif

namespace flirtdex::platform {

#ifdef _WIN32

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
    // Line input makes the console deliver text only after Enter, so Backspace edits the line
    // before the loop sees it.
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
        // Enter arrives as "\r\n"; the "\r" is dropped here and the "\n" ends the loop.
        if (c != L'\r')
            line.push_back(c);
    }
    SetConsoleMode(in, mode);
    WriteConsoleW(out, L"\r\n", 2, &written, nullptr);
    CloseHandle(in);
    CloseHandle(out);
    if (!ok && line.empty())
        return std::nullopt;
    return QString::fromStdWString(line);
}

#else

std::optional<QString> readSecretFromTerminal(const QString& prompt)
{
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    const int fd = fileno(tty);
    termios saved{};
    const bool canHide = tcgetattr(fd, &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        // Still echoes the line break itself, so later output starts on a new line. The Windows
        // variant writes that break by hand.
        hidden.c_lflag |= ECHONL;
        // TCSAFLUSH also discards input typed before the prompt, so it cannot become part of the
        // answer.
        tcsetattr(fd, TCSAFLUSH, &hidden);
    }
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
    if (canHide)
        tcsetattr(fd, TCSAFLUSH, &saved);
    std::fclose(tty);
    if (!ended && line.empty())
        return std::nullopt;
    QString result = QString::fromLocal8Bit(line);
    line.assign(line.size(), '\0');
    return result;
}

#endif

} // namespace flirtdex::platform
