// A terminal's hidden prompt told from its pseudo-terminal: a line read without echo is one, a
// program reading key by key is not; the terminals a process holds are found in /proc, a
// process is told from a later one with its id, and a look leaves no end of the terminal open
// behind it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/hidden_terminal_prompts.hpp"

namespace vesk {
namespace {

// A pseudo-terminal of the test's own: the controlling side held, its terminal side set as a
// program on it would set it and then closed, as the shell's is to the launcher.
struct PseudoTerminal {
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) name = ::ptsname(master);
  }
  ~PseudoTerminal() {
    if (master >= 0) ::close(master);
  }
  // Sets the line's echo and canonical mode; false when the terminal side cannot be set.
  bool set(bool echo, bool canonical) const {
    const int terminal = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    bool done = terminal >= 0 && ::tcgetattr(terminal, &settings) == 0;
    settings.c_lflag = echo ? settings.c_lflag | ECHO : settings.c_lflag & ~tcflag_t{ECHO};
    settings.c_lflag = canonical ? settings.c_lflag | ICANON : settings.c_lflag & ~tcflag_t{ICANON};
    done = done && ::tcsetattr(terminal, TCSANOW, &settings) == 0;
    if (terminal >= 0) ::close(terminal);
    return done;
  }
  int master = -1;
  std::string name;
};

TEST(HiddenTerminalPrompts, ALineReadWithoutEchoIsHiddenAndRawKeysAreNot) {
  PseudoTerminal pty;
  ASSERT_FALSE(pty.name.empty());
  const struct {
    const char* what;
    bool echo;
    bool canonical;
    bool hidden;
  } cases[] = {
      {"a shell's line", true, true, false},
      {"read -s, sudo, passwd", false, true, true},
      {"an editor or a pager (raw)", false, false, false},
      {"keys read one by one, shown", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    termios settings{};
    settings.c_lflag = (c.echo ? ECHO : 0) | (c.canonical ? ICANON : 0) | ISIG;
    EXPECT_EQ(readsHiddenLine(settings), c.hidden);
    ASSERT_TRUE(pty.set(c.echo, c.canonical));
    EXPECT_EQ(anyReadsHiddenLine({pty.name}), c.hidden);
  }
}

TEST(HiddenTerminalPrompts, AnyTerminalOfSeveralAskingCounts) {
  PseudoTerminal shell, prompt;
  ASSERT_TRUE(shell.set(true, true));
  ASSERT_TRUE(prompt.set(false, true));
  EXPECT_TRUE(anyReadsHiddenLine({shell.name, prompt.name}));
  EXPECT_FALSE(anyReadsHiddenLine({shell.name}));
  EXPECT_FALSE(anyReadsHiddenLine({"/dev/pts/999999", shell.name}));
  EXPECT_FALSE(anyReadsHiddenLine({}));
}

TEST(HiddenTerminalPrompts, TheTerminalsAProcessHoldsAreFoundInProc) {
  PseudoTerminal first, second;
  ASSERT_FALSE(first.name.empty());
  ASSERT_FALSE(second.name.empty());
  const std::vector<std::string> held = pseudoTerminalsHeldBy(::getpid());
  EXPECT_NE(std::find(held.begin(), held.end(), first.name), held.end());
  EXPECT_NE(std::find(held.begin(), held.end(), second.name), held.end());
  EXPECT_TRUE(pseudoTerminalsHeldBy(0).empty());
  EXPECT_TRUE(pseudoTerminalsHeldBy(-1).empty());
  if (::getuid() != 0) {
    EXPECT_TRUE(pseudoTerminalsHeldBy(1).empty()) << "init is another user's";
  }
}

// A process is told apart from a later one with its id by when it started: read twice, the
// same process reads the same; an ended one reads as none.
TEST(HiddenTerminalPrompts, AProcessIsToldByItsIdAndStart) {
  const ProcessIdentity self = processIdentity(::getpid());
  EXPECT_EQ(self.pid, ::getpid());
  EXPECT_GT(self.started, 0u);
  EXPECT_EQ(processIdentity(::getpid()), self);
  const pid_t child = ::fork();
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  const ProcessIdentity started = processIdentity(child);
  EXPECT_EQ(started.pid, child);
  EXPECT_GE(started.started, self.started);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(processIdentity(child), ProcessIdentity{});
  EXPECT_EQ(processIdentity(0), ProcessIdentity{});
}

// Kept open, the terminal side would keep the terminal from seeing its shell end: its
// controlling side reads the end (EIO) once no one has the terminal side open.
TEST(HiddenTerminalPrompts, ALookLeavesTheTerminalSideClosed) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.set(false, true));
  ASSERT_TRUE(anyReadsHiddenLine({pty.name}));
  const int flags = ::fcntl(pty.master, F_GETFL);
  ASSERT_EQ(::fcntl(pty.master, F_SETFL, flags | O_NONBLOCK), 0);
  char byte;
  EXPECT_EQ(::read(pty.master, &byte, 1), -1);
  EXPECT_EQ(errno, EIO);
}

}  // namespace
}  // namespace vesk
