// The program users run: VeskLauncher on PATH, named by the desktop's shortcut, the menu entry
// and the login item. It reads the arguments, hands the request to the running copy and ends;
// only when no copy runs does it become the application (program_folders.hpp says where that
// is), in this same process. It loads QtCore and QtDBus alone, so that a key of the desktop's
// bound to "VeskLauncher --toggle" shows the panel without first loading the window libraries.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/command_line.hpp"
#include "app/running_copy.hpp"
#include "foundation/standard_error.hpp"
#include "platform/activation_token.hpp"
#include "platform/program_folders.hpp"

namespace {

// Qt closes the asking connection in a thread of its own, after askRunningCopyFirst has
// returned: a start that ends having asked ends at once, so that the close does not race the
// program's static destructors.
[[noreturn]] void endNow(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv) {
  auto line = vesk::readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (auto status = vesk::printWhatWasAsked(line)) return *status;
  line.request.activation = vesk::ActivationToken::ofThisProcess();
  {
    int bareArgc = argc > 0 ? 1 : 0;
    QCoreApplication bare(bareArgc, argv);
    switch (vesk::askRunningCopyFirst(line.request)) {
      case vesk::RunningCopyAnswer::answered: endNow(0);
      case vesk::RunningCopyAnswer::silent:
        vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
        endNow(1);
      case vesk::RunningCopyAnswer::noBus:
        if (line.request.kind != vesk::LaunchRequest::Kind::quit) break;
        vesk::printErrorLine("Vesk Launcher: there is no session bus, so no running copy can be reached");
        endNow(1);
      case vesk::RunningCopyAnswer::nobody: break;
    }
    // Quitting starts nothing.
    if (line.request.kind == vesk::LaunchRequest::Kind::quit) endNow(0);
  }
  // The application takes this process over with the same arguments and environment, so the
  // activation token and the desktop's start-up notice reach its first window.
  const std::filesystem::path self = vesk::thisExecutable();
  const std::filesystem::path application = vesk::applicationProgramOf(self.empty() ? argv[0] : self);
  ::execv(application.c_str(), argv);
  vesk::printErrorLine("Vesk Launcher: cannot start " + application.string() + ": " + std::strerror(errno));
  endNow(1);
}
