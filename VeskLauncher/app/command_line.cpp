#include "app/command_line.hpp"

#include <string_view>

#include "settings/window/app_version.hpp"

namespace vesk {

namespace {

CommandLine wrong(std::string problem) {
  return CommandLine{.kind = CommandLine::Kind::wrongUsage, .problem = std::move(problem)};
}

CommandLine asking(LaunchRequest::Kind kind, std::optional<std::string> query = std::nullopt) {
  return CommandLine{.request = LaunchRequest{.kind = kind, .query = std::move(query)}};
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return CommandLine{};
  const std::string_view option = arguments.front();
  std::size_t used = 1;
  CommandLine line;
  if (option == "--help" || option == "-h") {
    line.kind = CommandLine::Kind::printHelp;
  } else if (option == "--version") {
    line.kind = CommandLine::Kind::printVersion;
  } else if (option == "--toggle") {
    line = asking(LaunchRequest::Kind::toggle);
  } else if (option == "--settings") {
    line = asking(LaunchRequest::Kind::settings);
  } else if (option == "--quit") {
    line = asking(LaunchRequest::Kind::quit);
  } else if (option == "--show") {
    // The text is taken as it is, even when it starts with "-": "-5+3" is a sum to work out.
    if (arguments.size() > 1) {
      line = asking(LaunchRequest::Kind::show, arguments[1]);
      used = 2;
    } else {
      line = asking(LaunchRequest::Kind::show);
    }
  } else if (option.starts_with("--show=")) {
    line = asking(LaunchRequest::Kind::show, std::string(option.substr(7)));
  } else if (option.starts_with('-')) {
    return wrong("unknown option '" + std::string(option) + "'");
  } else {
    return wrong("unexpected argument '" + std::string(option) + "'");
  }
  if (arguments.size() > used) {
    return wrong("unexpected argument '" + arguments[used] + "' after " + std::string(option));
  }
  return line;
}

std::string usageText() {
  return "Usage: VeskLauncher [OPTION]\n"
         "A keyboard launcher that lives in the tray. Without an option it starts, or brings\n"
         "the launcher of the copy that is already running forward.\n"
         "\n"
         "  --toggle       show the launcher, or hide it when it is in front\n"
         "  --show [TEXT]  show the launcher, with TEXT typed into it\n"
         "  --settings     open the settings window\n"
         "  --quit         end the running copy\n"
         "  -h, --help     print this help and exit\n"
         "  --version      print the version and exit\n"
         "\n"
         "--toggle, --show and --settings start the launcher first when it is not running.\n";
}

std::string versionLine() { return "VeskLauncher " + appVersion() + "\n"; }

}  // namespace vesk
