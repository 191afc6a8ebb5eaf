// The tray application's entry: one per session (a later start hands its request to the
// running one and ends) and one per data folder (a second start on it, without a bus to hand
// over on, says so and ends), no window keeps it alive, Quit or a termination signal ends it,
// and every store is written on the way out. The arguments are read before anything starts,
// and a request for the running copy goes out before any window is made or any store read.
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QDBusConnectionInterface>

#include "app/app_delegate.hpp"
#include "app/command_line.hpp"
#include "app/desktop_services.hpp"
#include "app/instance_lock.hpp"
#include "app/quit_signals.hpp"
#include "app/reopen_service.hpp"
#include "foundation/standard_error.hpp"
#include "platform/qt/qt_alerts.hpp"
#include "ui/vesk_logo_view.hpp"

int main(int argc, char** argv) {
  const auto line = vesk::readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (line.kind) {
    case vesk::CommandLine::Kind::printHelp: std::fputs(vesk::usageText().c_str(), stdout); return 0;
    case vesk::CommandLine::Kind::printVersion: std::fputs(vesk::versionLine().c_str(), stdout); return 0;
    case vesk::CommandLine::Kind::wrongUsage:
      vesk::printErrorLine("VeskLauncher: " + line.problem);
      std::fputs(vesk::usageText().c_str(), stderr);
      return 2;
    case vesk::CommandLine::Kind::run: break;
  }
  // Qt's own options (-display, -platform, …) were refused above: it is given the name alone.
  int qtArgc = argc > 0 ? 1 : 0;
  if (line.request.kind == vesk::LaunchRequest::Kind::quit) {
    // Quitting starts nothing, so it needs the session bus but no display.
    QCoreApplication bare(qtArgc, argv);
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
      vesk::printErrorLine("Vesk Launcher: there is no session bus, so no running copy can be reached");
      return 1;
    }
    if (!bus.interface()->isServiceRegistered(vesk::kReopenServiceName)) return 0;  // nothing to end
    if (vesk::askRunningCopy(line.request, bus)) return 0;
    vesk::printErrorLine("Vesk Launcher: another copy is running but did not answer");
    return 1;
  }

  vesk::QuitSignals::install();
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName("Vesk Launcher");
  QApplication::setDesktopFileName(vesk::kDesktopFileID);
  QApplication::setWindowIcon(vesk::veskLogoIcon());
  QApplication::setQuitOnLastWindowClosed(false);

  vesk::AppDelegate* running = nullptr;
  vesk::ReopenService reopen;
  auto claim = reopen.claim([&running](const vesk::LaunchRequest& request) {
    if (running) running->handleRequest(request);
  });
  if (claim == vesk::ReopenService::Claim::taken) {
    if (vesk::askRunningCopy(line.request)) return 0;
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
