// The program users run: VeskLauncher on PATH, named by the desktop's shortcut, the menu entry
// and the login item. It reads the arguments, hands the request to the running copy through
// its socket (request_socket.hpp) and ends; when no copy answers there it becomes the
// application (program_folders.hpp says where that is), in this same process, which asks on
// the session bus in turn. It is linked statically and loads no library at all: a key of the
// desktop's bound to "VeskLauncher --toggle" shows the panel in a few milliseconds, and the
// first start costs the application next to nothing.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/request_socket.hpp"
#include "foundation/standard_error.hpp"
#include "foundation/usual_data_folder.hpp"
#include "platform/activation_token.hpp"
#include "platform/program_folders.hpp"

int main(int argc, char** argv) {
  auto line = vesk::readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (auto status = vesk::printWhatWasAsked(line)) return *status;
  line.request.activation = vesk::ActivationToken::ofThisProcess();
  // The data folder as the environment names it. This program reads no password database (it
  // is linked statically, and a lookup would load the system's NSS modules into it): without
  // HOME it asks nothing here, and the application finds the running copy on the session bus.
  const char* home = std::getenv("HOME");
  const auto dataFolder = vesk::Paths::usualDataDirectoryFrom(std::getenv("XDG_DATA_HOME"), home ? home : "");
  if (const auto socket = vesk::requestSocketOfThisSession(dataFolder)) {
    const vesk::SocketAnswer answer = vesk::askThroughRequestSocket(line.request, *socket);
    switch (answer.kind) {
      case vesk::SocketAnswer::Kind::answered: return 0;
      case vesk::SocketAnswer::Kind::silent:
        vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
        return 1;
      case vesk::SocketAnswer::Kind::refused:
        vesk::printErrorLine("Vesk Launcher: the running copy turned the request away: " + answer.problem);
        return 1;
      case vesk::SocketAnswer::Kind::nobody: break;
    }
  }
  // The application takes this process over with the same arguments and environment, so the
  // activation token and the desktop's start-up notice reach its first window. It hands the
  // request over on the session bus when a copy runs that this socket did not reach (one of
  // an earlier version, or one using another data folder in this session), and --quit ends
  // there without a window.
  const std::filesystem::path self = vesk::thisExecutable();
  const std::filesystem::path application = vesk::applicationProgramOf(self.empty() ? argv[0] : self);
  ::execv(application.c_str(), argv);
  vesk::printErrorLine("Vesk Launcher: cannot start " + application.string() + ": " + std::strerror(errno));
  return 1;
}
