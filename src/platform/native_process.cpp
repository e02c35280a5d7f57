/*
 * Starts a detached program, waits for a process by its id, moves files into place and compares
 * file names, with one half written for the Windows API and one for POSIX. No state is kept
 * between calls. Callers pass UTF-8 words; on Windows startProgram widens and quotes them into one
 * command line, and commandLineArguments splits and converts such a line back. There moveFile asks
 * heldOpen whether a failure is worth another attempt, while the POSIX half renames once.
 */
#include "platform/native_process.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace flirtdex::platform::native {

#ifdef _WIN32

bool waitForProcessExit(std::int64_t pid, std::chrono::milliseconds timeout)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return true;  // no such process any more
    // A timeout of zero only tests the state; running out of time gives WAIT_TIMEOUT and so false.
    const DWORD result = WaitForSingleObject(process, DWORD(timeout.count()));
    CloseHandle(process);
    return result == WAIT_OBJECT_0;
}

namespace {
std::wstring widen(const std::string& text)
{
    // The first call measures, the second fills. The length is passed explicitly, so no terminator
    // is counted; an empty text gives size 0 and an empty result.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size);
    return out;
}

// Quoting of one argument as the C runtime reads the command line back.
std::wstring quoted(const std::wstring& argument)
{
    std::wstring out = L"\"";
    // Backslashes are held back until the next character is known, because they are special only
    // in front of a quote.
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote: one backslash
        // and a quote become three backslashes and a quote. Elsewhere they stay as they are.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Trailing backslashes stand before the closing quote, so they are doubled; otherwise the last
    // would escape it and the next argument would run into this one.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}
} // namespace

bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder)
{
    std::wstring commandLine = quoted(program.wstring());
    for (const std::string& argument : arguments)
        commandLine += L" " + quoted(widen(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer.
    if (!CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP | DETACHED_PROCESS, nullptr, workingFolder.wstring().c_str(), &startup,
                        &info))
        return false;
    // Closing the handles does not end the new process.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

std::string programFileName()
{
    return "flirtdex.exe";
}

std::vector<std::string> commandLineArguments(int, char*[])
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    for (int i = 1; words && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
        // With length -1 the size includes the terminator: a two-byte letter gives 3, so the text
        // is made 2 long and the third byte written is the string's own end.
        std::string text(size_t(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, words[i], -1, text.data(), size, nullptr, nullptr);
        out.push_back(std::move(text));
    }
    LocalFree(words);
    return out;
}

bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    // About five seconds: long enough for a scanner to let go of a new file.
    constexpr int attempts = 50;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            error.clear();
            return true;
        }
        // Read at once, before another system call can replace the last error.
        error = std::error_code(int(GetLastError()), std::system_category());
        if (!heldOpen(error) || attempt == attempts)
            return false;
        // Reached after every failed attempt but the last: 49 pauses of 100 ms, 4.9 seconds in
        // all.
        Sleep(100);
    }
}

bool heldOpen(const std::error_code& error)
{
    // Numbers mean different things in other categories: 5 is access denied here but an I/O error
    // among the generic codes.
    if (error.category() != std::system_category())
        return false;
    const DWORD code = DWORD(error.value());
    return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED || code == ERROR_LOCK_VIOLATION;
}

bool sameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep bytes above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

#else

namespace {
bool isRunning(pid_t pid)
{
    // Signal 0 sends nothing and only probes the id. A refusal for lack of rights still means that
    // the process exists.
    if (kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    // A child that ended but was not yet collected by its parent still has an id.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (stat && std::getline(stat, line)) {
        // The name in parentheses may itself contain one, so the last is searched: in "42 (a) b) Z
        // 1" it is at index 8 and the state at 10.
        const auto close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
            return false;
    }
    return true;
}
} // namespace

bool waitForProcessExit(std::int64_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Checked before the deadline, so even a zero timeout recognises a process that has already
    // ended.
    while (isRunning(pid_t(pid))) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder)
{
    // argv points into these strings, so words must not change after argv is filled. Both are
    // built before the fork, leaving the child nothing to allocate.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The exec result travels back through a pipe that closes on a successful exec.
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(status[0]);
        close(status[1]);
        return false;
    }
    if (child == 0) {
        // Detach twice so the program belongs to no one and leaves no zombie.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild < 0 ? 1 : 0);
        if (chdir(workingFolder.c_str()) == 0)
            execv(argv[0], argv.data());
        // Reached only when chdir or execv failed; errno is saved before write can change it.
        const int error = errno;
        (void)!write(status[1], &error, sizeof error);
        // _exit skips the exit handlers and stream buffers copied from the caller.
        _exit(127);
    }
    // The parent's own write end must be closed, or the read below would never see the end of the
    // pipe.
    close(status[1]);
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    int error = 0;
    // Waits until the grandchild's exec closes the pipe (0 bytes) or its error number arrives.
    const ssize_t got = read(status[0], &error, sizeof error);
    close(status[0]);
    // The exit status is needed too: when the second fork fails, the pipe also closes with nothing
    // written.
    return WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 && got == 0;
}

std::string programFileName()
{
    return "flirtdex";
}

std::vector<std::string> commandLineArguments(int argc, char* argv[])
{
    // With argc 0 the start stays at argv, giving an empty list instead of a range that begins
    // past its end.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    std::filesystem::rename(from, to, error);
    return !error;
}

bool heldOpen(const std::error_code&)
{
    return false;  // an open file never keeps a rename from happening here
}

bool sameName(const std::string& a, const std::string& b)
{
    return a == b;
}

#endif

} // namespace flirtdex::platform::native
