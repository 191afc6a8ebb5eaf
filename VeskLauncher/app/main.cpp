// The tray application's entry: one per session (a later start hands its request to the
// running one and ends) and one per data folder (a second start on it, without a bus to hand
// over on, says so and ends), no window keeps it alive, Quit or a termination signal ends it,
// and every store is written on the way out. The arguments are read before anything starts,
// and a request for the running copy goes out before any window is made, any display
// connection opened or any store read. In a Wayland session with Xwayland the windows run
// through Xwayland.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "app/app_delegate.hpp"
#include "app/command_line.hpp"
#include "app/desktop_services.hpp"
#include "app/instance_lock.hpp"
#include "app/qt_arguments.hpp"
#include "app/quit_signals.hpp"
#include "app/reopen_service.hpp"
#include "foundation/standard_error.hpp"
#include "platform/activation_token.hpp"
#include "platform/display_session.hpp"
#include "platform/qt/qt_alerts.hpp"
#include "ui/vesk_logo_view.hpp"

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
  switch (line.kind) {
    case vesk::CommandLine::Kind::printHelp: std::fputs(vesk::usageText().c_str(), stdout); return 0;
    case vesk::CommandLine::Kind::printVersion: std::fputs(vesk::versionLine().c_str(), stdout); return 0;
    case vesk::CommandLine::Kind::wrongUsage:
      vesk::printErrorLine("VeskLauncher: " + line.problem);
      std::fputs(vesk::usageText().c_str(), stderr);
      return 2;
    case vesk::CommandLine::Kind::run: break;
  }
  line.request.activation = vesk::ActivationToken::ofThisProcess();
  // Any copy running takes the request before this one makes a window or opens the display:
  // a key of the desktop's bound to "VeskLauncher --toggle" shows the panel at once.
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

  const auto environment = vesk::SessionEnvironment::ofThisProcess();
  const vesk::SessionKind session = vesk::sessionKindOf(environment);
  const std::string cannot = vesk::whatCannotWork(session);
  if (!cannot.empty()) vesk::printErrorLine("Vesk Launcher: " + cannot);
  if (session == vesk::SessionKind::noDisplay && !line.platform && !environment.qtPlatform) return 1;
  // Qt is given the program's name and the platform to run the windows on, as arguments:
  // what the launcher starts inherits no choice of ours.
  std::vector<std::string> qtArguments =
      vesk::qtArgumentsFor(argc > 0 ? argv[0] : "VeskLauncher", line.platform, environment);
  std::vector<char*> qtArgv;
  for (std::string& argument : qtArguments) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArguments.size());

  vesk::QuitSignals::install();
  QApplication application(qtArgc, qtArgv.data());
  QApplication::setApplicationName("Vesk Launcher");
  QApplication::setDesktopFileName(vesk::kDesktopFileID);
  QApplication::setWindowIcon(vesk::veskLogoIcon());
  QApplication::setQuitOnLastWindowClosed(false);

  vesk::AppDelegate* running = nullptr;
  vesk::ReopenService reopen;
  auto claim = reopen.claim([&running](const vesk::LaunchRequest& request) {
    if (running) running->handleRequest(request);
  });
  // Another copy took the name since this one asked.
  if (claim == vesk::ReopenService::Claim::taken) {
    if (vesk::askRunningCopy(line.request) == vesk::RunningCopyAnswer::answered) return 0;
    vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
    return 1;
  }
  vesk::QuitSignals::connect(application);

  vesk::Paths::DataFolderChoice data = vesk::Paths::chooseDataDirectory();
  vesk::QtAlerts alerts;
  auto instance = vesk::claimDataFolder(data.folder, alerts);
  if (!instance) return 1;
  vesk::DesktopServices desktop(data);
  vesk::AppDelegate delegate(desktop.services());
  running = &delegate;
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
  delegate.applicationDidFinishLaunching();
  // The first copy does itself what a later start would have asked of it, once the event loop runs.
  if (line.request.kind != vesk::LaunchRequest::Kind::reopen) {
    QMetaObject::invokeMethod(
        &application, [&delegate, request = line.request] { delegate.handleRequest(request); }, Qt::QueuedConnection);
  }
  int status = QApplication::exec();
  running = nullptr;
  return status;
}
