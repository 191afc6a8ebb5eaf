#pragma once
// The process that stands between a program and one script it runs, so that nothing the
// script starts outlives it. The guard is a child subreaper: whatever the script leaves
// behind, in its process group or out of it (setsid), stays below the guard, which ends it
// all (SIGTERM, then SIGKILL after the grace) once the script has exited or the run is
// stopped, reaps it, and only then exits. A program that starts scripts so never adopts
// their orphans, and programs it launches otherwise are left alone. Used by `execute` only.
#include <sys/types.h>

namespace vesk {

// Everything the guard needs, made ready before the fork: the guard allocates nothing.
struct GuardedScript {
  const char* executable = nullptr;
  char* const* arguments = nullptr;        // argv, ending in nullptr
  char* const* environment = nullptr;      // envp, ending in nullptr
  const char* workingDirectory = nullptr;  // nullptr: the current folder
  int standardOutput = -1;                 // write ends the script prints to
  int standardError = -1;
  int report = -1;   // write end: the script's end (a GuardReport) comes here once
  int control = -1;  // read end: end-of-file stops the script (its writer closed or gone)
  double killGraceSeconds = 2.0;
};

// How the script ended, as the guard tells it.
struct GuardReport {
  enum Kind : int { exited, signalled, notStarted };
  Kind kind = exited;
  int value = 0;  // the exit status, the signal's number or the error of the start
};

// Forks the guard, which starts the script. Returns the guard's process id, or -1 with
// errno set. The caller closes its copies of the guard's descriptors afterwards.
pid_t startGuard(const GuardedScript& script);

}  // namespace vesk
