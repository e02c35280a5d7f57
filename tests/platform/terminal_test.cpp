// The secret prompt on a pseudo-terminal: echo is off while it reads, and on
// again however the read ends, a Ctrl-C and a kill included.
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace flirtdex {
namespace {

using namespace Qt::StringLiterals;

// How the read is brought to its end. The test switches on it twice: once to cause the end, once
// to check how the child ended.
enum class End { Line, CtrlC, Kill };

struct Case {
    const char* name;
    End end;
};

class SecretPrompt : public ::testing::TestWithParam<Case> {};

// Also false when the settings cannot be read.
bool echoOn(int fd)
{
    termios settings{};
    return tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

// Reads the terminal's output until it holds text (at most 10 seconds).
bool waitForOutput(int master, const std::string& text)
{
    std::string seen;
    // Up to 100 rounds of at most 100 ms. Output is gathered over the rounds, so a text split
    // between two reads is still found.
    for (int i = 0; i < 100 && seen.find(text) == std::string::npos; ++i) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, std::size_t(n));
    }
    return seen.find(text) != std::string::npos;
}

TEST_P(SecretPrompt, LeavesTheEchoOn)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(echoOn(slave));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The pseudo-terminal becomes the child's controlling terminal (/dev/tty).
        setsid();
        // Only a session leader without a controlling terminal can take one, so setsid() has to
        // come first.
        ioctl(slave, TIOCSCTTY, 0);
        const auto line = platform::readSecretFromTerminal(u"PIN: "_s);
        // _exit() keeps the forked copy from running the test program's own cleanup.
        _exit(line && *line == u"1234"_s ? 0 : 3);
    }
    // The prompt is the sign that the child is reading; looking at the echo earlier would race
    // with it.
    ASSERT_TRUE(waitForOutput(master, "PIN: "));
    EXPECT_FALSE(echoOn(slave));
    switch (GetParam().end) {
    case End::Line:
        ASSERT_EQ(write(master, "1234\n", 5), 5);
        break;
    case End::CtrlC:
        // Byte 3 is Ctrl-C: the terminal turns it into SIGINT, here in the middle of a half-typed
        // line.
        ASSERT_EQ(write(master, "12\x03", 3), 3);
        break;
    case End::Kill:
        kill(child, SIGTERM);
        break;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    switch (GetParam().end) {
    case End::Line:
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        break;
    case End::CtrlC:
        // The child must die of the signal itself; an ordinary exit after restoring the echo would
        // fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
        break;
    case End::Kill:
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        break;
    }
    // The parent's own descriptor keeps the terminal readable after the child is gone.
    EXPECT_TRUE(echoOn(slave));
    close(master);
    close(slave);
}

INSTANTIATE_TEST_SUITE_P(Ends, SecretPrompt,
                         ::testing::Values(Case{"Line", End::Line}, Case{"CtrlC", End::CtrlC},
                                           Case{"Kill", End::Kill}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace flirtdex
