#pragma once
// Whether a terminal emulator of this user on this machine reads a line without showing it, as
// sudo, passwd and `read -s` do: told from the pseudo-terminals its process holds (/proc) and
// their settings. Reads the file system: any thread but the main one.
#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

// A line read without echo: the echo off while the line is read whole (canonical mode). A
// program that reads key by key (an editor, a pager) turns both off and asks for no password.
bool readsHiddenLine(const termios& settings);

// A process told apart from any later one given its id once it ends: the id and when the
// process started. An identity read again equals the earlier one only while it is the same
// process.
struct ProcessIdentity {
  pid_t pid = 0;              // 0: no process
  std::uint64_t started = 0;  // clock ticks from boot to its start (/proc/PID/stat)
  bool operator==(const ProcessIdentity&) const = default;
};
// The identity of the process `pid` now; none (pid 0) when there is no such process.
ProcessIdentity processIdentity(pid_t pid);

// The pseudo-terminals (/dev/pts/N) whose controlling side `pid` holds open; none when the
// process is gone or is another user's.
std::vector<std::string> pseudoTerminalsHeldBy(pid_t pid);

// True when one of `terminals` reads a hidden line now. Each is opened without becoming this
// process's terminal, asked and closed at once: kept open, its terminal would not see its shell
// end.
bool anyReadsHiddenLine(const std::vector<std::string>& terminals);

}  // namespace vesk
