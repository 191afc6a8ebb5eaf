#pragma once
// Whether a terminal emulator of this user on this machine reads a line without showing it, as
// sudo, passwd and `read -s` do: told from the pseudo-terminals its process holds (/proc) and
// their settings. Reads the file system: any thread but the main one.
#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

namespace vesk {

// A line read without echo: the echo off while the line is read whole (canonical mode). A
// program that reads key by key (an editor, a pager) turns both off and asks for no password.
bool readsHiddenLine(const termios& settings);

// The pseudo-terminals (/dev/pts/N) whose controlling side `pid` holds open; none when the
// process is gone or is another user's.
std::vector<std::string> pseudoTerminalsHeldBy(pid_t pid);

// True when one of `terminals` reads a hidden line now. Each is opened without becoming this
// process's terminal, asked and closed at once: kept open, its terminal would not see its shell
// end.
bool anyReadsHiddenLine(const std::vector<std::string>& terminals);

}  // namespace vesk
