#pragma once
// What `VeskLauncher` was started to do, read from its arguments before anything else starts:
// print the usage or the version, or ask the running copy (or this one, when it is the first)
// to show, toggle or quit. Plain values and functions: any thread.
#include <optional>
#include <string>
#include <vector>

#include "platform/activation_token.hpp"

namespace vesk {

// A request to the running copy of the application, made by a later start.
struct LaunchRequest {
  enum class Kind {
    reopen,    // no option: bring the launcher forward, as a second start always has
    toggle,    // show the launcher, or hide it when it is in front
    show,      // show the launcher, with `query` typed into it when there is one
    settings,  // open the settings window
    quit       // end the running copy
  };
  Kind kind = Kind::reopen;
  std::optional<std::string> query;
  // The token of the user's action that started the asking process, which lets the running
  // copy's window take the keyboard; set from the asking process's environment.
  ActivationToken activation;

  bool operator==(const LaunchRequest&) const = default;
};

struct CommandLine {
  enum class Kind {
    run,           // start, or hand `request` to the running copy
    printHelp,     // the usage on standard output, status 0
    printVersion,  // the version on standard output, status 0
    wrongUsage     // `problem` and the usage on standard error, status 2, nothing started
  };
  Kind kind = Kind::run;
  LaunchRequest request;
  // The Qt platform the user named with "-platform NAME", which the application's own choice
  // never overrides.
  std::optional<std::string> platform;
  std::string problem;

  bool operator==(const CommandLine&) const = default;
};

// Reads the arguments after the program's name.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// The options and what they do, one per line, for --help and a wrong use.
std::string usageText();

// What --version prints: the program's name and version, and its licence, a line each.
std::string versionText();

// Prints what `line` asks to see without starting anything (the usage, the version, or a
// wrong use's problem and the usage) and gives the program's exit status; nothing for a line
// that runs the launcher.
std::optional<int> printWhatWasAsked(const CommandLine& line);

}  // namespace vesk
