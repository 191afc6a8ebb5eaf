/*
 * Turns the arguments after the program's name into one CommandLine value, and prints the answers
 * that need no launcher. readCommandLine moves an index forward through the arguments: an optional
 * platform pair, one option, then the platform pair if it has not come yet. A mistake yields a
 * wrongUsage line, so `kind` has to be looked at before the request. printWhatWasAsked acts on
 * that kind and gives an exit status, or nothing when the launcher is to run.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "foundation/standard_error.hpp"
#include "settings/window/app_version.hpp"

namespace vesk {

namespace {

// Starts from a fresh value, so a platform or request read before the mistake is dropped.
CommandLine wrong(std::string problem) {
  return CommandLine{.kind = CommandLine::Kind::wrongUsage, .problem = std::move(problem)};
}

LaunchRequest asking(LaunchRequest::Kind kind, std::optional<std::string> query = std::nullopt) {
  return LaunchRequest{.kind = kind, .query = std::move(query)};
}

bool isPlatformOption(std::string_view argument) { return argument == "-platform" || argument == "--platform"; }

// Reads Qt's "-platform NAME" at `at` into `line`, when it is there; `at` moves past it.
void readPlatform(const std::vector<std::string>& arguments, std::size_t& at, CommandLine& line) {
  if (at >= arguments.size() || !isPlatformOption(arguments[at])) return;
  const std::string& option = arguments[at];
  // A word starting with "-" counts as the next option, not as a name: "-platform --toggle" is a
  // missing name. The size is checked first, as the later tests index `at + 1`.
  if (at + 1 >= arguments.size() || arguments[at + 1].empty() || arguments[at + 1].starts_with('-')) {
    line = wrong(option + " needs the name of a Qt platform, such as xcb or wayland");
    return;
  }
  line.platform = arguments[at + 1];
  at += 2;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Qt's "-platform NAME" may stand before or after the option, never inside it.
  std::size_t at = 0;
  readPlatform(arguments, at, line);
  // With nothing left to read, the defaults stand: "-platform xcb" alone is a plain start, a
  // reopen request with that platform.
  if (line.kind == CommandLine::Kind::wrongUsage || at >= arguments.size()) return line;
  const std::string_view option = arguments[at];
  // Index of the first argument not yet consumed; whatever remains from there at the end is an
  // error.
  std::size_t used = at + 1;
  if (option == "--help" || option == "-h") {
    line.kind = CommandLine::Kind::printHelp;
  } else if (option == "--version") {
    line.kind = CommandLine::Kind::printVersion;
  } else if (option == "--toggle") {
    line.request = asking(LaunchRequest::Kind::toggle);
  } else if (option == "--settings") {
    line.request = asking(LaunchRequest::Kind::settings);
  } else if (option == "--quit") {
    line.request = asking(LaunchRequest::Kind::quit);
  } else if (option == "--show") {
    // The text is taken as it is, even when it starts with "-": "-5+3" is a sum to work out.
    if (arguments.size() > used) {
      // Even a platform option is taken as text here: "--show -platform xcb" asks for "-platform",
      // and "xcb" is then unexpected.
      line.request = asking(LaunchRequest::Kind::show, arguments[used]);
      used += 1;
    } else {
      line.request = asking(LaunchRequest::Kind::show);
    }
  } else if (option.starts_with("--show=")) {
    // Skips the 7 characters of "--show="; with nothing after them the query is present but empty,
    // while a bare "--show" has none.
    line.request = asking(LaunchRequest::Kind::show, std::string(option.substr(7)));
  } else if (isPlatformOption(option)) {
    // Reached only after a first pair was read, since readPlatform consumes or rejects one at the
    // front.
    return wrong(std::string(option) + " was given twice");
  } else if (option.starts_with('-')) {
    return wrong("unknown option '" + std::string(option) + "'");
  } else {
    return wrong("unexpected argument '" + std::string(option) + "'");
  }
  // Skipped when a platform came first, so a second pair after the option is reported below as
  // unexpected.
  if (!line.platform) readPlatform(arguments, used, line);
  if (line.kind == CommandLine::Kind::wrongUsage) return line;
  if (arguments.size() > used) {
    return wrong("unexpected argument '" + arguments[used] + "' after " + std::string(option));
  }
  return line;
}

std::string usageText() {
  // Each option with what it does, the second and later lines of a description under the first.
  struct Option {
    std::string_view name;
    std::vector<std::string_view> lines;
  };
  const Option options[] = {
      {"--toggle", {"show the launcher, or hide it when it is in front"}},
      {"--show [TEXT]", {"show the launcher, with TEXT typed into it"}},
      {"--settings", {"open the settings window"}},
      {"--quit", {"end the running copy"}},
      {"-h, --help", {"print this help and exit"}},
      {"--version", {"print the version and the licence and exit"}},
      {"-platform NAME",
       {"run the windows on Qt's platform NAME (xcb, wayland), not the", "one chosen for the session"}},
  };
  std::size_t width = 0;
  for (const Option& option : options) width = std::max(width, option.name.size());
  std::string text =
      "Usage: VeskLauncher [OPTION]\n"
      "A keyboard launcher that lives in the tray. Without an option it starts, or brings\n"
      "the launcher of the copy that is already running forward.\n"
      "\n";
  for (const Option& option : options) {
    std::string_view name = option.name;
    for (std::string_view line : option.lines) {
      // The longest name, "-platform NAME", makes `width` 14, so "--quit" gets 14 - 6 + 2 = 10
      // spaces and every description starts at column 18.
      text += "  " + std::string(name) + std::string(width - name.size() + 2, ' ') + std::string(line) + "\n";
      // Later lines of a description then get padding alone.
      name = "";
    }
  }
  return text + "\n--toggle, --show and --settings start the launcher first when it is not running.\n";
}

std::string versionText() { return "VeskLauncher " + appVersion() + "\nLicense " + appLicense() + "\n"; }

std::optional<int> printWhatWasAsked(const CommandLine& line) {
  switch (line.kind) {
    case CommandLine::Kind::printHelp: std::fputs(usageText().c_str(), stdout); return 0;
    case CommandLine::Kind::printVersion: std::fputs(versionText().c_str(), stdout); return 0;
    case CommandLine::Kind::wrongUsage:
      printErrorLine("VeskLauncher: " + line.problem);
      std::fputs(usageText().c_str(), stderr);
      return 2;
    case CommandLine::Kind::run: break;
  }
  return std::nullopt;
}

}  // namespace vesk
